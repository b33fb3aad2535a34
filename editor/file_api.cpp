#include "file_api.h"

#include "unique_handle.h"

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
    return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool FileApi::SetTimes(HANDLE file, const FILETIME& creation, const FILETIME& lastAccess,
                       const FILETIME& lastWrite) {
    return SetFileTime(file, &creation, &lastAccess, &lastWrite) != 0;
}

void FileApi::Close(HANDLE file) {
    CloseHandle(file);
}

} // namespace tollex::editor
