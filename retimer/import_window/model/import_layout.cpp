#include "retimer/import_window/model/import_layout.h"

#include "retimer/ui/model/panel_layout.h"

#include <algorithm>

namespace tollex::retimer::import_window {

ImportRects LayOutImport(int w, int h, unsigned dpi, bool clockLine, bool dismiss) {
    ImportRects rects{};
    const auto S = [dpi](int pixels) { return ui::Scaled(pixels, dpi); };
    const int m = S(10), gap = S(6), bh = S(26), fh = S(24);
    auto place = [&](int id, int x, int y, int cx, int cy) {
        RectOf(rects, id) = ControlRect{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    };
    const int labelWidth = S(36), browseWidth = S(88);
    const int fieldLeft = m + labelWidth, fieldRight = w - m - browseWidth - gap;
    int y = m;
    place(kFromLabel, m, y, labelWidth, bh);
    place(kDriveCombo, fieldLeft, y + S(1), fieldRight - fieldLeft, S(200));
    place(kBrowseSourceButton, w - m - browseWidth, y, browseWidth, bh);
    y += bh + gap;
    place(kToLabel, m, y, labelWidth, bh);
    place(kFolderEdit, fieldLeft, y + S(1), fieldRight - fieldLeft, fh);
    place(kBrowseFolderButton, w - m - browseWidth, y, browseWidth, bh);
    y += bh + gap;
    int x = fieldLeft;
    place(kDayFoldersCheck, x, y, S(130), bh);
    x += S(130) + gap;
    place(kKeepNameRadio, x, y, S(140), bh);
    x += S(140) + gap;
    place(kDatedNameRadio, x, y, S(170), bh);
    x += S(170) + gap;
    place(kExampleLabel, x, y, w - m - x, bh);
    y += bh + gap;

    // The clock's group: no correction, and beside it references with their hint; a shift with
    // its sign and four fields; the recorder's time. The two options stand beside it, or below it where the window is too narrow for both.
    const int left = m + S(12), optionWidth = S(150), rowStep = S(31);
    const int shiftRowWidth = S(12) + ui::ShiftRowWidth(optionWidth, dpi) + S(10);
    // As wide as its check boxes' words need (English), leaving the group the room of the
    // references' hint.
    const int optionsWidth = S(210);
    const bool beside = w - 2 * m - gap - optionsWidth >= shiftRowWidth;
    const int groupWidth = beside ? w - 2 * m - gap - optionsWidth : w - 2 * m;
    const int groupHeight = S(22) + 3 * rowStep + S(4);
    place(kHowGroup, m, y, groupWidth, groupHeight);
    const int row1 = y + S(20);
    place(kNoCorrectionRadio, left, row1, S(100), fh);
    place(kReferenceRadio, left + S(100), row1, S(110), fh);
    place(kReferenceHint, left + S(210), row1, m + groupWidth - S(8) - left - S(210), fh);
    const int row2 = row1 + rowStep;
    ui::PutAll(rects, ui::LayOutShiftRow(kPanelIds, left, row2, optionWidth, dpi).controls);
    const int row3 = row2 + rowStep;
    // "按录音笔当前显示的时间" is wider than the other options.
    const int recorderWidth = S(164);
    ui::PutAll(rects, ui::LayOutRecorderRow(kPanelIds, left, row3, recorderWidth, dpi));
    if (beside) {
        const int ox = m + groupWidth + gap + S(8);
        // On two lines, broken before its bracket: as wide as the box and eleven characters.
        place(kStartFromLengthCheck, ox, row1, S(156), S(44));
        place(kRemoveCheck, ox, row3, optionsWidth - S(8), fh);
        y += groupHeight + gap;
    } else {
        y += groupHeight + gap;
        place(kStartFromLengthCheck, m + S(12), y, S(330), bh);
        place(kRemoveCheck, m + S(12) + S(330) + gap, y, S(200), bh);
        y += bh + gap;
    }

    const int bottomRow = h - m - bh;
    if (clockLine) {
        const int dismissWidth = dismiss ? S(96) : 0;
        // Two lines of text (a finding of several stretches is long) where the list keeps room
        // for rows, else one.
        const int lineHeight = bottomRow - gap - (y + S(34) + gap) >= S(100) ? S(34) : bh;
        place(kClockLine, m, y, w - 2 * m - (dismiss ? dismissWidth + gap : 0), lineHeight);
        if (dismiss)
            place(kClockDismissButton, w - m - dismissWidth, y + (lineHeight - bh) / 2, dismissWidth, bh);
        y += lineHeight + gap;
    }
    place(kFileList, m, y, w - 2 * m, bottomRow - gap - y);
    const int importWidth = S(112);
    place(kImportButton, w - m - importWidth, bottomRow, importWidth, bh);
    place(kSummaryLabel, m, bottomRow, w - 2 * m - importWidth - gap, bh);
    const int cancelWidth = S(96);
    place(kProgressBar, m, bottomRow + S(3), S(240), bh - S(6));
    place(kCurrentFileLabel, m + S(240) + gap, bottomRow, w - 2 * m - S(240) - 2 * gap - cancelWidth, bh);
    place(kCancelButton, w - m - cancelWidth, bottomRow, cancelWidth, bh);
    return rects;
}

} // namespace tollex::retimer::import_window
