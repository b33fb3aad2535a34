// The shell's open dialog, for recordings or a folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::retimer::window {

// Several recordings, or one folder; none when the user cancels. COM must be initialised on
// the calling thread.
std::vector<std::wstring> AskForPaths(HWND owner, bool folder);

} // namespace tollex::retimer::window
