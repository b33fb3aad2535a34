#include "win32/code_page.h"
#include "win32/module_path.h"
#include "tests/support/scoped_variable.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::win {
namespace {

// Run from its own build folder, and by run_from_long_folder.sh from a copy in a folder whose
// path is longer than MAX_PATH, as real users' folder names can make it; the script names the
// path in TOLLEX_EXPECT_PROGRAM_PATH.
TEST(ModulePath, ReportsTheWholePathOfTheProgram) {
    const std::string path = ModuleFileName();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.find('\0'), std::string::npos);
    // Through the wide call: Wine's ANSI file calls refuse a path longer than MAX_PATH.
    const DWORD attributes = GetFileAttributesW(FromCodePage(path).c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << path;
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(path.rfind(".exe"), std::string::npos);

    // Read wide and converted here: Wine's GetEnvironmentVariableA cuts a text with Chinese
    // characters by one byte for each of them.
    const std::string expected =
        ToCodePage(test_support::Environment(L"TOLLEX_EXPECT_PROGRAM_PATH"));
    if (!expected.empty()) {
        EXPECT_GT(expected.size(), std::size_t{MAX_PATH});
        EXPECT_EQ(path, expected);
    }
}

// The file beside the program is named from the program's own folder, so the program's own name
// names the program again, and its folder holds it.
TEST(ModulePath, TheFileBesideTheProgramIsInItsFolder) {
    const std::wstring self = ModuleFileNameW();
    const std::wstring name = self.substr(self.find_last_of(L'\\') + 1);
    EXPECT_EQ(FileBesideModuleW(name), self);
    EXPECT_EQ(FileBesideModule(ToCodePage(name)), ToCodePage(self));
    const std::wstring folder = ModuleFolderW();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'\\');
    EXPECT_EQ(FileBesideModuleW(L"HardwareSim.ini"), folder + L"\\HardwareSim.ini");
}

} // namespace
} // namespace tollex::win
