#include "retimer/logic/remembered_recorder.h"

#include "retimer/logic/utf.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

TEST(RememberedRecorder, SerialsThatTellNoRecorder) {
    const struct {
        std::uint32_t serial;
        bool none;
    } cases[] = {
        {0, true},           // a FUSE mount
        {0x5A000000, true},  // Z: made up by Wine
        {0x43000000, true},  // C:
        {0x41000000, true},  // A:
        {0x5A000001, false}, // a real one with the letter's byte on top
        {0x005A0000, false}, // the letter elsewhere
        {0x1B000000, false}, // no letter on top
        {0x61000000, false}, // 'a': Wine uses the capital
        {0x5E1A2B3C, false}, {0xFFFFFFFF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(MeansNoMemory(c.serial), c.none);
        EXPECT_EQ(RecorderKeyName(c.serial, u"VOICE").has_value(), !c.none);
    }
}

TEST(RememberedRecorder, KeyNameHoldsSerialAndSafeLabel) {
    const struct {
        std::uint32_t serial;
        std::u16string label, name;
    } cases[] = {
        {0x5E1A2B3C, u"VOICE", u"5E1A2B3C-VOICE"},
        {0x0000ABCD, u"", u"0000ABCD-"},
        {0x12345678, u"A\\B", u"12345678-A_B"},          // no '\' in a key's name
        {0x12345678, u"A\tB\x7F", u"12345678-A_B_"},     // nor control characters
        {0x12345678, u"录音笔 1", u"12345678-录音笔 1"}, // any other character stays
        {0x12345678, std::u16string(40, u'x'), u"12345678-" + std::u16string(32, u'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.label));
        EXPECT_EQ(RecorderKeyName(c.serial, c.label), c.name);
    }
}

TEST(RememberedRecorder, AnImportReplacesTheLatestOfEachOfItsSequences) {
    RecorderMemo memo;
    memo.recordings = {{u"RECORD\\A\\REC010.WAV", 100}, {u"RECORD\\B\\REC005.WAV", 50}, {u"VOICE\\V01.MP3", 70}};
    memo.dismissed = true;
    memo.offset = 3 * kSecond;
    // Folder A: the latest corrected end wins, neither the first nor the last. Of two alike, the
    // later. Folder B is not imported. Two sequences in one folder are apart.
    RememberImport(memo,
                   {{u"RECORD\\A\\REC011.WAV", 200},
                    {u"RECORD\\A\\REC012.WAV", 300},
                    {u"RECORD\\A\\REC013.WAV", 250},
                    {u"VOICE\\V02.MP3", 90},
                    {u"VOICE\\V03.MP3", 90},
                    {u"VOICE\\MEMO7.MP3", 10}},
                   1000, std::nullopt);
    const std::vector<RememberedRecording> expected = {{u"RECORD\\A\\REC012.WAV", 300},
                                                       {u"RECORD\\B\\REC005.WAV", 50},
                                                       {u"VOICE\\MEMO7.MP3", 10},
                                                       {u"VOICE\\V03.MP3", 90}};
    ASSERT_EQ(memo.recordings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ToUtf8(memo.recordings[i].path), ToUtf8(expected[i].path));
        EXPECT_EQ(memo.recordings[i].end, expected[i].end);
    }
    EXPECT_EQ(memo.importedAt, 1000);
    EXPECT_FALSE(memo.offset); // this import gave no offset
    EXPECT_TRUE(memo.dismissed);

    RememberImport(memo, {{u"record\\a\\rec013.wav", 400}}, 2000, -7 * kSecond);
    EXPECT_EQ(memo.recordings.size(), 4u); // the same sequence in another case
    EXPECT_EQ(memo.recordings.front().end, 400);
    EXPECT_EQ(memo.offset, -7 * kSecond);
}

TEST(RememberedRecorder, PathsBelowTheRoot) {
    EXPECT_EQ(PathBelowRoot(u"E:\\", u"e:\\Record\\A.WAV"), u"Record\\A.WAV");
    EXPECT_EQ(PathBelowRoot(u"\\\\?\\Volume{1}\\", u"\\\\?\\VOLUME{1}\\A.WAV"), u"A.WAV");
    EXPECT_FALSE(PathBelowRoot(u"E:\\", u"F:\\A.WAV"));
    EXPECT_FALSE(PathBelowRoot(u"E:\\", u"E:\\"));
    EXPECT_FALSE(PathBelowRoot(u"E:", u"E:\\A.WAV")); // a root ends with '\'
    for (const char16_t* good : {u"A.WAV", u"RECORD\\A\\REC001.WAV", u"..A.WAV"})
        EXPECT_TRUE(IsRememberedPath(good)) << ToUtf8(good);
    for (const char16_t* bad :
         {u"", u"\\A.WAV", u"C:\\A.WAV", u"A\\..\\B.WAV", u".\\A.WAV", u"A\\\\B.WAV", u"A\\", u"A/B.WAV"})
        EXPECT_FALSE(IsRememberedPath(bad)) << ToUtf8(bad);
}

} // namespace
} // namespace tollex::retime
