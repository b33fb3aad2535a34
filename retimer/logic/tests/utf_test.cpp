#include "retimer/logic/utf.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

TEST(Utf, PathsOfAnyScriptRoundTrip) {
    const std::u16string names[] = {u"C:\\录音\\REC001.WAV", u"D:\\音声\\メモ.mp3", u"E:\\\U0001F3A4 take.wav",
                                    u"plain", u""};
    for (const auto& name : names)
        EXPECT_EQ(FromUtf8(ToUtf8(name)), name);
    EXPECT_EQ(ToUtf8(u"录"), "\xE5\xBD\x95");
    EXPECT_EQ(ToUtf8(u"\U0001F3A4"), "\xF0\x9F\x8E\xA4");
}

// Windows names may hold an unpaired surrogate; the journal must give back that very name.
TEST(Utf, UnpairedSurrogatesSurvive) {
    const std::u16string lone[] = {std::u16string(1, char16_t(0xD83C)) + u"x",
                                   u"a" + std::u16string(1, char16_t(0xDC00)),
                                   std::u16string{char16_t(0xDC00), char16_t(0xD800)}};
    for (const auto& name : lone)
        EXPECT_EQ(FromUtf8(ToUtf8(name)), name);
}

TEST(Utf, RefusesBytesThatAreNotUtf8) {
    for (const char* bad : {"\xC0\x80", "\xE0\x80\x80", "\xF5\x80\x80\x80", "\xE5\xBD", "\x80",
                            "\xED\xA0\xBC\xED\xBC\x80" /* a pair spelt as two halves */})
        EXPECT_FALSE(FromUtf8(bad)) << bad;
    EXPECT_EQ(FromUtf8Lenient("a\xFF"
                              "b"),
              u"a\uFFFDb");
}

} // namespace
} // namespace tollex::retime
