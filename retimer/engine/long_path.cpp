#include "long_path.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

constexpr std::wstring_view kLong = L"\\\\?\\";
constexpr std::wstring_view kLongUnc = L"\\\\?\\UNC\\";

std::wstring Plain(std::wstring path) {
    if (path.starts_with(kLongUnc))
        return L"\\\\" + path.substr(kLongUnc.size());
    if (path.starts_with(kLong))
        return path.substr(kLong.size());
    return path;
}

} // namespace

std::wstring LongPath(const std::wstring& fullPath) {
    if (fullPath.starts_with(kLong))
        return fullPath;
    if (fullPath.starts_with(L"\\\\"))
        return std::wstring(kLongUnc) + fullPath.substr(2);
    return std::wstring(kLong) + fullPath;
}

std::optional<std::wstring> FullPath(const std::wstring& given) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(buffer.size()),
                                           buffer.data(), nullptr);
        if (n == 0)
            return std::nullopt;
        if (n < buffer.size()) {
            buffer.resize(n);
            return Plain(buffer);
        }
        buffer.assign(n + 1, L'\0');
    }
}

} // namespace tollex::retimer
