#include "tests/support/test_files.h"

#include "win32/unique_handle.h"

#include <algorithm>

namespace tollex::test_support {
namespace {

void ListFiles(const std::wstring& folder, std::vector<std::wstring>& out) {
    WIN32_FIND_DATAW data;
    win::UniqueFind find(FindFirstFileW((Long(folder) + L"\\*").c_str(), &data));
    if (!find)
        return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(folder + L"\\" + name, out);
        else
            out.push_back(folder + L"\\" + name);
    } while (FindNextFileW(find.get(), &data));
}

} // namespace

std::wstring Long(const std::wstring& path) {
    if (path.rfind(L"\\\\?\\", 0) == 0)
        return path;
    return L"\\\\?\\" + path;
}

bool MakeFolder(const std::wstring& path) {
    return CreateDirectoryW(Long(path).c_str(), nullptr) != 0;
}

bool MakeFile(const std::wstring& path, const std::string& content) {
    win::UniqueFile file(CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file &&
           WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written,
                     nullptr) &&
           written == content.size();
}

bool CopyInto(const std::wstring& from, const std::wstring& to) {
    return CopyFileW(Long(from).c_str(), Long(to).c_str(), FALSE) != 0;
}

DWORD Attributes(const std::wstring& path) {
    return GetFileAttributesW(Long(path).c_str());
}

bool SetAttributes(const std::wstring& path, DWORD attributes) {
    return SetFileAttributesW(Long(path).c_str(), attributes) != 0;
}

bool Exists(const std::wstring& path) {
    return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool Remove(const std::wstring& path) {
    return DeleteFileW(Long(path).c_str()) != 0;
}

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW data;
    win::UniqueFind find(FindFirstFileW((Long(path) + L"\\*").c_str(), &data));
    if (find) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = path + L"\\" + name;
            SetAttributes(child, FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                Remove(child);
        } while (FindNextFileW(find.get(), &data));
    }
    find.reset();
    RemoveDirectoryW(Long(path).c_str());
}

std::vector<std::wstring> FilesBelow(const std::wstring& folder) {
    std::vector<std::wstring> files;
    ListFiles(folder, files);
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<std::string> ReadShared(const std::wstring& path) {
    win::UniqueFile file(CreateFileW(Long(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr) && n > 0)
        content.append(buffer, n);
    return content;
}

std::string ReadFileBytes(const std::wstring& path) {
    return ReadShared(path).value_or(std::string());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ReadLines(const std::wstring& path) {
    return Lines(ReadFileBytes(path));
}

bool FillVolume(const std::wstring& path, std::uint32_t leave) {
    win::UniqueFile file(CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    static const std::string chunk(65536, 'x');
    std::uint64_t size = 0;
    bool full = false;
    // Large pieces until one is not taken whole, then small ones for the last clusters.
    for (DWORD piece : {65536u, 512u}) {
        for (int i = 0; i < 100000; ++i) {
            DWORD written = 0;
            const BOOL ok = WriteFile(file.get(), chunk.data(), piece, &written, nullptr);
            size += written;
            if (!ok || written < piece) {
                full = true;
                break;
            }
        }
    }
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size > leave ? size - leave : 0);
    return full && SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) &&
           SetEndOfFile(file.get());
}

} // namespace tollex::test_support
