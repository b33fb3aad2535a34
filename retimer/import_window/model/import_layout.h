// Where the import window's controls go: rectangle arithmetic at 96 dpi scaled to the window's
// DPI; no <windows.h>, so that it is tested natively over sizes and DPIs.
#pragma once

#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/ui/model/control_rect.h"

#include <array>

namespace tollex::retimer::import_window {

using ui::ControlRect;
using ImportRects = ui::ByControl<ControlRect, kFromLabel, kControlEnd>;

// The default and the smallest client size, at 96 dpi.
inline constexpr int kDefaultWidth = 960, kDefaultHeight = 640;
inline constexpr int kMinimumWidth = 880, kMinimumHeight = 520;

// Each control's place in a client area of `width` x `height` at `dpi`: the source and the
// folder on top, the naming row, the clock's group with the two options beside it (below it on
// a screen too narrow for the smallest size at its DPI), the list,
// and the bottom row (the summary and "开始导入", or a run's progress in their place). The drive
// list's rectangle includes its drop-down.
// `clockLine`: the clock check's line above the list, which moves down for it, with "时间没错"
// at its end when `dismiss`.
ImportRects LayOutImport(int width, int height, unsigned dpi, bool clockLine = false, bool dismiss = false);

} // namespace tollex::retimer::import_window
