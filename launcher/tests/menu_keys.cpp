#include "launcher/tests/menu_keys.h"

#include "tests/driver/driver.h"

namespace tollex::launcher::testing {

void ChooseMenuItem(HWND window, int barIndex, int itemIndex) {
    // SC_KEYMENU without a character selects the first bar item; Down opens its submenu on
    // the first item. Everything is posted, in order, to the window's thread.
    PostMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, 0);
    for (int i = 0; i < barIndex; ++i)
        driver::PressKey(window, VK_RIGHT);
    driver::PressKey(window, VK_DOWN);
    for (int i = 0; i < itemIndex; ++i)
        driver::PressKey(window, VK_DOWN);
    driver::PressKey(window, VK_RETURN);
}

} // namespace tollex::launcher::testing
