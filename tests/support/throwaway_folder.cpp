#include "tests/support/throwaway_folder.h"

#include "tests/support/test_files.h"

#include <windows.h>

#include <atomic>

namespace tollex::test_support {

ThrowawayFolder::ThrowawayFolder(const std::wstring& name, const std::wstring& parent) {
    std::wstring base = parent;
    if (base.empty()) {
        wchar_t temp[MAX_PATH + 1];
        base.assign(temp, GetTempPathW(MAX_PATH + 1, temp));
    }
    if (!base.empty() && base.back() == L'\\')
        base.pop_back();
    static std::atomic<unsigned> serial{0};
    // A folder left by an earlier process of the same id is not ours: the next serial is.
    for (int tries = 0; tries < 1000; ++tries) {
        const std::wstring candidate = base + L"\\" + name + L"-" +
                                       std::to_wstring(GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(++serial);
        if (MakeFolder(candidate)) {
            path_ = candidate;
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return;
    }
}

ThrowawayFolder::~ThrowawayFolder() {
    if (!path_.empty())
        RemoveTree(path_);
}

std::wstring ThrowawayFolder::Folder(const std::wstring& relative) const {
    for (std::size_t slash = relative.find(L'\\'); slash != std::wstring::npos;
         slash = relative.find(L'\\', slash + 1))
        MakeFolder(*this / relative.substr(0, slash));
    const std::wstring full = *this / relative;
    MakeFolder(full);
    return full;
}

std::wstring ThrowawayFolder::File(const std::wstring& relative, const std::string& bytes) const {
    if (const std::size_t slash = relative.rfind(L'\\'); slash != std::wstring::npos)
        Folder(relative.substr(0, slash));
    const std::wstring full = *this / relative;
    MakeFile(full, bytes);
    return full;
}

std::wstring ThrowawayFolder::File(const std::wstring& relative, const Times& times,
                                   const std::string& bytes) const {
    const std::wstring full = File(relative, bytes);
    WriteTimes(full, times);
    return full;
}

std::wstring ThrowawayFolder::File(const std::wstring& relative, std::int64_t time,
                                   const std::string& bytes) const {
    return File(relative, Times{time, time, time}, bytes);
}

std::vector<std::wstring> ThrowawayFolder::Files() const {
    return FilesBelow(path_);
}

} // namespace tollex::test_support
