// Rows of another process's list view chosen by keys, its row menu opened from the keyboard,
// and the date-time pickers of its boxes typed field by field, as a user does.
#pragma once

#include <windows.h>

#include <string>

namespace tollex::driver {

// Focuses and selects the row shown at `viewRow` with the keyboard.
bool SelectListRow(HWND list, int viewRow);

// Opens the row menu of `list` from the keyboard (the menu key's WM_CONTEXTMENU at (-1, -1))
// on its selected row and chooses the item at `index`; `window` is the list's top-level
// window, whose thread runs the menu.
bool ChooseFromRowMenu(HWND list, HWND window, int index);

// Posts WM_CHAR for each digit of `value`, zero-padded to `width`.
void TypeDigits(HWND target, long long value, int width);

struct PickerTime {
    int year, month, day, hour, minute, second;
};
// The text of the suite's date-time pickers for a local date-time: "2026年03月01日 09时30分17秒".
std::wstring PickerText(const PickerTime& local);
// Clicks the picker's first field and types each field's digits, moving on with the right
// arrow key; true when the picker then shows `value`.
bool TypeIntoPicker(HWND picker, const PickerTime& value);

} // namespace tollex::driver
