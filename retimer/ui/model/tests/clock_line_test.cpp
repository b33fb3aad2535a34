// What the windows say of a clock check: the line for a reset, two resets, an undecided run back
// and nothing found; the stretch cells and bands; the way proposed; durations in words; and the
// reference dialog's range between two stretches whose true times are known.
#include "retimer/ui/model/clock_line.h"

#include "core/civil_time.h"
#include "retimer/logic/reason_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tollex::retimer::ui {
namespace {

using retime::Ticks;
constexpr Ticks kHour = 3600 * retime::kSecond;
constexpr Ticks kOffset = 8 * kHour; // UTC+8, no daylight saving

Ticks Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTimeToTicks({y, mo, d, h, mi, s}) - kOffset;
}

retime::Clock Now() {
    retime::Clock clock;
    clock.utcNow = Utc(2026, 1, 4, 12);
    clock.offset = kOffset;
    return clock;
}

// REC001.. in E:\RECORD, one an hour from each start given: each start takes the recordings up
// to the next.
std::vector<retime::FileFacts> Recorder(const std::vector<std::pair<int, Ticks>>& starts, int count) {
    std::vector<retime::FileFacts> files;
    for (int i = 1; i <= count; ++i) {
        std::size_t k = 0;
        while (k + 1 < starts.size() && starts[k + 1].first <= i)
            ++k;
        retime::FileFacts f;
        wchar_t name[16];
        std::swprintf(name, 16, L"REC%03d.WAV", i);
        const std::wstring path = std::wstring(L"E:\\RECORD\\") + name;
        f.path.assign(path.begin(), path.end());
        f.volume = retime::VolumeKind::kFat;
        const Ticks end = starts[k].second + (i - starts[k].first) * kHour;
        f.times = {end, end, end};
        files.push_back(std::move(f));
    }
    return files;
}

struct Checked {
    std::vector<retime::FileFacts> files;
    retime::ClockCheck check;
    ClockLine line;
};
Checked Check(std::vector<retime::FileFacts> files) {
    Checked c{std::move(files), {}, {}};
    c.check = retime::CheckClock(c.files, Now());
    c.line = ClockLineOf(c.check, c.files, Now());
    return c;
}

class ClockLineTest : public ::testing::Test {
protected:
    void TearDown() override { retime::Speech().language = retime::Language::kSimplified; }
};

TEST_F(ClockLineTest, AResetIsSaidAndTheRecordersTimeProposed) {
    // REC005 ran back to the factory date: the newest stretch, wrong, runs up to now.
    const Checked c = Check(Recorder({{1, Utc(2026, 1, 2, 9)}, {5, Utc(2000, 1, 1, 0)}}, 12));
    EXPECT_EQ(LineText(c.line, true),
              L"录音笔的时钟可能不对：REC005 起的 8 个录音比前一个录音早了 26 年，时钟可能被重置过"
              L"。已选“按录音笔当前显示的时间”，请填上录音笔此刻显示的时间");
    EXPECT_TRUE(c.line.recorderNow);
    EXPECT_TRUE(c.line.references.empty());
    // While another way is chosen, the line does not say the recorder's time is.
    EXPECT_EQ(LineText(c.line, false),
              L"录音笔的时钟可能不对：REC005 起的 8 个录音比前一个录音早了 26 年，时钟可能被重置过");
    EXPECT_EQ(StretchCell(c.check, 0), L"1");
    EXPECT_EQ(StretchCell(c.check, 3), L"1");
    EXPECT_EQ(StretchCell(c.check, 4), L"2");
    EXPECT_EQ(StretchCell(c.check, 11), L"2");
    EXPECT_EQ(BandOf(c.check, 3), Band::kNone);
    EXPECT_EQ(BandOf(c.check, 4), Band::kWrongNext);

    retime::Speech().language = retime::Language::kTraditional;
    EXPECT_EQ(LineText(ClockLineOf(c.check, c.files, Now()), true),
              L"錄音筆的時鐘可能不對：REC005 起的 8 個錄音比前一個錄音早了 26 年，時鐘可能被重設過"
              L"。已選「依錄音筆目前顯示的時間」，請填上錄音筆此刻顯示的時間");
    retime::Speech().language = retime::Language::kEnglish;
    EXPECT_EQ(LineText(ClockLineOf(c.check, c.files, Now()), true),
              L"The recorder's clock may be wrong: the 8 recordings from REC005 start 26 years before the one "
              L"before them ended; the clock may have been reset. Chosen: “By the recorder's clock”; enter the "
              L"time the recorder shows now");
}

TEST_F(ClockLineTest, WithoutTheRecorderAtHandTheNewestResetAsksForAReferenceToo) {
    const Checked c = Check(Recorder({{1, Utc(2026, 1, 2, 9)}, {5, Utc(2000, 1, 1, 0)}}, 12));
    const ClockLine line = ClockLineOf(c.check, c.files, Now(), /*recorderAtHand=*/false);
    EXPECT_FALSE(line.recorderNow);
    EXPECT_EQ(line.references, std::vector<std::size_t>{4});
    EXPECT_EQ(LineText(line, true),
              L"录音笔的时钟可能不对：REC005 起的 8 个录音比前一个录音早了 26 年，时钟可能被重置过"
              L"。请右击 REC005，选“设为参照录音…”");
}

TEST_F(ClockLineTest, AnOlderWrongStretchAsksForAReferenceOnItsFirstRecording) {
    // Factory dates from the start, put right at REC005, reset again at REC009.
    const Checked c = Check(Recorder({{1, Utc(2000, 1, 1, 0)}, {5, Utc(2025, 12, 1, 9)}, {9, Utc(2000, 1, 1, 0)}}, 11));
    EXPECT_EQ(LineText(c.line, true), L"录音笔的时钟可能不对：REC001 起的 4 个录音是录音笔的默认日期（2005年以前）；"
                                      L"REC009 起的 3 个录音比前一个录音早了 25 年，时钟可能被重置过"
                                      L"。已选“按录音笔当前显示的时间”，请填上录音笔此刻显示的时间"
                                      L"。请右击 REC001，选“设为参照录音…”");
    EXPECT_TRUE(c.line.recorderNow);
    EXPECT_EQ(c.line.references, std::vector<std::size_t>{0});
    EXPECT_EQ(BandOf(c.check, 0), Band::kWrong);
    EXPECT_EQ(BandOf(c.check, 4), Band::kNone);
    EXPECT_EQ(BandOf(c.check, 8), Band::kWrong);
}

TEST_F(ClockLineTest, AnUndecidedRunBackIsSaidOnceAndProposesNothing) {
    // Plausible dates both sides: the clock was set back two days, or had run ahead.
    const Checked c = Check(Recorder({{1, Utc(2025, 6, 10, 9)}, {4, Utc(2025, 6, 10, 9) - 2 * retime::kDay}}, 6));
    EXPECT_EQ(LineText(c.line, true), L"录音笔的时钟可能不对：REC004 起的 3 个录音比前一个录音早了 2 天，"
                                      L"两段中有一段不对，要由参照录音来定");
    EXPECT_FALSE(c.line.recorderNow);
    EXPECT_TRUE(c.line.references.empty());
    EXPECT_EQ(BandOf(c.check, 0), Band::kUndecided);
    EXPECT_EQ(BandOf(c.check, 3), Band::kUndecidedNext);
}

TEST_F(ClockLineTest, NothingFoundShowsNoLineAndNoStretches) {
    const Checked c = Check(Recorder({{1, Utc(2025, 6, 10, 9)}}, 4));
    EXPECT_TRUE(c.line.text.empty());
    EXPECT_FALSE(c.line.recorderNow);
    EXPECT_FALSE(AnyFound(c.check));
    EXPECT_EQ(StretchCell(c.check, 0), L"");
    EXPECT_EQ(BandOf(c.check, 0), Band::kNone);
}

TEST_F(ClockLineTest, SpansInCalendarYearsThenDaysAndHours) {
    const struct {
        LocalDateTime from, to;
        int units;
        const wchar_t* said;
    } cases[] = {
        {{2000, 1, 1, 0, 0, 0}, {2026, 1, 4, 4, 0, 0}, 3, L"26 年 3 天 4 小时"},
        {{2026, 1, 4, 4, 0, 0}, {2000, 1, 1, 0, 0, 0}, 3, L"26 年 3 天 4 小时"}, // either order
        {{2000, 1, 1, 0, 0, 0}, {2026, 1, 4, 4, 0, 0}, 1, L"26 年"},
        {{2000, 1, 1, 0, 0, 0}, {2025, 12, 31, 23, 0, 0}, 1, L"25 年"},     // not yet 26
        {{2000, 6, 1, 0, 0, 0}, {2026, 1, 4, 0, 0, 0}, 3, L"25 年 217 天"}, // the 26th year not full
        {{2000, 2, 29, 0, 0, 0}, {2001, 2, 28, 0, 0, 0}, 3, L"1 年"},
        {{2026, 1, 1, 0, 0, 0}, {2026, 1, 1, 4, 0, 30}, 3, L"4 小时 30 秒"}, // the 0 minutes left out
        {{2026, 1, 1, 0, 0, 0}, {2026, 1, 1, 0, 1, 30}, 3, L"1 分 30 秒"},
        {{2026, 1, 1, 0, 0, 0}, {2026, 1, 1, 0, 0, 0}, 3, L"0 秒"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpanText(DateTimeToTicks(c.from), DateTimeToTicks(c.to), c.units), c.said) << c.from.year;
}

TEST_F(ClockLineTest, AReferenceMustKeepItsStretchBetweenKnownNeighbours) {
    // Right, reset at REC005, put right at REC009: the reset stretch lies between REC004's end
    // and REC009's end less its length (no length: its end).
    const Checked c = Check(Recorder({{1, Utc(2026, 1, 1, 9)}, {5, Utc(2000, 1, 1, 0)}, {9, Utc(2026, 1, 2, 9)}}, 10));
    ASSERT_EQ(c.check.stretches.size(), 3u);
    ASSERT_EQ(c.check.stretches[1].verdict, retime::StretchVerdict::kWrong);
    const std::vector<std::optional<Ticks>> none(c.files.size());
    const Ticks toAfternoon = Utc(2026, 1, 1, 14) - Utc(2000, 1, 1, 0); // REC005 at 14:00, REC008 at 17:00
    EXPECT_EQ(RefuseReference(c.check, c.files, none, 4, toAfternoon, Now()), std::nullopt);
    // A day later REC008 ends after REC009.
    EXPECT_EQ(RefuseReference(c.check, c.files, none, 4, toAfternoon + retime::kDay, Now()),
              std::wstring(L"这个时间不对：按它修正，REC005 所在的这段录音会落在前后两段之外。这段录音应在 "
                           L"2026年01月01日 12时00分00秒 之后、2026年01月02日 09时00分00秒 之前。"));
    // Two seconds either way are one clock (FAT).
    const Ticks earliest = Utc(2026, 1, 1, 12) - Utc(2000, 1, 1, 0);
    EXPECT_EQ(RefuseReference(c.check, c.files, none, 4, earliest - 2 * retime::kSecond, Now()), std::nullopt);
    EXPECT_NE(RefuseReference(c.check, c.files, none, 4, earliest - 3 * retime::kSecond, Now()), std::nullopt);
}

TEST_F(ClockLineTest, ANeighbourIsKnownByItsReferenceAndAStretchTooLongIsSaidSo) {
    // Reset at REC001 (factory dates), set to a wrong year at REC005, right from REC009: the
    // middle stretch is wrong (future), the first wrong; only the last is known.
    std::vector<retime::FileFacts> files =
        Recorder({{1, Utc(2000, 1, 1, 0)}, {5, Utc(2030, 1, 1, 0)}, {9, Utc(2026, 1, 2, 9)}}, 10);
    const Checked c = Check(files);
    ASSERT_EQ(c.check.stretches.size(), 3u);
    std::vector<std::optional<Ticks>> references(c.files.size());
    // Only the later neighbour is known: the first stretch, wrong, limits nothing.
    const Ticks wayBack = Utc(2020, 1, 1, 0) - Utc(2030, 1, 1, 0);
    EXPECT_EQ(RefuseReference(c.check, c.files, references, 4, wayBack, Now()), std::nullopt);
    EXPECT_NE(RefuseReference(c.check, c.files, references, 4, 0, Now()), std::nullopt);
    // With a reference on REC002 putting the first stretch in 2025-12-31, the middle one must
    // come after it.
    references[1] = Utc(2025, 12, 31, 1) - Utc(2000, 1, 1, 1);
    const std::optional<std::wstring> refused = RefuseReference(c.check, c.files, references, 4, wayBack, Now());
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find(L"2025年12月31日 03时00分00秒 之后、2026年01月02日 09时00分00秒 之前"), std::wstring::npos);
    // A reference putting the first stretch after the last: no offset fits the middle one.
    references[1] = Utc(2026, 1, 3, 1) - Utc(2000, 1, 1, 1);
    EXPECT_EQ(RefuseReference(c.check, c.files, references, 4, wayBack, Now()),
              std::wstring(L"这个时间不对：REC005 所在的这段录音比前后两段之间的时间还长。"));
}

TEST_F(ClockLineTest, ARightStretchOrAnotherSequenceLimitsNothing) {
    // VOICE001.. beside REC001..: sequences of their own, between REC's stretches in the order.
    std::vector<retime::FileFacts> files =
        Recorder({{1, Utc(2026, 1, 1, 9)}, {3, Utc(2000, 1, 1, 0)}, {5, Utc(2026, 1, 2, 9)}}, 6);
    const Checked c = Check(files);
    const std::vector<std::optional<Ticks>> none(c.files.size());
    // The right first stretch takes any reference.
    EXPECT_EQ(RefuseReference(c.check, c.files, none, 0, 40 * retime::kDay, Now()), std::nullopt);
    // A reset recording of another sequence has no neighbours of its own.
    retime::FileFacts voice = c.files[2];
    voice.path = u"E:\\RECORD\\VOICE001.WAV";
    files.push_back(voice);
    const Checked v = Check(files);
    std::size_t at = 0;
    while (v.files[at].path != voice.path)
        ++at;
    EXPECT_EQ(v.check.stretches[v.check.recordings[at].stretch].verdict, retime::StretchVerdict::kWrong);
    EXPECT_EQ(RefuseReference(v.check, v.files, none, at, 40 * retime::kDay, Now()), std::nullopt);
    EXPECT_NE(RefuseReference(v.check, v.files, none, 2, 40 * retime::kDay, Now()), std::nullopt);
    // The last stretch, right, is not kept after the reset one even once that one is known.
    std::vector<std::optional<Ticks>> references(c.files.size());
    references[2] = Utc(2026, 1, 1, 13) - Utc(2000, 1, 1, 0);
    EXPECT_EQ(RefuseReference(c.check, c.files, references, 4, -40 * retime::kDay, Now()), std::nullopt);
}

TEST_F(ClockLineTest, OnlyTheNearestStretchOfItsSequenceIsANeighbour) {
    // Right, reset, then a year to come: the reset one between is known by nothing, so the
    // right one before it does not bound the last.
    const Checked c = Check(Recorder({{1, Utc(2026, 1, 1, 9)}, {3, Utc(2000, 1, 1, 0)}, {5, Utc(2030, 1, 1, 0)}}, 6));
    ASSERT_EQ(c.check.stretches.size(), 3u);
    const std::vector<std::optional<Ticks>> none(c.files.size());
    const Ticks to2020 = Utc(2020, 1, 1, 0) - Utc(2030, 1, 1, 0);
    EXPECT_EQ(RefuseReference(c.check, c.files, none, 4, to2020, Now()), std::nullopt);
    // Once the reset one is known, it does.
    std::vector<std::optional<Ticks>> references(c.files.size());
    references[2] = Utc(2026, 1, 1, 13) - Utc(2000, 1, 1, 0);
    EXPECT_NE(RefuseReference(c.check, c.files, references, 4, to2020, Now()), std::nullopt);
}

} // namespace
} // namespace tollex::retimer::ui
