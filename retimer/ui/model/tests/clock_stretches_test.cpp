// The stretches a correction is for while the clock line shows them, their files and what the
// line adds for them, in the three languages.
#include "retimer/ui/model/clock_line.h"

#include "core/civil_time.h"
#include "retimer/logic/reason_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tollex::retimer::ui {
namespace {

using retime::Ticks;
constexpr Ticks kHour = 3600 * retime::kSecond;
constexpr Ticks kOffset = 8 * kHour;

// Takes a wall-clock time at UTC+8 and gives UTC: 2026-01-04 12:00 becomes 04:00.
Ticks Utc(int y, int mo, int d, int h = 0) { return DateTimeToTicks({y, mo, d, h, 0, 0}) - kOffset; }

const retime::Clock kNow{Utc(2026, 1, 4, 12), kOffset};

// REC001.. one an hour from each start given.
std::vector<retime::FileFacts> Recorder(const std::vector<std::pair<int, Ticks>>& starts, int count) {
    std::vector<retime::FileFacts> files;
    for (int i = 1; i <= count; ++i) {
        std::size_t k = 0;
        // Finds the last start at or before recording i, so the starts must be in ascending order
        // and begin at 1. With starts at 1, 5 and 9, recording 6 gets k = 1.
        while (k + 1 < starts.size() && starts[k + 1].first <= i)
            ++k;
        retime::FileFacts f;
        char name[32];
        std::snprintf(name, sizeof name, "E:\\RECORD\\REC%03d.WAV", i);
        for (const char* c = name; *c; ++c)
            f.path.push_back(static_cast<char16_t>(*c));
        f.volume = retime::VolumeKind::kFat;
        // Hours count from the start's own recording: with a start of 09:00 at REC005, REC007 ends
        // at 11:00.
        const Ticks end = starts[k].second + (i - starts[k].first) * kHour;
        f.times = {end, end, end};
        files.push_back(std::move(f));
    }
    return files;
}

retime::Correction Way(retime::OffsetSource source, Ticks shift = 0) {
    retime::Correction c;
    c.source = source;
    c.shift = shift;
    return c;
}

class ClockStretchesTest : public ::testing::Test {
protected:
    // The language is shared state that outlives a test. Resetting it here, which also happens
    // after a failed assertion, keeps the Chinese texts expected by the next test valid.
    void TearDown() override { retime::Speech().language = retime::Language::kSimplified; }
};

TEST_F(ClockStretchesTest, EachWayIsForItsOwnStretches) {
    using retime::OffsetSource;
    // Factory dates from the start, put right at REC005, reset again at REC009: 1 wrong, 2 right,
    // 3 wrong (the newest).
    const auto files = Recorder({{1, Utc(2000, 1, 1)}, {5, Utc(2025, 12, 1, 9)}, {9, Utc(2000, 1, 1)}}, 11);
    const retime::ClockCheck check = retime::CheckClock(files, kNow);
    // An assertion that stops the test, since the stretch indexes used below, up to 2, mean
    // nothing with another count.
    ASSERT_EQ(check.stretches.size(), 3u);
    // The references are indexes of files, the stretches indexes of stretches, both from 0.
    struct Case {
        retime::Correction correction;
        std::vector<std::size_t> references, stretches;
    };
    // Files 0, 4 and 8 are REC001, REC005 and REC009, the first of stretches 0, 1 and 2. The
    // recorder's present time corrects only the newest stretch, a shift both wrong ones, and
    // references the stretches they lie in, ascending even when given as {8, 0}.
    const Case cases[] = {
        {Way(OffsetSource::kRecorderNow), {}, {2}},
        {Way(OffsetSource::kShift, kHour), {}, {0, 2}},
        {Way(OffsetSource::kReference), {8, 0}, {0, 2}},
        {Way(OffsetSource::kReference), {0}, {0}},
        {Way(OffsetSource::kReference), {0, 4, 8}, {}}, // every stretch: no set
        {Way(OffsetSource::kShift, 0), {}, {}},         // no offset
        {Way(OffsetSource::kNone), {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StretchesCorrected(check, c.correction, c.references), c.stretches)
            << static_cast<int>(c.correction.source) << " " << c.references.size();

    // Stretch 2 runs from REC009 to the last file, so its paths are those of files 8 to 10.
    const std::vector<std::u16string> newest = FilesOf(check, files, {2});
    EXPECT_EQ(newest, (std::vector<std::u16string>{u"E:\\RECORD\\REC009.WAV", u"E:\\RECORD\\REC010.WAV",
                                                   u"E:\\RECORD\\REC011.WAV"}));
    // With no set of stretches the line gets no addition at all.
    EXPECT_EQ(OnlyText(check, files, {}), L"");
    EXPECT_EQ(OnlyText(check, files, {0, 2}),
              L"。只修正 REC001 起的 4 个录音、REC009 起的 3 个录音，其余录音的时间不变");
}

TEST_F(ClockStretchesTest, NothingFoundIsNoSetAndTheLineSaysItInEachLanguage) {
    // Three recordings an hour apart, with no run back: there is no wrong stretch, so even the
    // recorder's present time yields an empty set.
    const auto right = Recorder({{1, Utc(2025, 6, 1, 9)}}, 3);
    EXPECT_TRUE(
        StretchesCorrected(retime::CheckClock(right, kNow), Way(retime::OffsetSource::kRecorderNow), {}).empty());

    // The reset at REC005 makes stretch 1 out of REC005 to REC012, the 8 recordings each text
    // below counts.
    const auto files = Recorder({{1, Utc(2026, 1, 2, 9)}, {5, Utc(2000, 1, 1)}}, 12);
    const retime::ClockCheck check = retime::CheckClock(files, kNow);
    const std::pair<retime::Language, std::wstring> said[] = {
        {retime::Language::kSimplified, L"。只修正 REC005 起的 8 个录音，其余录音的时间不变"},
        {retime::Language::kTraditional, L"。只修正 REC005 起的 8 個錄音，其餘錄音的時間不變"},
        {retime::Language::kEnglish,
         L". Only the 8 recordings from REC005 are corrected; the other recordings keep their times"},
    };
    for (const auto& [language, text] : said) {
        // Set before OnlyText is called, because the text is put together in the language current
        // at that moment.
        retime::Speech().language = language;
        EXPECT_EQ(OnlyText(check, files, {1}), text);
    }
}

} // namespace
} // namespace tollex::retimer::ui
