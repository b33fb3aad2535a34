#include "editor/file_api.h"

#include "win32/unique_handle.h"

namespace tollex::editor {

DWORD FileApi::GetAttributes(const std::string& path) {
    return GetFileAttributesA(path.c_str());
}

bool FileApi::FindFirst(const std::string& path, WIN32_FIND_DATAA& entry) {
    win::UniqueFind find(FindFirstFileA(path.c_str(), &entry));
    return find.valid();
}

bool FileApi::SetAttributes(const std::string& path, DWORD attributes) {
    return SetFileAttributesA(path.c_str(), attributes) != 0;
}

HANDLE FileApi::OpenForWrite(const std::string& path) {
    // FILE_READ_ATTRIBUTES, which GENERIC_WRITE lacks, lets apply read back what was stored.
    return CreateFileA(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES, 0, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool FileApi::SetTimes(HANDLE file, const FILETIME& creation, const FILETIME& lastAccess,
                       const FILETIME& lastWrite) {
    return SetFileTime(file, &creation, &lastAccess, &lastWrite) != 0;
}

bool FileApi::GetTimes(HANDLE file, FILETIME& creation, FILETIME& lastAccess, FILETIME& lastWrite) {
    return GetFileTime(file, &creation, &lastAccess, &lastWrite) != 0;
}

std::string FileApi::FileSystemName(const std::string& path) {
    // The volume's root can be as long as the path itself (a folder mounted as a volume).
    std::string root(path.size() + MAX_PATH, '\0');
    if (!GetVolumePathNameA(path.c_str(), root.data(), static_cast<DWORD>(root.size())))
        return {};
    char name[MAX_PATH + 1] = {};
    if (!GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, name,
                               sizeof name))
        return {};
    return name;
}

bool FileApi::KeepsCreationTime() {
    // Wine reads a file's creation time as its last write whatever was set.
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return !(ntdll && GetProcAddress(ntdll, "wine_get_version"));
}

void FileApi::Close(HANDLE file) {
    CloseHandle(file);
}

} // namespace tollex::editor
