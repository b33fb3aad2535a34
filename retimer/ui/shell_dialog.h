// The shell's item dialog (IFileOpenDialog over COM) as the add buttons ask with it: several
// recordings, or one folder. The thread's COM must be initialised.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::retimer::ui {

// The chosen files' full paths (recordings by media::RecordingFilter, or all files); none when
// the user cancels or the dialog cannot be shown.
std::vector<std::wstring> AskForFiles(HWND owner);
// The chosen folder's full path, as the one path; none when cancelled.
std::vector<std::wstring> AskForFolder(HWND owner);

} // namespace tollex::retimer::ui
