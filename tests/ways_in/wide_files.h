// Throwaway folders and files for the ways-in tests, named in UTF-16 so that a name the code
// page has no character for can be made, dropped and removed again.
#pragma once

#include <string>

namespace tollex::ways_in::testing {

// A fresh folder under the temporary folder, removed with everything in it at the end.
class WideTempFolder {
public:
    explicit WideTempFolder(const std::wstring& name);
    ~WideTempFolder();
    WideTempFolder(const WideTempFolder&) = delete;
    WideTempFolder& operator=(const WideTempFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    // Creates a file (a few bytes) or a folder, and the folders above it; its full path.
    std::wstring File(const std::wstring& relative);
    std::wstring Folder(const std::wstring& relative);

private:
    std::wstring path_;
};

std::string Utf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& text);
std::wstring FromCodePage(const std::string& text); // the ANSI code page's bytes
// The whole content of a file, empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);

} // namespace tollex::ways_in::testing
