// The import window's controls as data, a row each in tab order (which the control IDs follow),
// the correction panel's spliced in from the kit.
#pragma once

#include "win32/child_controls.h"
#include "retimer/ui/make_controls.h"
#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/import_window/model/import_layout.h"

#include <windows.h>

#include <span>

namespace tollex::retimer::import_window {

std::span<const win::ChildControl> ImportControlTable();

// The controls' windows by ID, as they were made (ui::MakeControls).
using ImportControlHandles = ui::ByControl<HWND, kFromLabel, kControlEnd>;

} // namespace tollex::retimer::import_window
