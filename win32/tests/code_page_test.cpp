// The programs hand GBK bytes to the "A" functions: the test system must be on code page 936.
#include <gtest/gtest.h>

#include <windows.h>

TEST(CodePage, AnsiCodePageIs936) {
    EXPECT_EQ(GetACP(), 936u);
}

TEST(CodePage, GbkTextReachesTheSystemAsChinese) {
    const char text[] = "修改文件的属性、时间";
    wchar_t wide[32] = {};
    ASSERT_GT(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, wide, 32), 0);
    EXPECT_EQ(std::wstring(wide), L"\u4FEE\u6539\u6587\u4EF6\u7684\u5C5E\u6027\u3001\u65F6\u95F4");
}
