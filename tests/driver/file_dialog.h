// The system's file-open dialog (GetOpenFileName, explorer style) of a program under test,
// answered as a user answers it: a name typed into its file-name box, then its open button.
#pragma once

#include <windows.h>

#include <string>

namespace tollex::driver {

// The file-name box of an open dialog: the edit inside the ComboBoxEx32 with ID 0x47C (or the
// combo box itself when it has no edit); null when `dialog` has none.
HWND FileNameBox(HWND dialog);
// Puts `name` (a bare name or a full path, GBK) into the file-name box, presses the open
// button (IDOK) and waits until the dialog is gone. False when the box is missing, does not
// take the text, or the dialog stays (e.g. it shows an error of its own).
bool ChooseInOpenDialog(HWND dialog, const std::string& name, DWORD timeout = 10000);

} // namespace tollex::driver
