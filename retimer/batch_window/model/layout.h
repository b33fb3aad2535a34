// Where the batch window's controls go: plain rectangle arithmetic at 96 dpi, scaled to the
// window's DPI; no <windows.h>, so that it is tested natively over sizes and DPIs.
#pragma once

#include "retimer/batch_window/model/control_ids.h"
#include "retimer/ui/model/control_rect.h"

#include <array>

namespace tollex::retimer::batch_window {

using ui::ControlRect;
using ui::Scaled;

using ControlRects = ui::ByControl<ui::ControlRect, kAddFilesButton, kControlEnd>;

// The smallest client size the window is given (less where the screen is smaller), at 96 dpi.
inline constexpr int kMinimumWidth = 960, kMinimumHeight = 540;

// Each control's place in a client area of `width` x `height` at `dpi`. The correction panel
// has its two groups side by side; where the first is too narrow for the shift's fields (a
// small screen at a high DPI) the second goes below it. The runs list's rectangle includes
// its drop-down. `clockLine`: the clock check's line above the list, which moves down for it
// (without it the line has no room).
ControlRects LayOut(int width, int height, unsigned dpi, bool clockLine = false);

} // namespace tollex::retimer::batch_window
