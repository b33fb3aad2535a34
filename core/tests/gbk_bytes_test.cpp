// The texts are compiled into code page 936 bytes, whatever the source encoding.
#include "core/tests/hex_bytes.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using tollex::testing::HexBytes;

TEST(GbkBytes, ApplicationTitleIsTwentyGbkBytes) {
    constexpr std::string_view title = "修改文件的属性、时间";
    EXPECT_EQ(title.size(), 20u);
    EXPECT_EQ(HexBytes(title.substr(0, 4)), "D0 DE B8 C4");
    EXPECT_EQ(HexBytes(title.substr(14, 2)), "A1 A2"); // the enumeration comma
}

TEST(GbkBytes, StampLiteralsAndFullWidthPunctuation) {
    EXPECT_EQ(HexBytes("年月日时分秒"), "C4 EA D4 C2 C8 D5 CA B1 B7 D6 C3 EB");
    EXPECT_EQ(HexBytes("，！"), "A3 AC A3 A1");
    EXPECT_EQ(HexBytes("宋体"), "CB CE CC E5");
}

} // namespace
