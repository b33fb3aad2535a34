#include "module_path.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::win {
namespace {

std::wstring FromAnsi(const std::string& text) {
    const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), n);
    out.pop_back(); // the terminating zero
    return out;
}

std::string ToAnsi(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.pop_back(); // the terminating zero
    return out;
}

// Run from its own build folder, and by run_from_long_folder.sh from a copy in a folder whose
// path is longer than MAX_PATH, as real users' folder names can make it; the script names the
// path in TOLLEX_EXPECT_PROGRAM_PATH.
TEST(ModulePath, ReportsTheWholePathOfTheProgram) {
    const std::string path = ModuleFileName();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.find('\0'), std::string::npos);
    // Through the wide call: Wine's ANSI file calls refuse a path longer than MAX_PATH.
    const DWORD attributes = GetFileAttributesW(FromAnsi(path).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(path.rfind(".exe"), std::string::npos);

    // Read wide and converted here: Wine's GetEnvironmentVariableA cuts a text with Chinese
    // characters by one byte for each of them.
    std::wstring wide(32768, L'\0');
    wide.resize(GetEnvironmentVariableW(L"TOLLEX_EXPECT_PROGRAM_PATH", wide.data(),
                                        static_cast<DWORD>(wide.size())));
    const std::string expected = ToAnsi(wide);
    if (!expected.empty()) {
        EXPECT_GT(expected.size(), std::size_t{MAX_PATH});
        EXPECT_EQ(path, expected);
    }
}

} // namespace
} // namespace tollex::win
