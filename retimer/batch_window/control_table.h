// The batch window's controls as data, a row each in tab order (which the control IDs
// follow), and the fields' ranges and starting states set once they are made.
#pragma once

#include "win32/child_controls.h"
#include "retimer/ui/correction_panel.h"
#include "retimer/batch_window/model/layout.h"

#include <windows.h>

#include <array>
#include <span>

namespace tollex::retimer::batch_window {

std::span<const win::ChildControl> ControlTable();

// The shift's number fields.
std::span<const ui::NumberField> NumberFields();
// The correction panel's controls.
ui::PanelIds BatchPanelIds();

// The controls' windows by ID, as they were made.
using ControlHandles = std::array<HWND, kControlEnd - kAddFilesButton>;
inline HWND HandleOf(const ControlHandles& controls, int id) {
    return id >= kAddFilesButton && id < kControlEnd ? controls[static_cast<std::size_t>(id - kAddFilesButton)]
                                                     : nullptr;
}

// A layout's rectangle as the system takes it.
inline RECT ToRect(const ui::ControlRect& r) { return {r.left, r.top, r.right, r.bottom}; }

// Makes every control of the table in `window`, in the rectangle `layout` gives it. False
// when one could not be made.
bool MakeControls(HWND window, const ControlRects& layout, ControlHandles& made);

} // namespace tollex::retimer::batch_window
