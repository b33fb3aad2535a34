// Reading window texts as UTF-16, for programs whose texts are not in the test process's
// ANSI code page (the clock setter shows Big5 and GBK texts through MessageBoxW).
#pragma once

#include <windows.h>

#include <string>

namespace tollex::driver {

// The text of any window, another process's included (WM_GETTEXT, wide).
std::wstring WideTextOf(HWND hwnd);
// A system message box's text: the Static with ID 0xFFFF.
std::wstring WideMessageBoxText(HWND box);

} // namespace tollex::driver
