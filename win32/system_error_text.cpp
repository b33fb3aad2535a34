#include "win32/system_error_text.h"

namespace tollex::win {

std::wstring SystemText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length && buffer)
        text.assign(buffer, length);
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    return text;
}

std::wstring SystemErrorText(DWORD code) {
    std::wstring text = SystemText(code);
    if (text.empty()) {
        // Digits by hand: std::to_wstring would bring in the run time's wide printf.
        std::wstring digits;
        do
            digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + code % 10));
        while (code /= 10);
        text = L"错误代码 " + digits;
    }
    return text;
}

} // namespace tollex::win
