// The import window's controls as data, a row each in tab order (which the control IDs follow).
#pragma once

#include "win32/child_controls.h"
#include "retimer/batch_window/control_table.h"
#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/import_window/model/import_layout.h"

#include <windows.h>

#include <array>
#include <span>

namespace tollex::retimer::import_window {

std::span<const win::ChildControl> ImportControlTable();

// The shift's number fields, as the batch window's.
std::span<const ui::NumberField> ImportNumberFields();

// The controls' windows by ID, as they were made.
using ImportControlHandles = std::array<HWND, kControlEnd - kFromLabel>;
inline HWND HandleOf(const ImportControlHandles& controls, int id) {
    return id >= kFromLabel && id < kControlEnd ? controls[static_cast<std::size_t>(id - kFromLabel)] : nullptr;
}

// Makes every control of the table in `window`, in the rectangle `layout` gives it. False
// when one could not be made.
bool MakeImportControls(HWND window, const ImportRects& layout, ImportControlHandles& made);

} // namespace tollex::retimer::import_window
