#include "editor/logic/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tollex {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheRuleWithoutEscapes) {
    const struct {
        const char* line;
        Args expected;
    } cases[] = {
        {"quillet.exe", {"quillet.exe"}},
        {"", {}},
        {"   \t ", {}},
        {"\"C:\\Program Files\\q.exe\" \"D:\\录音 文件\\a.wav\"",
         {"C:\\Program Files\\q.exe", "D:\\录音 文件\\a.wav"}},
        {"q.exe D:\\my file.wav", {"q.exe", "D:\\my", "file.wav"}},               // cut at blanks
        {"q.exe \"\" D:\\a.wav", {"q.exe", "D:\\a.wav"}},                         // "" dropped
        {"q.exe \"\"\"\" \"\"  D:\\a.wav", {"q.exe", "D:\\a.wav"}},               // several pairs
        {"q.exe D:\\\"rec ord\"\\a.wav x", {"q.exe", "D:\\rec ord\\a.wav", "x"}}, // pieces join
        {"q.exe \"D:\\dir\\\\\" next", {"q.exe", "D:\\dir\\\\", "next"}},         // no escapes
        {"q.exe \"D:\\open ended", {"q.exe", "D:\\open ended"}},                  // unclosed quote
        {"q.exe\ta\r\nb\x01"
         "c",
         {"q.exe", "a", "b", "c"}}, // 1..32 separate
        {"q.exe a \"\"b", {"q.exe", "a", "b"}},
        {"q.exe a\"\"b", {"q.exe", "ab"}}, // inside: joins
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line;
}

TEST(SplitCommandLine, QuotationMarksAtTheEndGiveNoArgument) {
    // A lone " or a "" pair at the end opens an empty stretch: the count ends there.
    EXPECT_EQ(SplitCommandLine("q.exe a \""), (Args{"q.exe", "a"}));
    EXPECT_EQ(SplitCommandLine("q.exe a \"\""), (Args{"q.exe", "a"}));
}

TEST(SplitCommandLine, TakesArgumentsOfAnyLengthWhole) {
    const std::string longPath = "D:\\" + std::string(40000, 'x') + "\\录音.wav";
    const Args args = SplitCommandLine("\"C:\\q.exe\" \"" + longPath + "\" second");
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[1], longPath);
}

} // namespace
} // namespace tollex
