// The batch window's layout over client sizes and DPIs: every control inside the client area,
// the correction panel's fields inside their groups and clear of each other, at the smallest
// size and on a screen smaller than that at its DPI.
#include "retimer/batch_window/model/layout.h"
#include "retimer/ui/model/tests/rect_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::retimer::batch_window {
namespace {

using ui::testing::Describe;
using ui::testing::Inside;
using ui::testing::Overlap;

// The fields that must lie inside kHowGroup and clear of each other. An id missing from both this
// list and kWhichChildren is still held to the client area by the id loop, but its group and
// overlaps go unchecked.
constexpr int kHowChildren[] = {kShiftRadio,     kLaterRadio,    kEarlierRadio,  kDaysEdit,       kDaysSpin,
                                kDaysLabel,      kHoursEdit,     kHoursSpin,     kHoursLabel,     kMinutesEdit,
                                kMinutesSpin,    kMinutesLabel,  kSecondsEdit,   kSecondsSpin,    kSecondsLabel,
                                kReferenceRadio, kReferenceHint, kRecorderRadio, kRecorderPicker, kRecorderHint};
constexpr int kWhichChildren[] = {kCreationCheck, kLastWriteCheck, kLastAccessCheck, kStartFromLengthCheck};

TEST(Layout, EveryControlFitsAndThePanelNeverOverlaps) {
    // In 96-dpi units the stacked cases are about 843, 900 and 792 wide (1264 / 1.5, 1350 / 1.5,
    // 1584 / 2), while 1904 pixels at 192 dpi come to 952 and stay side by side. So 1584 pixels
    // stack at 192 dpi although 1164 at 96 dpi do not.
    struct Case {
        const char* name;
        int width, height; // client area
        unsigned dpi;
        bool stacked; // the times group below the ways group
    } cases[] = {
        {"smallest at 96 dpi", kMinimumWidth, kMinimumHeight, 96, false},
        {"default at 96 dpi", 1164, 661, 96, false},
        {"smallest at 120 dpi", ui::Scaled(kMinimumWidth, 120), ui::Scaled(kMinimumHeight, 120), 120, false},
        {"smallest at 144 dpi", ui::Scaled(kMinimumWidth, 144), ui::Scaled(kMinimumHeight, 144), 144, false},
        {"smallest at 192 dpi", ui::Scaled(kMinimumWidth, 192), ui::Scaled(kMinimumHeight, 192), 192, false},
        // A 1280 x 720 laptop at 150 %: the work area less the frame and the taskbar.
        {"1280 x 720 laptop at 144 dpi", 1264, 610, 144, true},
        {"1366 x 768 at 144 dpi", 1350, 660, 144, true},
        {"1920 x 1080 at 192 dpi", 1904, 950, 192, false},
        {"1600 x 900 at 192 dpi", 1584, 780, 192, true},
    };
    for (const bool line : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (line ? ", with the clock's line" : ""));
            const ControlRects rects = LayOut(c.width, c.height, c.dpi, line);
            const ui::ControlRect client{0, 0, c.width, c.height};
            // The ids are walked as one consecutive range, so a new control placed between
            // kAddFilesButton and kControlEnd is checked here without being listed.
            for (int id = kAddFilesButton; id < kControlEnd; ++id) {
                if (!line && (id == kClockLine))
                    continue; // no room without it
                ui::ControlRect r = RectOf(rects, id);
                // Only the closed box has to fit the client area: 26 units, or 39 pixels at 144
                // dpi. The change is made to a copy, so the layout itself stays as computed.
                if (id == kRunsCombo) // its rectangle includes the drop-down list
                    r.bottom = r.top + ui::Scaled(26, c.dpi);
                EXPECT_GT(r.Width(), 0) << Describe(id, r);
                EXPECT_GT(r.Height(), 0) << Describe(id, r);
                EXPECT_TRUE(Inside(r, client)) << Describe(id, r);
            }
            const ui::ControlRect& how = RectOf(rects, kHowGroup);
            const ui::ControlRect& which = RectOf(rects, kWhichGroup);
            EXPECT_FALSE(Overlap(how, which));
            EXPECT_FALSE(Overlap(RectOf(rects, kFileList), how));
            // This runs without the clock's line too; its rectangle then has no width and must not
            // count as an overlap.
            EXPECT_FALSE(Overlap(RectOf(rects, kFileList), RectOf(rects, kClockLine)));
            EXPECT_FALSE(Overlap(RectOf(rects, kFileList), which));
            // Compared as two booleans, so it fails both ways: a side-by-side case must not put
            // the times group lower, and a stacked one must.
            EXPECT_EQ(which.top > how.top, c.stacked);
            for (int id : kHowChildren)
                EXPECT_TRUE(Inside(RectOf(rects, id), how)) << Describe(id, RectOf(rects, id));
            for (int id : kWhichChildren)
                EXPECT_TRUE(Inside(RectOf(rects, id), which)) << Describe(id, RectOf(rects, id));
            std::vector<int> panel(std::begin(kHowChildren), std::end(kHowChildren));
            panel.insert(panel.end(), std::begin(kWhichChildren), std::end(kWhichChildren));
            // Both groups' fields are in one list, so pairs across the groups are compared as
            // well. Starting j at i + 1 takes each of the 276 pairs of 24 fields once and never a
            // field with itself.
            for (std::size_t i = 0; i < panel.size(); ++i)
                for (std::size_t j = i + 1; j < panel.size(); ++j)
                    EXPECT_FALSE(Overlap(RectOf(rects, panel[i]), RectOf(rects, panel[j])))
                        << Describe(panel[i], RectOf(rects, panel[i])) << " and "
                        << Describe(panel[j], RectOf(rects, panel[j]));
            // The list keeps room for rows; the line takes some of it on the smallest screens.
            EXPECT_GE(RectOf(rects, kFileList).Height(), ui::Scaled(line ? 60 : 100, c.dpi));
        }
}

// Lays out the same smallest client area with and without the clock's line and compares the two,
// so the differences come from the line alone. The order down the window has to be button, line,
// list; edges may touch.
TEST(ClockLineLayout, TheLineMovesTheListDown) {
    for (const unsigned dpi : {96u, 144u}) {
        const int w = Scaled(kMinimumWidth, dpi), h = Scaled(kMinimumHeight, dpi);
        const ControlRects without = LayOut(w, h, dpi), with = LayOut(w, h, dpi, true);
        const ControlRect line = RectOf(with, kClockLine), list = RectOf(with, kFileList);
        EXPECT_EQ(RectOf(without, kClockLine).Width(), 0) << dpi;
        EXPECT_GT(line.Width(), 0) << dpi;
        EXPECT_LE(line.bottom, list.top) << dpi;
        EXPECT_GE(line.top, RectOf(with, kAddFilesButton).bottom) << dpi;
        // The top moves and the bottom does not, so the line's room comes out of the list's height
        // and nothing below the list is pushed down.
        EXPECT_GT(list.top, RectOf(without, kFileList).top) << dpi;
        EXPECT_EQ(list.bottom, RectOf(without, kFileList).bottom) << dpi;
        EXPECT_GT(list.Height(), 0) << dpi;
    }
}

} // namespace
} // namespace tollex::retimer::batch_window
