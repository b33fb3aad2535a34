#include "tests/driver/row_menu.h"

#include "tests/driver/driver.h"
#include "tests/driver/wide_text.h"

#include <commctrl.h>

#include <cwchar>
#include <vector>

namespace tollex::driver {

bool SelectListRow(HWND list, int viewRow) {
    PressKey(list, VK_HOME);
    for (int i = 0; i < viewRow; ++i)
        PressKey(list, VK_DOWN);
    return WaitFor(
        [&] {
            return SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1),
                                LVNI_FOCUSED | LVNI_SELECTED) == viewRow;
        },
        5000);
}

bool ChooseFromRowMenu(HWND list, HWND window, int index) {
    const DWORD process = ProcessOf(window);
    const std::vector<HWND> menusBefore = TopLevelWindows(process, "#32768");
    // The menu key: the list view passes WM_CONTEXTMENU at the keyboard's position (-1, -1) up.
    PostMessageW(list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), MAKELPARAM(-1, -1));
    if (!WaitFor([&] { return TopLevelWindows(process, "#32768").size() > menusBefore.size(); },
                 10000))
        return false;
    // The menu's loop takes the keys of the thread.
    for (int i = 0; i <= index; ++i)
        PressKey(window, VK_DOWN);
    PressKey(window, VK_RETURN);
    return true;
}

void TypeDigits(HWND target, long long value, int width) {
    wchar_t digits[32];
    std::swprintf(digits, 32, L"%0*lld", width, value);
    for (const wchar_t* c = digits; *c; ++c)
        PostMessageW(target, WM_CHAR, *c, 1);
}

std::wstring PickerText(const PickerTime& t) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%04d年%02d月%02d日 %02d时%02d分%02d秒", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

bool TypeIntoPicker(HWND picker, const PickerTime& value) {
    // A picker forgets its chosen field when it loses the focus, which Wine's window under
    // Xvfb can still do just after a box appears (the activation arrives late): once its
    // window is active, and again from the start when the keys were lost.
    HWND top = GetAncestor(picker, GA_ROOT);
    WaitFor(
        [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(GetWindowThreadProcessId(picker, nullptr), &info) &&
                   info.hwndActive == top;
        },
        5000);
    const std::wstring expected = PickerText(value);
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT r{};
        GetClientRect(picker, &r);
        ClickAt(picker, 8, r.bottom / 2); // the year
        const int fields[][2] = {{value.year, 4}, {value.month, 2},  {value.day, 2},
                                 {value.hour, 2}, {value.minute, 2}, {value.second, 2}};
        for (const auto& [number, width] : fields) {
            TypeDigits(picker, number, width);
            PressKey(picker, VK_RIGHT);
        }
        if (WaitFor([&] { return WideTextOf(picker) == expected; }, 3000))
            return RoundTrip(picker);
    }
    return false;
}

} // namespace tollex::driver
