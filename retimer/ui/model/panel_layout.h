// Where the correction panel's rows go that both windows lay out alike: the shift's row (its
// option, the sign, the four fields) and the recorder's (its option and picker). Rectangle
// arithmetic at 96 dpi scaled to the window's DPI; each window places the rows in its group.
#pragma once

#include "retimer/ui/model/control_rect.h"
#include "retimer/ui/model/panel_ids.h"

#include <array>

namespace tollex::retimer::ui {

// The shift's row with its option at (`left`, `top`), `optionWidth` wide (pixels at the
// window's DPI), then the two options of the sign and the four fields, each an edit with its
// arrows against it and its unit; all as high as a field (24 at 96 dpi).
struct ShiftRow {
    std::array<Placed, 15> controls; // in the panel's tab order
    int right = 0;                   // where the seconds' unit ends
};
ShiftRow LayOutShiftRow(const PanelIds& ids, int left, int top, int optionWidth, unsigned dpi);

// How wide the shift's row is from its option's left edge: a group that holds the row leaves
// it this much.
int ShiftRowWidth(int optionWidth, unsigned dpi);

// The recorder's row: its option at (`left`, `top`), `optionWidth` wide, and its picker after it.
std::array<Placed, 2> LayOutRecorderRow(const PanelIds& ids, int left, int top, int optionWidth, unsigned dpi);

} // namespace tollex::retimer::ui
