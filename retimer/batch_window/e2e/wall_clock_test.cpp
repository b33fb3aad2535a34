// The window's times are the user's wall-clock times, under each zone the test runs register
// (TZ; see retimer/cli/e2e/wall_clock_test.cpp for the command line): a summer file's cells are
// what it holds read by the zone's rule of its date, the reference dialog starts from that,
// and what "开始修正" writes is what the preview showed.
#include "tests/driver/list_view.h"
#include "retimer/batch_window/e2e/session.h"
#include "retimer/batch_window/model/batch_texts.h"

#include <cwchar>

namespace tollex::batch_window_test {
namespace {

using namespace tollex::driver;
using test_support::ThrowawayFolder;
using test_support::Utf8;
using test_support::WallTicks;

// A cell of a time on a volume that keeps UTC, by the zone's rule of its date (the system's
// conversion).
std::wstring WallCell(std::int64_t utc) {
    int y, mo, d, h, mi, s;
    if (std::sscanf(test_support::WallStamp(utc).c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
        return L"?";
    return PickerText({y, mo, d, h, mi, s});
}

struct Made {
    const wchar_t* name;
    LocalTime old;  // its last write, a wall time
    LocalTime then; // 30 days on
};
// Summer, winter, and a month before each change of the clocks (in Europe and America).
const Made kMade[] = {
    {L"A.WAV", {2026, 7, 15, 14, 0, 0}, {2026, 8, 14, 14, 0, 0}},
    {L"B.WAV", {2026, 1, 15, 14, 0, 0}, {2026, 2, 14, 14, 0, 0}},
    {L"C.WAV", {2026, 3, 7, 12, 0, 0}, {2026, 4, 6, 12, 0, 0}},
    {L"D.WAV", {2026, 10, 20, 12, 0, 0}, {2026, 11, 19, 12, 0, 0}},
};

std::int64_t Wall(const LocalTime& t) { return WallTicks(t.year, t.month, t.day, t.hour, t.minute, t.second); }

class WallClockWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Made& m : kMade) {
            const std::wstring path = root_ / m.name;
            const std::int64_t t = Wall(m.old);
            ASSERT_TRUE(test_support::MakeFile(path) && test_support::WriteTimes(path, {t, t, t}));
        }
        ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, 4));
    }
    const Row& RowOf(const std::vector<Row>& rows, const wchar_t* name) {
        const Row* row = FindRow(rows, root_ / name);
        static const Row none(ids::kColumnCount);
        EXPECT_NE(row, nullptr) << Utf8(name);
        return row ? *row : none;
    }

    ThrowawayFolder root_, journals_;
    Session window_;
};

TEST_F(WallClockWindow, ASummerFileIsShownAndWrittenByTheRuleOfItsDate) {
    const std::vector<Row> listed = window_.Rows();
    for (const Made& m : kMade) {
        SCOPED_TRACE(Utf8(m.name));
        const std::int64_t held = test_support::ReadTimes(root_ / m.name)->lastWrite;
        EXPECT_EQ(RowOf(listed, m.name)[ids::kLastWrite], PickerText(m.old));
        EXPECT_EQ(RowOf(listed, m.name)[ids::kLastWrite], WallCell(held));
    }
    ASSERT_TRUE(window_.ChooseEarlier(false));
    ASSERT_TRUE(window_.TypeNumber(ids::kDaysEdit, 30));
    ASSERT_TRUE(window_.Settled());
    const std::vector<Row> preview = window_.Rows();
    for (const Made& m : kMade)
        EXPECT_EQ(RowOf(preview, m.name)[ids::kNewLastWrite], PickerText(m.then)) << Utf8(m.name);

    const RunBoxes boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(4));
    for (const Made& m : kMade) {
        SCOPED_TRACE(Utf8(m.name));
        const std::int64_t written = test_support::ReadTimes(root_ / m.name)->lastWrite;
        EXPECT_EQ(written, Wall(m.then)) << test_support::WallStamp(written);
        EXPECT_EQ(WallCell(written), RowOf(preview, m.name)[ids::kNewLastWrite]);
    }
}

TEST_F(WallClockWindow, AReferenceOnASummerFileStartsFromItsWallTimeAndKeepsTheOneTyped) {
    const int row = window_.ViewRow(L"A.WAV");
    ASSERT_GE(row, 0);
    const LocalTime real{2026, 7, 15, 15, 30, 0};
    std::wstring initial;
    ASSERT_TRUE(window_.SetReference(row, real, &initial));
    EXPECT_EQ(initial, PickerText(kMade[0].old));
    const std::vector<Row> preview = window_.Rows();
    EXPECT_EQ(RowOf(preview, L"A.WAV")[ids::kNewLastWrite], PickerText(real));

    window_.Run(ids::kApplyButton);
    const std::int64_t written = test_support::ReadTimes(root_ / L"A.WAV")->lastWrite;
    EXPECT_EQ(written, Wall(real)) << test_support::WallStamp(written);
    // The files after it take the same change of wall time: B.WAV's 2026-01-15 14:00 + 1.5 h.
    EXPECT_EQ(test_support::ReadTimes(root_ / L"B.WAV")->lastWrite, Wall({2026, 1, 15, 15, 30, 0}));
    EXPECT_EQ(WallCell(written), RowOf(preview, L"A.WAV")[ids::kNewLastWrite]);
}

} // namespace
} // namespace tollex::batch_window_test
