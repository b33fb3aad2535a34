// Form1, the editor's one window: name a file, select it to show its length, three times and
// four attributes, edit them and apply them to the file; register and remove the shell verb.
#pragma once

#include "editor/file_api.h"
#include "forms/form.h"
#include "forms/open_dialog.h"
#include "editor/registry.h"
#include "win32/system_library.h"

#include <shellapi.h>

#include <string>
#include <string_view>
#include <vector>

namespace tollex::editor {

// The window's private message: select the file named by the first command-line argument.
inline constexpr UINT WM_SELECTPARAMFILE = WM_USER + 200; // 1224

// The attribute bits the window shows.
inline constexpr DWORD kShownAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                          FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

// The control ID of a control of Form1 by its name (0 for none), for test drivers.
int Form1ControlId(std::string_view name);

class TForm1 : public forms::Form {
public:
    // `commandLine` is the process command line; `files` and `registry` what it works on.
    TForm1(std::string commandLine, FileApi& files, RegistryApi& registry);
    // Creates it; `owner`: the application window, which has the taskbar entry.
    bool Create(HWND owner = nullptr);

    // Handlers, by the names of their controls and events.
    void cb_browseClick();
    void cb_okClick();
    void Edit_srcChange();
    void cb_chgClick();
    void cb_aboutClick();
    void cb_exitClick();
    void cb_createClick();
    void cb_deleteClick();

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void KeyPress(char& key) override; // FormKeyPress
    void Shown() override;             // FormShow

private:
    // One file is selected; more, or a folder, go to the batch corrector.
    void FilesDropped(HDROP drop);
    void SelectDroppedFile(HDROP drop);

    std::vector<std::string> arguments_;
    FileApi& files_;
    RegistryApi& registry_;
    forms::OpenDialog OpenDialog1;
    win::SystemLibrary shell32_{"shell32.dll"}; // loaded when a file is first dropped
};

} // namespace tollex::editor
