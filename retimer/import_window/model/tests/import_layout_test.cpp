// The import window's layout over client sizes and DPIs: every control inside the client area,
// the clock's fields inside their group and clear of each other and of the options, the list
// with room for rows.
#include "retimer/import_window/model/import_layout.h"
#include "retimer/ui/model/tests/rect_checks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace tollex::retimer::import_window {
namespace {

using ui::Scaled;

using ui::testing::Describe;
using ui::testing::Inside;
using ui::testing::Overlap;

TEST(ImportLayout, EveryControlFitsAndNothingOverlaps) {
    struct Case {
        const char* name;
        int width, height; // client area
        unsigned dpi;
        bool below; // the two options below the clock's group
    } cases[] = {
        {"smallest at 96 dpi", kMinimumWidth, kMinimumHeight, 96, false},
        {"default at 96 dpi", kDefaultWidth, kDefaultHeight, 96, false},
        {"smallest at 120 dpi", Scaled(kMinimumWidth, 120), Scaled(kMinimumHeight, 120), 120, false},
        {"smallest at 144 dpi", Scaled(kMinimumWidth, 144), Scaled(kMinimumHeight, 144), 144, false},
        {"smallest at 192 dpi", Scaled(kMinimumWidth, 192), Scaled(kMinimumHeight, 192), 192, false},
        // A 1280 x 720 laptop at 150 %: the work area less the frame and the taskbar.
        {"1280 x 720 laptop at 144 dpi", 1264, 610, 144, true},
        {"1920 x 1080 at 192 dpi", 1904, 950, 192, false},
    };
    for (const bool line : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (line ? ", with the clock's line" : ""));
            const ImportRects rects = LayOutImport(c.width, c.height, c.dpi, line, line);
            const ControlRect client{0, 0, c.width, c.height};
            for (int id = kFromLabel; id < kControlEnd; ++id) {
                if (!line && (id == kClockLine || id == kClockDismissButton))
                    continue; // no room without it
                ControlRect r = RectOf(rects, id);
                if (id == kDriveCombo) // its rectangle includes the drop-down list
                    r.bottom = r.top + Scaled(26, c.dpi);
                EXPECT_GT(r.Width(), 0) << Describe(id, r);
                EXPECT_GT(r.Height(), 0) << Describe(id, r);
                EXPECT_TRUE(Inside(r, client)) << Describe(id, r);
            }
            const ControlRect& how = RectOf(rects, kHowGroup);
            std::vector<int> inGroup;
            for (int id = kNoCorrectionRadio; id <= kRecorderPicker; ++id) {
                EXPECT_TRUE(Inside(RectOf(rects, id), how)) << Describe(id, RectOf(rects, id));
                inGroup.push_back(id);
            }
            // Each row of the window: nothing of one row runs into another control.
            const std::vector<std::vector<int>> rows = {
                {kFromLabel, kDriveCombo, kBrowseSourceButton},
                {kToLabel, kFolderEdit, kBrowseFolderButton},
                {kDayFoldersCheck, kKeepNameRadio, kDatedNameRadio, kExampleLabel},
                {kHowGroup, kStartFromLengthCheck, kRemoveCheck, kClockLine, kClockDismissButton, kFileList},
                {kFileList, kSummaryLabel, kImportButton},
                {kFileList, kProgressBar, kCurrentFileLabel, kCancelButton},
            };
            std::vector<std::vector<int>> groups = rows;
            groups.push_back(inGroup);
            groups[2].push_back(kHowGroup);
            for (const std::vector<int>& ids : groups)
                for (std::size_t i = 0; i < ids.size(); ++i)
                    for (std::size_t j = i + 1; j < ids.size(); ++j) {
                        ControlRect a = RectOf(rects, ids[i]), b = RectOf(rects, ids[j]);
                        if (ids[i] == kDriveCombo)
                            a.bottom = a.top + Scaled(26, c.dpi);
                        EXPECT_FALSE(Overlap(a, b)) << Describe(ids[i], a) << " and " << Describe(ids[j], b);
                    }
            EXPECT_EQ(RectOf(rects, kRemoveCheck).top > how.bottom, c.below);
            // The list keeps room for rows; the line takes some of it on the smallest screens.
            EXPECT_GE(RectOf(rects, kFileList).Height(), Scaled(line ? 60 : 100, c.dpi));
        }
}

} // namespace
} // namespace tollex::retimer::import_window
