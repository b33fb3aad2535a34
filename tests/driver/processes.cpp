#include "tests/driver/processes.h"

#include "tests/driver/driver.h"
#include "win32/unique_handle.h"

#include <tlhelp32.h>

#include <algorithm>

namespace tollex::driver {

std::vector<DWORD> ChildProcesses(DWORD parentId, const std::string& exeName) {
    std::vector<DWORD> ids;
    win::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot)
        return ids;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL ok = Process32First(snapshot.get(), &entry); ok;
         ok = Process32Next(snapshot.get(), &entry))
        if (entry.th32ParentProcessID == parentId &&
            (exeName.empty() || lstrcmpiA(entry.szExeFile, exeName.c_str()) == 0))
            ids.push_back(entry.th32ProcessID);
    return ids;
}

DWORD WaitForNewChildProcess(DWORD parentId, const std::string& exeName,
                             const std::vector<DWORD>& known, DWORD timeout) {
    DWORD found = 0;
    WaitFor(
        [&] {
            for (DWORD id : ChildProcesses(parentId, exeName))
                if (std::find(known.begin(), known.end(), id) == known.end()) {
                    found = id;
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

} // namespace tollex::driver
