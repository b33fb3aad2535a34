// The program's application window: an unowned window of no size that carries the taskbar and
// Alt+Tab entry with the application title and owns the main form, as a form library's
// application object does.
#pragma once

#include "win32/window_procedure.h"

#include <windows.h>

#include <string>

namespace tollex::forms {

class ApplicationWindow : public win::WindowProcedure {
public:
    ApplicationWindow() = default;

    // Creates the window, hidden, in the middle of the screen; `title` (GBK) is the text of
    // the entry. False when it could not be created.
    bool Create(const std::string& title);
    // Whether `hwnd` is a program's application window.
    static bool Is(HWND hwnd);

    // The window that restoring or activating the entry brings back: the main form, which this
    // window owns. Minimising this window hides it with it; a main form never shown (a start
    // minimised to the entry) is shown in the normal state at the first restore.
    void SetMainWindow(HWND main) { main_ = main; }

private:
    // The window that takes the activation for the entry: the main form, or the box it has
    // open; null while the form is not shown.
    HWND ActiveTarget() const;
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    // Shows an exception that escaped WndProc in the error box (Application::Guard).
    void Escaped(const char* what) noexcept override;

    HWND main_ = nullptr;
    bool minimised_ = false; // a restore follows
};

} // namespace tollex::forms
