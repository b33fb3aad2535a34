// The file-system calls of select and apply, behind one interface: the program uses the
// system's, and in-process tests record what is handed to the set-times and set-attributes
// calls where Wine cannot show it (Wine keeps no creation time and always reports archive).
#pragma once

#include <windows.h>

#include <string>

namespace tollex::editor {

class FileApi {
public:
    virtual ~FileApi() = default;
    virtual DWORD GetAttributes(const std::string& path); // INVALID_FILE_ATTRIBUTES
    virtual bool FindFirst(const std::string& path, WIN32_FIND_DATAA& entry); // first entry
    virtual bool SetAttributes(const std::string& path, DWORD attributes);
    // Opens an existing file GENERIC_WRITE, shared with nobody; INVALID_HANDLE_VALUE on failure. It
    // may also read the times back.
    virtual HANDLE OpenForWrite(const std::string& path);
    virtual bool SetTimes(HANDLE file, const FILETIME& creation, const FILETIME& lastAccess,
                          const FILETIME& lastWrite);
    virtual bool GetTimes(HANDLE file, FILETIME& creation, FILETIME& lastAccess,
                          FILETIME& lastWrite);
    // The system's name of the file system of the volume that holds `path` ("FAT32", "NTFS"),
    // empty when it does not say (Wine fails for a mount folder that is no drive root).
    virtual std::string FileSystemName(const std::string& path);
    // Whether the system keeps a creation time apart from the last write (Wine does not).
    virtual bool KeepsCreationTime();
    virtual void Close(HANDLE file);
};

} // namespace tollex::editor
