#include "win32/system_library.h"

namespace tollex::win {

HMODULE SystemLibrary::Load() const {
    if (lookup_ == Lookup::kSideBySide) {
        // A full path would pass the activation context by: the program would get the system
        // folder's version. Windows before 8 without its loader update refuses the flag; the
        // manifest's redirection still comes before any search there.
        if (HMODULE module =
                ::LoadLibraryExA(fileName_.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32))
            return module;
        return ::GetLastError() == ERROR_INVALID_PARAMETER ? ::LoadLibraryA(fileName_.c_str())
                                                           : nullptr;
    }
    // By full path from the system folder: a bare name would also be searched for in the
    // program's folder and the current directory.
    char folder[MAX_PATH];
    const UINT n = ::GetSystemDirectoryA(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    const std::string path = std::string(folder, n) + "\\" + fileName_;
    return ::LoadLibraryA(path.c_str());
}

FARPROC SystemLibrary::Find(const char* exportName) {
    if (!module_)
        module_.reset(Load());
    if (!module_)
        return nullptr;
    return ::GetProcAddress(module_.get(), exportName);
}

} // namespace tollex::win
