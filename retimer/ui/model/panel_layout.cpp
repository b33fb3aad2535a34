/*
 * Places each row by walking x from left to right in pixels already scaled. Each distance is
 * rounded by itself, so a sum can differ slightly from a scaled total; ShiftRowWidth therefore
 * lays the row out and reads where it ends.
 */
#include "retimer/ui/model/panel_layout.h"

namespace tollex::retimer::ui {

namespace {

Placed At(int id, int x, int y, int cx, int cy) { return {id, ControlRect{x, y, x + cx, y + cy}}; }

} // namespace

ShiftRow LayOutShiftRow(const PanelIds& ids, int left, int top, int optionWidth, unsigned dpi) {
    const auto S = [dpi](int pixels) { return Scaled(pixels, dpi); };
    const int fh = S(24);
    ShiftRow row;
    std::size_t n = 0;
    row.controls[n++] = At(ids.shift, left, top, optionWidth, fh);
    int x = left + optionWidth;
    row.controls[n++] = At(ids.later, x, top, S(50), fh);
    row.controls[n++] = At(ids.earlier, x + S(50), top, S(50), fh);
    x += S(100) + S(6);
    // "days" is the widest unit (English): its field is wider, and so is its unit, which leaves
    // the same gap before the next field as the others do.
    for (std::size_t i = 0; i < ids.fields.size(); ++i) {
        const bool days = i == 0;
        const int editWidth = days ? S(64) : S(36), unitWidth = days ? S(26) : S(18);
        row.controls[n++] = At(ids.fields[i].edit, x, top, editWidth, fh);
        row.controls[n++] = At(ids.fields[i].spin, x + editWidth, top, S(16), fh);
        row.controls[n++] = At(ids.fields[i].unit, x + editWidth + S(18), top, unitWidth, fh);
        row.right = x + editWidth + S(18) + unitWidth;
        // At 96 dpi the days field spans 64 + 18 + 26 = 108 and the step is 112; the others span
        // 72 and step 76.
        x += editWidth + S(40) + unitWidth - S(18);
    }
    return row;
}

// The IDs do not affect the geometry, so empty ones do. From left 0 the right edge is the width:
// 608 for an option of 166 at 96 dpi.
int ShiftRowWidth(int optionWidth, unsigned dpi) { return LayOutShiftRow(PanelIds{}, 0, 0, optionWidth, dpi).right; }

std::array<Placed, 2> LayOutRecorderRow(const PanelIds& ids, int left, int top, int optionWidth, unsigned dpi) {
    const int fh = Scaled(24, dpi);
    return {At(ids.recorder, left, top, optionWidth, fh),
            At(ids.picker, left + optionWidth, top, Scaled(230, dpi), fh)};
}

} // namespace tollex::retimer::ui
