/*
 * Finds retimer.exe from the running test's own path: three cuts take off the file name and two
 * folders.
 */
#include "retimer/batch_window/tests/retimer_exe.h"

#include <windows.h>

namespace tollex::retimer::batch_window {

std::wstring RetimerExe() {
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    for (int up = 0; up < 3; ++up)
        path.resize(path.find_last_of(L'\\'));
    return path + L"\\retimer.exe";
}

} // namespace tollex::retimer::batch_window
