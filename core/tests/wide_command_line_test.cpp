#include "core/wide_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tollex {
namespace {

TEST(QuoteArgument, KeepsEveryBackslashAndQuotationMarkThroughTheRunTimesRule) {
    const struct {
        const wchar_t* argument;
        const wchar_t* quoted;
    } cases[] = {
        {L"D:\\录音 文件\\a.wav", L"\"D:\\录音 文件\\a.wav\""}, // inner backslashes as they are
        {L"D:\\", L"\"D:\\\\\""},                               // a root keeps its backslash
        {L"\\\\server\\share\\rec\\\\", L"\"\\\\server\\share\\rec\\\\\\\\\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""}, // \" becomes \\\"
        {L"", L"\"\""},                 // still one argument
        {L"tab\there", L"\"tab\there\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuoteArgument(c.argument), c.quoted) << c.argument;
}

TEST(BuildCommandLine, QuotesTheProgramAndEachArgument) {
    EXPECT_EQ(BuildCommandLine(L"C:\\Suite Dir\\retimer.exe", {}),
              L"\"C:\\Suite Dir\\retimer.exe\"");
    EXPECT_EQ(BuildCommandLine(L"C:\\s\\retimer.exe", {L"E:\\rec\\a b.wav", L"E:\\"}),
              L"\"C:\\s\\retimer.exe\" \"E:\\rec\\a b.wav\" \"E:\\\\\"");
}

} // namespace
} // namespace tollex
