// A folder of the test's own, made fresh and removed with everything in it at the end.
#pragma once

#include "tests/support/file_times.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tollex::test_support {

class ThrowawayFolder {
public:
    // `name`-<process>-<serial> under `parent` (default: the temporary folder). Path() is empty
    // when it cannot be made: the test's own checks then fail on it.
    explicit ThrowawayFolder(const std::wstring& name = L"tollex", const std::wstring& parent = {});
    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring operator/(const std::wstring& relative) const { return path_ + L"\\" + relative; }
    // Makes a folder and the folders above it (a relative path); its full path.
    std::wstring Folder(const std::wstring& relative) const;
    // Makes a file with these bytes, and the folders above it; its full path.
    std::wstring File(const std::wstring& relative, const std::string& bytes = "data") const;
    // The same with these times, or with all three at `time`.
    std::wstring File(const std::wstring& relative, const Times& times,
                      const std::string& bytes = "data") const;
    std::wstring File(const std::wstring& relative, std::int64_t time,
                      const std::string& bytes = "data") const;
    // Every file path below the folder, sorted.
    std::vector<std::wstring> Files() const;

private:
    std::wstring path_;
};

} // namespace tollex::test_support
