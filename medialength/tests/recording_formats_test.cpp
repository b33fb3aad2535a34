/*
 * Pins down which file names count as recordings and the exact texts of the filter and the list.
 * Names are expected to count by their ending alone, whatever its case, and to get the same answer
 * as 16-bit and as wide strings.
 */
#include "medialength/recording_formats.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::media::testing {
namespace {

TEST(RecordingFormats, AFileIsARecordingByItsExtensionInAnyCase) {
    const struct {
        std::u16string_view name;
        bool recording;
    } cases[] = {
        {u"REC001.WAV", true},
        {u"a.wav", true},
        {u"x.Mp3", true},
        {u"memo.WMA", true},
        {u"m.amr", true},
        {u"M.AmR", true},
        {u"录音.wav", true},
        {u"a.b.wav", true},
        {u"x..wav", true},
        {u".wav", true},
        {u"E:\\VOICE\\A.WMA", true},
        // Names that only contain an extension, or no extension at all.
        {u"REC001.WAV.txt", false},
        {u"wav", false},
        {u"awav", false},
        {u".wavx", false},
        {u"a.wave", false},
        {u"REC001", false},
        {u"", false},
        {u"a.ogg", false},
        {u"a.wa", false},
        {u"SYSTEM.DAT", false},
        {u"a.wav ", false},
        {u"a.wav.", false},
    };
    for (const auto& c : cases) {
        // Only the failure message is narrowed, one char per UTF-16 unit, so a non-ASCII name may
        // print garbled; the check itself gets the full name.
        EXPECT_EQ(IsRecordingName(c.name), c.recording)
            << std::string(c.name.begin(), c.name.end());
        // The wide form, as the Win32 code holds names, answers the same.
        const std::wstring wide(c.name.begin(), c.name.end());
        EXPECT_EQ(IsRecordingName(std::wstring_view(wide)), c.recording);
    }
}

TEST(RecordingFormats, TheFilterAndTheListNameEveryExtension) {
    EXPECT_EQ(RecordingFilter(), L"*.wav;*.mp3;*.wma;*.amr");
    EXPECT_EQ(RecordingList(), "*.wav, *.mp3, *.wma, *.amr");
    // The literals above do not follow the table, so this loop tries each of its entries: an
    // extension listed there but not recognised in a name fails here.
    for (const std::string_view extension : kRecordingExtensions) {
        const std::u16string name = u"REC001" + std::u16string(extension.begin(), extension.end());
        EXPECT_TRUE(IsRecordingName(name));
    }
}

} // namespace
} // namespace tollex::media::testing
