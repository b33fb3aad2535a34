#include "system_library.h"

namespace tollex::win {

FARPROC SystemLibrary::Find(const char* exportName) {
    if (!module_) {
        // By full path from the system folder: a bare name would also be searched for in the
        // program's folder and the current directory.
        char folder[MAX_PATH];
        const UINT n = GetSystemDirectoryA(folder, MAX_PATH);
        if (n == 0 || n >= MAX_PATH)
            return nullptr;
        const std::string path = std::string(folder, n) + "\\" + fileName_;
        module_.reset(LoadLibraryA(path.c_str()));
        if (!module_)
            return nullptr;
    }
    return GetProcAddress(module_.get(), exportName);
}

} // namespace tollex::win
