#include "wide_files.h"

#include "code_page.h"
#include "unique_handle.h"

#include <windows.h>

namespace tollex::ways_in::testing {
namespace {

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    win::UniqueFind find(FindFirstFileW((path + L"\\*").c_str(), &entry));
    if (find) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring full = path + L"\\" + name;
            SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileW(full.c_str());
        } while (FindNextFileW(find.get(), &entry));
    }
    find.reset();
    RemoveDirectoryW(path.c_str());
}

} // namespace

WideTempFolder::WideTempFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH * 2];
    GetTempPathW(MAX_PATH * 2, temp);
    static int counter = 0;
    path_ = std::wstring(temp) + name + L" " + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter);
    RemoveTree(path_);
    CreateDirectoryW(path_.c_str(), nullptr);
}

WideTempFolder::~WideTempFolder() {
    RemoveTree(path_);
}

std::wstring WideTempFolder::Folder(const std::wstring& relative) {
    std::wstring full = path_;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find(L'\\', start);
        if (end == std::wstring::npos)
            end = relative.size();
        full += L"\\" + relative.substr(start, end - start);
        CreateDirectoryW(full.c_str(), nullptr);
        start = end + 1;
    }
    return full;
}

std::wstring WideTempFolder::File(const std::wstring& relative) {
    if (const auto slash = relative.rfind(L'\\'); slash != std::wstring::npos)
        Folder(relative.substr(0, slash));
    const std::wstring full = path_ + L"\\" + relative;
    win::UniqueFile file(CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (file)
        WriteFile(file.get(), "RIFF", 4, &written, nullptr);
    return full;
}

std::string Utf8(const std::wstring& text) {
    return win::ToCodePage(text, CP_UTF8);
}

std::wstring FromUtf8(const std::string& text) {
    return win::FromCodePage(text, CP_UTF8);
}

std::wstring FromCodePage(const std::string& text) {
    return win::FromCodePage(text);
}

std::string ReadFileBytes(const std::wstring& path) {
    win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string bytes;
    if (!file)
        return bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    return bytes;
}

} // namespace tollex::ways_in::testing
