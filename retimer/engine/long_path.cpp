#include "retimer/engine/long_path.h"

#include "core/paths.h"

#include <windows.h>

namespace tollex::retimer {

std::wstring LongPath(const std::wstring& fullPath) { return paths::LongPath(fullPath); }

bool MakeFolders(const std::wstring& folder) {
    const std::wstring path = LongPath(folder);
    if (::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
        return true;
    if (::GetLastError() != ERROR_PATH_NOT_FOUND)
        return false;
    const auto parent = folder.find_last_of(L'\\', folder.size() - 2);
    if (parent == std::wstring::npos || parent < 2)
        return false;
    return MakeFolders(folder.substr(0, parent)) &&
           (::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
}

std::optional<std::wstring> FullPath(const std::wstring& given) {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (n == 0)
            return std::nullopt;
        if (n < buffer.size()) {
            buffer.resize(n);
            return paths::WithoutLongPrefix(buffer);
        }
        buffer.assign(n + 1, L'\0');
    }
}

} // namespace tollex::retimer
