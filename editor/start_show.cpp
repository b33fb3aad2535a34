#include "editor/start_show.h"

#include "forms/application_window.h"

namespace tollex::editor {

namespace {

bool InState(HWND hwnd, int state) {
    if (!IsWindowVisible(hwnd))
        return false;
    switch (state) {
    case SW_SHOWMAXIMIZED:
        return IsZoomed(hwnd) != 0;
    case SW_SHOWMINNOACTIVE:
        return IsIconic(hwnd) != 0;
    default:
        return !IsIconic(hwnd) && !IsZoomed(hwnd);
    }
}

// Shows `hwnd` in `state`, and again where the first call did not: Windows (not Wine) applies the
// starter's show value to the first ShowWindow call of a process in place of the value asked for
// (started with SW_HIDE, the launcher's request, the first call would leave the window hidden, and
// with a minimising value minimised); the second call is always honoured. The start-up value itself
// is never handed to ShowWindow.
void ShowInState(HWND hwnd, int state, const ShowWindowFunction& showWindow) {
    showWindow(hwnd, state);
    if (!InState(hwnd, state))
        showWindow(hwnd, state);
}

} // namespace

int ShowStateFor(int showRequest) {
    switch (showRequest) {
    case SW_SHOWMAXIMIZED:
        return SW_SHOWMAXIMIZED;
    case SW_SHOWMINNOACTIVE:
        return SW_SHOWMINNOACTIVE;
    default:
        return SW_SHOWNORMAL;
    }
}

void ShowMainForm(forms::Form& form, int showRequest, const ShowWindowFunction& showWindow) {
    const int state = ShowStateFor(showRequest);
    HWND hwnd = form.Handle();
    HWND entry = GetWindow(hwnd, GW_OWNER);
    // No UpdateWindow: the message loop paints the window, as any program's, and start-up is
    // over once it is shown.
    if (!forms::ApplicationWindow::Is(entry)) {
        form.CenterOnScreen();
        ShowInState(hwnd, state, showWindow);
        return;
    }
    if (state == SW_SHOWMINNOACTIVE) {
        ShowInState(entry, state, showWindow);
        return;
    }
    SetWindowPos(entry, nullptr, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
    form.CenterOnScreen();
    ShowInState(hwnd, state, showWindow);
}

} // namespace tollex::editor
