// A control's rectangle in a window's layout, and the layouts' scaling from 96 dpi; no
// <windows.h>, so that the layouts are tested natively over sizes and DPIs.
#pragma once

namespace tollex::retimer::ui {

struct ControlRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// `pixels` at 96 dpi, at `dpi` (rounded as MulDiv rounds).
int Scaled(int pixels, unsigned dpi);

} // namespace tollex::retimer::ui
