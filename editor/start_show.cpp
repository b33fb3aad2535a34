#include "start_show.h"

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

void ShowMainForm(forms::Form& form, int showRequest) {
    const int state = ShowStateFor(showRequest);
    HWND hwnd = form.Handle();
    form.CenterOnScreen();
    // The start-up value itself is never handed to ShowWindow. But Windows (not Wine) applies
    // the starter's show value to the first ShowWindow call of a process in place of the value
    // asked for: started with SW_HIDE (the launcher's request), the first call would leave the
    // window hidden. So the state is checked after the first call and asked for again; the
    // second call is always honoured.
    ShowWindow(hwnd, state);
    if (!InState(hwnd, state))
        ShowWindow(hwnd, state);
    if (state != SW_SHOWMINNOACTIVE)
        UpdateWindow(hwnd);
}

} // namespace tollex::editor
