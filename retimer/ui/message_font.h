// The font of the retimer's windows: the system's message font at a window's DPI, and that DPI.
#pragma once

#include "win32/unique_handle.h"

#include <windows.h>

namespace tollex::retimer::ui {

// The message font at `dpi`. Unless the system smooths text with ClearType, it is drawn in whole
// pixels: a Chinese system's 12-pixel message face is a Song face made for whole pixels, whose
// one-pixel strokes grey smoothing turns grey, so that every field and cell reads as disabled
// (measured under Wine with a Song face: the darkest pixel of black digits 124 to 174 of 255).
win::UniqueGdiObject MessageFont(UINT dpi);

// A window's DPI; with no window, the system's.
UINT WindowDpi(HWND hwnd);

} // namespace tollex::retimer::ui
