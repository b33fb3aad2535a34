// What the retimer's top-level windows share as windows: their class, their smallest size on a
// monitor, their message loop.
#pragma once

#include <windows.h>

namespace tollex::retimer::ui {

// The class `name` on the shared window procedure (win32/window_procedure.h), with the arrow,
// the dialog face and the program's icon, registered unless it is already; false when it
// cannot be.
bool RegisterWindowClass(HINSTANCE instance, const wchar_t* name);

// The smallest frame of `window` for WM_GETMINMAXINFO: `width` × `height`, or the work area of
// its monitor where that is smaller.
POINT SmallestFrame(HWND window, int width, int height);

// The thread's messages until WM_QUIT, with the dialog keys (Tab, Enter, Esc) for `window`;
// the program's exit code, 0.
int RunMessageLoop(HWND window);

} // namespace tollex::retimer::ui
