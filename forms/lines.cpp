#include "forms/lines.h"

#include "win32/unique_handle.h"

namespace tollex::forms {

void DrawLines(HDC dc, const Units& units, std::span<const LineSpec> lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        win::UniqueGdiObject pen(CreatePen(PS_SOLID, it->widthPixels, it->colour));
        if (!pen)
            continue;
        HGDIOBJ old = SelectObject(dc, pen.get());
        MoveToEx(dc, units.ToPixels(it->x1), units.ToPixels(it->y1), nullptr);
        LineTo(dc, units.ToPixels(it->x2), units.ToPixels(it->y2));
        SelectObject(dc, old);
    }
}

} // namespace tollex::forms
