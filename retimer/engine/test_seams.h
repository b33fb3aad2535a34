// The program's test-only seams: numbers and texts read from its environment (docs/retimer.md lists them).
#pragma once

#include <windows.h>

#include <cwchar>
#include <optional>
#include <string>

namespace tollex::retimer {

// The number a TOLLEX_RETIMER_TEST_* variable holds; nothing when it is not set.
inline std::optional<int> TestSeamNumber(const wchar_t* name) {
    wchar_t value[16] = {};
    const DWORD n = ::GetEnvironmentVariableW(name, value, 16);
    if (n == 0 || n >= 16)
        return std::nullopt;
    return static_cast<int>(std::wcstol(value, nullptr, 10));
}

// The text a TOLLEX_RETIMER_TEST_* variable holds; nothing when it is not set.
inline std::optional<std::wstring> TestSeamText(const wchar_t* name) {
    std::wstring value(::GetEnvironmentVariableW(name, nullptr, 0), L'\0');
    if (value.empty())
        return std::nullopt;
    value.resize(::GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size())));
    return value;
}

} // namespace tollex::retimer
