// Chooses an item of another process's menu bar with the keyboard, the way a user does with
// F10 and the arrow keys (a menu of another process cannot be read under Wine, but it can be
// driven like this).
#pragma once

#include <windows.h>

namespace tollex::launcher::testing {

// Opens bar item `barIndex` (0 = leftmost) of `window`'s menu and presses Enter on item
// `itemIndex` of its submenu.
void ChooseMenuItem(HWND window, int barIndex, int itemIndex);

} // namespace tollex::launcher::testing
