#include "module_path.h"

#include <gtest/gtest.h>

namespace tollex::win {
namespace {

TEST(ModulePath, ReportsTheWholePathOfTheProgram) {
    const std::string path = ModuleFileName();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.find('\0'), std::string::npos);
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
    EXPECT_NE(path.rfind(".exe"), std::string::npos);
}

} // namespace
} // namespace tollex::win
