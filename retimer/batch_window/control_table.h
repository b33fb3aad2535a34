// The batch window's controls as data, a row each in tab order (which the control IDs
// follow), the correction panel's spliced in from the kit.
#pragma once

#include "win32/child_controls.h"
#include "retimer/ui/make_controls.h"
#include "retimer/batch_window/model/layout.h"

#include <windows.h>

#include <span>

namespace tollex::retimer::batch_window {

std::span<const win::ChildControl> ControlTable();

// The controls' windows by ID, as they were made (ui::MakeControls).
using ControlHandles = ui::ByControl<HWND, kAddFilesButton, kControlEnd>;

} // namespace tollex::retimer::batch_window
