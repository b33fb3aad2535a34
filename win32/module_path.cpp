#include "win32/module_path.h"

#include "win32/code_page.h"
#include "core/paths.h"

namespace tollex::win {

std::string ModuleFileName(HMODULE module) {
    // GetModuleFileNameA truncates silently (returning the buffer size) when the path does
    // not fit, so grow the buffer until the path comes back whole.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        if (path.size() >= 32768 * 2)
            return {};
        path.resize(path.size() * 2);
    }
}

std::wstring ModuleFileNameW(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return {};
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        if (path.size() >= 32768)
            return {};
        path.resize(path.size() * 2);
    }
}

std::wstring ModuleFolderW(HMODULE module) {
    const std::wstring path = ModuleFileNameW(module);
    return std::wstring(paths::Parent(path));
}

std::wstring FileBesideModuleW(std::wstring_view fileName, HMODULE module) {
    const std::wstring folder = ModuleFolderW(module);
    return folder.empty() ? std::wstring() : paths::Join(folder, fileName);
}

std::string FileBesideModule(std::string_view fileName, HMODULE module) {
    const std::wstring path = FileBesideModuleW(FromCodePage(fileName), module);
    return path.empty() ? std::string() : ToCodePage(path);
}

} // namespace tollex::win
