// The row menu of a list whose recordings can be references: "设为参照录音…" and "取消参照",
// sending kSetReferenceCommand and kClearReferenceCommand to its owner.
#pragma once

#include <windows.h>

namespace tollex::retimer::ui {

// The row menu's commands.
enum MenuId : int { kSetReferenceCommand = 401, kClearReferenceCommand };

// The view row a WM_CONTEXTMENU of `list` is for: the row under `screen`, or from the keyboard
// ((-1, -1)) the focused and selected row, with `screen` moved below it; -1 for none.
int RowMenuRow(HWND list, POINT& screen);

// The menu at `screen`; "取消参照" is greyed unless `canClear`.
void ShowReferenceMenu(HWND owner, POINT screen, bool canClear);

} // namespace tollex::retimer::ui
