// The shell's item dialog (IFileOpenDialog: open files, pick a folder) of a program under
// test, answered as a user answers it: a folder typed into its file-name box and opened, then
// the names typed there ("a.wav" "b.wav" for several) and the open button pressed. UTF-16,
// for the Unicode programs; the ANSI open dialog is file_dialog.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::driver {

// The file-name box: the edit inside the ComboBoxEx32 with ID 0x47C, or an edit with ID 0x480
// (Wine's dialog); null when `dialog` has neither.
HWND ItemDialogNameBox(HWND dialog);
// The names the dialog's view lists now (files that pass its filter, and folders).
std::vector<std::wstring> ItemDialogNames(HWND dialog);
// Types `text` into the name box and presses the dialog's open button (posted). False when the
// box is missing or does not take the text.
bool EnterInItemDialog(HWND dialog, const std::wstring& text);
// Opens `folder` in the dialog; true once its view lists `knownName` (something in it that
// passes the filter), so that names typed next are taken in that folder.
bool OpenFolderInItemDialog(HWND dialog, const std::wstring& folder, const std::wstring& knownName,
                            DWORD timeout = 10000);
// Enters `names` and waits until the dialog is gone. False when it stays (e.g. it shows an
// error of its own).
bool ChooseInItemDialog(HWND dialog, const std::wstring& names, DWORD timeout = 10000);

} // namespace tollex::driver
