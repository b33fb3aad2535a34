// Straight lines drawn on a form's background, declared as data in the form's units.
#pragma once

#include "forms/form.h"

#include <windows.h>

#include <span>
#include <string_view>

namespace tollex::forms {

struct LineSpec {
    std::string_view name;
    int index;          // element of the control array `name`
    int x1, y1, x2, y2; // in the form's units, relative to its client area
    COLORREF colour;
    int widthPixels = 1; // solid
};

// Draws the lines so that earlier rows lie on top of later ones (the table is in Z order,
// topmost first).
void DrawLines(HDC dc, const Units& units, std::span<const LineSpec> lines);

} // namespace tollex::forms
