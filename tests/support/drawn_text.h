// What a window of this process has drawn, read back from its screen: the darkest pixel of a
// rectangle, which for a control's text is the colour the text is drawn in (smoothed strokes
// are lighter than it).
#pragma once

#include <windows.h>

namespace tollex::test_support {

// Draws `window` and its children now, then the darkest pixel of `area` (client coordinates;
// the whole client area when null), by the sum of its channels.
COLORREF DarkestPixel(HWND window, const RECT* area = nullptr);

} // namespace tollex::test_support
