// The file-open dialog (GetOpenFileNameA) with the settings of a form's dialog component:
// filter in "name|pattern|name|pattern" form, initial folder, options, and the chosen name,
// which the next showing starts with.
#pragma once

#include "win32/system_library.h"

#include <windows.h>
#include <commdlg.h>

#include <functional>
#include <string>

namespace tollex::forms {

class OpenDialog {
public:
    std::string filter;        // "所有文件(*.*)|*.*"
    std::string initialFolder; // empty: the dialog picks its own
    std::string fileName;      // the name box's start; the chosen full path after Execute
    bool hideReadOnly = true;
    bool resizable = true;
    bool mustExist = false;

    // Shows the dialog modally. True when the user confirmed; fileName then holds the path,
    // however long.
    bool Execute(HWND owner);

    // In-process tests put this in place of GetOpenFileNameA, which is modal.
    using Runner = std::function<BOOL(OPENFILENAMEA&)>;
    static void SetRunner(Runner runner); // empty restores the real dialog

private:
    win::SystemLibrary comdlg32_{"comdlg32.dll"}; // loaded when the dialog is first shown
};

// "a|b|c|d" -> "a\0b\0c\0d\0\0", the form GetOpenFileNameA wants.
std::string FilterForDialog(const std::string& filter);

} // namespace tollex::forms
