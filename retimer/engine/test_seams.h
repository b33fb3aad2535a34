// The program's test-only seams: numbers read from its environment (docs/retimer.md lists them).
#pragma once

#include <windows.h>

#include <cwchar>
#include <optional>

namespace tollex::retimer {

// The number a TOLLEX_RETIMER_TEST_* variable holds; nothing when it is not set.
inline std::optional<int> TestSeamNumber(const wchar_t* name) {
    wchar_t value[16] = {};
    const DWORD n = ::GetEnvironmentVariableW(name, value, 16);
    if (n == 0 || n >= 16)
        return std::nullopt;
    return static_cast<int>(std::wcstol(value, nullptr, 10));
}

} // namespace tollex::retimer
