/*
 * Works out a rectangle for each control from the client size, the DPI and whether the clock line
 * is shown, keeping no state between calls. The tool row is fixed to the top and the action row to
 * the bottom; the correction panel is stacked up from the action row, and the file list gets the
 * height left between. Whether the panel's two groups fit side by side therefore has to be settled
 * before any vertical position below the tool row.
 */
#include "retimer/batch_window/model/layout.h"

#include "retimer/ui/model/panel_layout.h"

#include <algorithm>

namespace tollex::retimer::batch_window {

ControlRects LayOut(int w, int h, unsigned dpi, bool clockLine) {
    ControlRects rects{};
    const auto S = [dpi](int pixels) { return ui::Scaled(pixels, dpi); };
    const int m = S(10), gap = S(6), bh = S(26);
    // A negative width or height becomes zero, so a client area too small for its contents gives
    // empty rectangles at the right corner, never inverted ones.
    auto place = [&](int id, int x, int y, int cx, int cy) {
        RectOf(rects, id) = ui::ControlRect{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    };
    int x = m;
    place(kAddFilesButton, x, m, S(104), bh);
    x += S(104) + gap;
    place(kAddFolderButton, x, m, S(104), bh);
    x += S(104) + gap;
    place(kSubfoldersCheck, x, m, S(116), bh);
    x += S(116) + gap;
    place(kRemoveButton, x, m, S(72), bh);
    x += S(72) + gap;
    place(kClearButton, x, m, S(72), bh);
    // These two are placed from the right edge: at 960 wide and 96 dpi they start at 644, clear of
    // the left buttons, which end at 502.
    place(kSendToButton, w - m - S(170), m, S(170), bh);
    place(kImportButton, w - m - S(170) - gap - S(130), m, S(130), bh);

    // The shift's row: its option, the sign, then four fields of an edit, its arrows and its unit.
    const int gx = S(12), optionWidth = S(166);
    const int shiftRowWidth = gx + ui::ShiftRowWidth(optionWidth, dpi);
    const int whichWidth = S(300);
    // The seconds' unit is wider than its words: 6 px more to the group's frame is room enough.
    const bool sideBySide = w - 2 * m - gap - whichWidth >= shiftRowWidth + S(6);

    // Worked upwards: at 960 x 540 and 96 dpi, side by side, the bottom row is at 504 and the
    // panel at 372, so the list runs from 42 to 366.
    const int bottomRow = h - m - bh;
    const int howHeight = S(126);
    const int whichHeight = sideBySide ? howHeight : S(64);
    const int panelHeight = sideBySide ? howHeight : howHeight + gap + whichHeight;
    const int panelTop = bottomRow - gap - panelHeight;
    int listTop = m + bh + gap;
    if (clockLine) {
        // Two lines of text (a finding of several stretches is long) where the list keeps room
        // for rows, else one.
        const int lineHeight = panelTop - gap - (listTop + S(34) + gap) >= S(100) ? S(34) : bh;
        place(kClockLine, m, listTop, w - 2 * m, lineHeight);
        listTop += lineHeight + gap;
    }
    place(kFileList, m, listTop, w - 2 * m, panelTop - gap - listTop);

    const int howWidth = sideBySide ? w - 2 * m - gap - whichWidth : w - 2 * m;
    place(kHowGroup, m, panelTop, howWidth, howHeight);
    const int left = m + gx, row1 = panelTop + S(22), rowStep = S(33), fh = S(24);
    // The option width must be the one measured for the side-by-side test, or the row could
    // outgrow its group.
    ui::PutAll(rects, ui::LayOutShiftRow(kPanelIds, left, row1, optionWidth, dpi).controls);
    const int howRight = m + howWidth - S(10);
    place(kReferenceRadio, left, row1 + rowStep, optionWidth, fh);
    place(kReferenceHint, left + optionWidth, row1 + rowStep, howRight - left - optionWidth, fh);
    ui::PutAll(rects, ui::LayOutRecorderRow(kPanelIds, left, row1 + 2 * rowStep, optionWidth, dpi));
    place(kRecorderHint, left + optionWidth + S(240), row1 + 2 * rowStep, howRight - (left + optionWidth + S(240)), fh);

    if (sideBySide) {
        const int wx = m + howWidth + gap;
        place(kWhichGroup, wx, panelTop, whichWidth, whichHeight);
        place(kCreationCheck, wx + S(12), row1, S(90), fh);
        place(kLastWriteCheck, wx + S(104), row1, S(90), fh);
        place(kLastAccessCheck, wx + S(196), row1, S(90), fh);
        place(kStartFromLengthCheck, wx + S(12), row1 + rowStep, whichWidth - S(24), S(44));
    } else {
        // Below: the three times and the length rule on one row.
        const int wy = panelTop + howHeight + gap, wrow = wy + S(24);
        place(kWhichGroup, m, wy, w - 2 * m, whichHeight);
        place(kCreationCheck, m + S(12), wrow, S(90), fh);
        place(kLastWriteCheck, m + S(104), wrow, S(90), fh);
        place(kLastAccessCheck, m + S(196), wrow, S(90), fh);
        // Starting 10 higher centres this 44-high box on the 24-high checks beside it.
        place(kStartFromLengthCheck, m + S(292), wrow - S(10), w - 2 * m - S(304), S(44));
    }

    const int applyWidth = S(112), undoWidth = S(120), runsWidth = S(250);
    place(kApplyButton, w - m - applyWidth, bottomRow, applyWidth, bh);
    place(kUndoButton, w - m - applyWidth - gap - undoWidth, bottomRow, undoWidth, bh);
    const int runsX = w - m - applyWidth - gap - undoWidth - gap - runsWidth;
    place(kRunsCombo, runsX, bottomRow + S(1), runsWidth, S(240));
    place(kSummaryLabel, m, bottomRow, runsX - gap - m, bh);
    const int cancelWidth = S(96);
    // From here on the controls overlap the summary, runs list, undo and apply placed above, so
    // the two sets cannot be shown together.
    place(kProgressBar, m, bottomRow + S(3), S(240), bh - S(6));
    place(kCurrentFileLabel, m + S(240) + gap, bottomRow, w - 2 * m - S(240) - 2 * gap - cancelWidth, bh);
    place(kCancelButton, w - m - cancelWidth, bottomRow, cancelWidth, bh);
    return rects;
}

} // namespace tollex::retimer::batch_window
