// Processes that a program under test starts itself (the launcher's tools): found by their
// parent and file name, so a test can take hold of them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::driver {

// Running processes whose parent is `parentId` and whose file name is `exeName` (no folder,
// case ignored; empty: any), in the order the system lists them.
std::vector<DWORD> ChildProcesses(DWORD parentId, const std::string& exeName);
// Waits until `parentId` has a child of that name that is not in `known`; its id, or 0.
DWORD WaitForNewChildProcess(DWORD parentId, const std::string& exeName,
                             const std::vector<DWORD>& known = {}, DWORD timeout = 10000);

} // namespace tollex::driver
