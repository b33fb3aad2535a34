// For the screenshot script: finds the launcher's window (or opens its About box with the
// menu) and prints the window's rectangle on the screen as "left top width height".
#include "tests/driver/driver.h"
#include "launcher/tests/menu_keys.h"

#include <cstdio>
#include <cstring>

using namespace tollex;

int main(int argc, char** argv) {
    const bool about = argc > 1 && std::strcmp(argv[1], "about") == 0;
    HWND main = nullptr;
    driver::WaitFor(
        [&] { return (main = FindWindowA("FTollex", nullptr)) && IsWindowVisible(main); });
    if (!main)
        return 1;
    HWND target = main;
    if (about) {
        launcher::testing::ChooseMenuItem(main, 1, 0);
        target = nullptr;
        driver::WaitFor(
            [&] { return (target = FindWindowA("frmAbout", nullptr)) && IsWindowVisible(target); });
        if (!target)
            return 2;
    }
    // Let both windows finish painting: the thread is idle once every message is handled.
    DWORD pid = driver::ProcessOf(target);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (process) {
        WaitForInputIdle(process, 5000);
        CloseHandle(process);
    }
    RECT r;
    GetWindowRect(target, &r);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}
