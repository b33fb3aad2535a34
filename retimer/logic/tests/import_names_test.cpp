#include "retimer/logic/import_names.h"

#include "retimer/logic/tests/reason_english.h"
#include "retimer/logic/utf.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

TEST(ImportNames, APatternMakesTheNameAndTheExtensionIsKept) {
    const LocalDateTime start{2026, 3, 9, 7, 5, 3};
    const struct {
        std::u16string_view pattern, source, name;
    } cases[] = {
        {u"{name}", u"REC001.WAV", u"REC001.WAV"},
        {u"{date} {time}", u"REC001.WAV", u"2026-03-09 07.05.03.WAV"},
        {u"{date}_{name}", u"会议 录音.mp3", u"2026-03-09_会议 录音.mp3"},
        {u"录音-{time}-{time}", u"a.b.wma", u"录音-07.05.03-07.05.03.wma"},
        {u"fixed", u"REC001.amr", u"fixed.amr"},
        // CON only as a whole part before the first dot is a device.
        {u"CONSOLE {name}", u"REC1.WAV", u"CONSOLE REC1.WAV"},
        {u"COM10", u"REC1.WAV", u"COM10.WAV"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto pattern = NamePattern::Parse(c.pattern, error);
        ASSERT_TRUE(pattern) << ToUtf8(c.pattern) << ": " << error;
        EXPECT_EQ(pattern->Apply(c.source, start), c.name) << ToUtf8(c.pattern);
    }
    EXPECT_EQ(NamePattern().Apply(u"REC9.WAV", start), u"REC9.WAV");
}

TEST(ImportNames, APatternThatMakesNoValidWindowsFileNameIsRefused) {
    for (std::u16string_view bad :
         {u"",         u"{nam}",    u"{name",     u"name}",   u"{NAME}",  u"{date}}",    u"{{name}}", u"{}",
          u"a:{name}", u"a/{name}", u"a\\{name}", u"{name}*", u"{name}?", u"\"{name}\"", u"<{name}>", u"{name}|",
          u"\t{name}", u"CON",      u"nul",       u"com1",    u"LPT9",    u"aux.{name}", u"Con .x"}) {
        std::string error;
        EXPECT_FALSE(NamePattern::Parse(bad, error)) << ToUtf8(bad);
        EXPECT_FALSE(error.empty()) << ToUtf8(bad);
    }
    EXPECT_EQ(FileNameProblem(std::u16string(251, u'a') + u".WAV"), "");
    EXPECT_NE(FileNameProblem(std::u16string(252, u'a') + u".WAV"), "");
    EXPECT_EQ(FileNameProblem(u"CON"), Reason(Why::kNameDevice));
    EXPECT_EQ(English(FileNameProblem(u"a:b.wav")), "the character :");
}

TEST(ImportNames, DayFoldersAndNumberedNames) {
    EXPECT_EQ(DayFolderName({2000, 1, 2, 23, 59, 59}), u"2000-01-02");
    EXPECT_EQ(NumberedName(u"REC001.WAV", 1), u"REC001.WAV");
    EXPECT_EQ(NumberedName(u"REC001.WAV", 2), u"REC001 (2).WAV");
    EXPECT_EQ(NumberedName(u"2026-03-09 07.05.03.WAV", 13), u"2026-03-09 07.05.03 (13).WAV");
    EXPECT_EQ(TemporaryCopyName(4711, 12), u"~tollex-import-4711-12.tmp");
    EXPECT_TRUE(IsTemporaryCopyName(TemporaryCopyName(1, 0)));
    EXPECT_TRUE(IsTemporaryCopyName(u"~TOLLEX-IMPORT-9-9.TMP"));
    for (std::u16string_view other :
         {u"~tollex-import-.tmp", u"~tollex-import-1-2.wav", u"tollex-import-1-2.tmp", u"REC001.WAV"})
        EXPECT_FALSE(IsTemporaryCopyName(other)) << ToUtf8(other);
}

} // namespace
} // namespace tollex::retime
