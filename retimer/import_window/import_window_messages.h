// What the parts of the import window share: the messages its workers post to it, and the
// clock setter it offers to start.
#pragma once

#include "retimer/ui/window_support.h"

#include <windows.h>

namespace tollex::retimer::import_window {

inline constexpr wchar_t kClockSetter[] = L"tickora.exe";
using ui::kRunDone;
using ui::kRunProgress;
// The plan worker's plan is done.
inline constexpr UINT kPlanDone = WM_APP + 40;
// The count worker's drive list is counted.
inline constexpr UINT kDrivesCounted = WM_APP + 41;
// The plan worker has listed the recordings (ImportWindow::listed_), its plan still being made.
inline constexpr UINT kPlanListed = WM_APP + 42;

} // namespace tollex::retimer::import_window
