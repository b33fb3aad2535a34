#include "tests/driver/wide_text.h"

#include "tests/driver/driver.h"

namespace tollex::driver {

std::wstring WideTextOf(HWND hwnd) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &copied);
    text.resize(copied);
    return text;
}

std::wstring WideMessageBoxText(HWND box) {
    HWND text = FindChildById(box, 0xFFFF);
    return text ? WideTextOf(text) : std::wstring();
}

} // namespace tollex::driver
