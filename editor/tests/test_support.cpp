#include "test_support.h"

#include "unique_handle.h"

namespace tollex::editor::testing {

namespace {

void RemoveTree(const std::string& path) {
    WIN32_FIND_DATAA entry;
    win::UniqueFind find(FindFirstFileA((path + "\\*").c_str(), &entry));
    if (find) {
        do {
            const std::string name = entry.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string full = path + "\\" + name;
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(find.get(), &entry));
    }
    find.reset();
    RemoveDirectoryA(path.c_str());
}

} // namespace

TempFolder::TempFolder(const std::string& name) {
    char temp[MAX_PATH * 2];
    GetTempPathA(sizeof temp, temp);
    static int counter = 0;
    path_ = std::string(temp) + name + "-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++counter);
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() {
    RemoveTree(path_);
}

std::string TempFolder::Folder(const std::string& relative) {
    std::string full = path_;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('\\', start);
        if (end == std::string::npos)
            end = relative.size();
        full += "\\" + relative.substr(start, end - start);
        CreateDirectoryA(full.c_str(), nullptr);
        start = end + 1;
    }
    return full;
}

std::string TempFolder::File(const std::string& relative, std::size_t size) {
    if (const auto slash = relative.rfind('\\'); slash != std::string::npos)
        Folder(relative.substr(0, slash));
    const std::string full = path_ + "\\" + relative;
    win::UniqueFile file(CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::string data(size, 'x');
    DWORD written = 0;
    if (file && size)
        WriteFile(file.get(), data.data(), static_cast<DWORD>(size), &written, nullptr);
    return full;
}

FILETIME LocalToFileTime(const LocalDateTime& dt) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(dt.year);
    st.wMonth = static_cast<WORD>(dt.month);
    st.wDay = static_cast<WORD>(dt.day);
    st.wHour = static_cast<WORD>(dt.hour);
    st.wMinute = static_cast<WORD>(dt.minute);
    st.wSecond = static_cast<WORD>(dt.second);
    FILETIME local{}, utc{};
    SystemTimeToFileTime(&st, &local);
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

FileTimes TimesOf(const std::string& path) {
    FileTimes t;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        t.creation = data.ftCreationTime;
        t.lastAccess = data.ftLastAccessTime;
        t.lastWrite = data.ftLastWriteTime;
    }
    return t;
}

bool SetTimes(const std::string& path, const FileTimes& times) {
    win::UniqueFile file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && SetFileTime(file.get(), &times.creation, &times.lastAccess, &times.lastWrite);
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

} // namespace tollex::editor::testing
