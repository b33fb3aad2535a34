// The import window's layout with the clock check's line: the list moves down for it, and
// "时间没错" stands at its end only where asked.
#include "retimer/import_window/model/import_layout.h"

#include <gtest/gtest.h>

namespace tollex::retimer::import_window {
namespace {

using ui::Scaled;

TEST(ImportClockLineLayout, TheLineMovesTheListDownAndHoldsTheButtonWhenAsked) {
    for (const unsigned dpi : {96u, 144u}) {
        const int w = Scaled(kMinimumWidth, dpi), h = Scaled(kMinimumHeight, dpi);
        const ImportRects without = LayOutImport(w, h, dpi), line = LayOutImport(w, h, dpi, true, false),
                          both = LayOutImport(w, h, dpi, true, true);
        EXPECT_EQ(RectOf(without, kClockLine).Width(), 0) << dpi;
        EXPECT_EQ(RectOf(line, kClockDismissButton).Width(), 0) << dpi;
        EXPECT_GT(RectOf(both, kClockDismissButton).Width(), 0) << dpi;
        // Without the button the line takes the whole width.
        EXPECT_GT(RectOf(line, kClockLine).Width(), RectOf(both, kClockLine).Width()) << dpi;
        EXPECT_LE(RectOf(both, kClockLine).right, RectOf(both, kClockDismissButton).left) << dpi;
        for (const ImportRects* r : {&line, &both}) {
            EXPECT_GE(RectOf(*r, kClockLine).top, RectOf(*r, kHowGroup).bottom) << dpi;
            EXPECT_LE(RectOf(*r, kClockLine).bottom, RectOf(*r, kFileList).top) << dpi;
            EXPECT_GT(RectOf(*r, kFileList).top, RectOf(without, kFileList).top) << dpi;
            EXPECT_EQ(RectOf(*r, kFileList).bottom, RectOf(without, kFileList).bottom) << dpi;
        }
    }
}

} // namespace
} // namespace tollex::retimer::import_window
