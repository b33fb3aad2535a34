// A window's controls made from its table, each where its layout puts it, and their windows
// kept by control ID.
#pragma once

#include "win32/child_controls.h"
#include "retimer/ui/model/control_rect.h"

#include <windows.h>

#include <span>

namespace tollex::retimer::ui {

// A layout's rectangle as the system takes it.
inline RECT ToRect(const ControlRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// A control's window by its ID, as it was made; null for an ID that is not the window's.
template <int First, int End> HWND HandleOf(const ByControl<HWND, First, End>& controls, int id) {
    return controls.Find(id);
}

// Makes every control of `rows` (a row for each ID from First on, in the order of the IDs, which
// the window's table checks with win::RowsInIdOrder) in `window`, in the rectangle `layout`
// gives it. False when one could not be made.
template <int First, int End>
bool MakeControls(HWND window, std::span<const win::ChildControl> rows,
                  const ByControl<ControlRect, First, End>& layout, ByControl<HWND, First, End>& made) {
    return win::MakeChildControls(
        window, rows, [&](int id) { return ToRect(layout[id]); }, std::span<HWND>(made.values));
}

} // namespace tollex::retimer::ui
