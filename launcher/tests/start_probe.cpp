// Stands in for a program that the launcher starts: appends what it was given (its command
// line, the show state in its start-up information, its current folder) as one line to
// "<its own path>.log", then ends. While an event named TollexStartProbeHold exists and is not
// set, it waits for it first (at most 20 s), so that a test can see it still running.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char self[MAX_PATH * 2] = {};
    GetModuleFileNameA(nullptr, self, sizeof self);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    GetStartupInfoA(&si);
    char folder[MAX_PATH * 2] = {};
    GetCurrentDirectoryA(sizeof folder, folder);
    const std::string log = std::string(self) + ".log";
    if (FILE* f = std::fopen(log.c_str(), "ab")) {
        std::fprintf(f, "%s|%lu|%u|%s\n", GetCommandLineA(),
                     static_cast<unsigned long>(si.dwFlags & STARTF_USESHOWWINDOW),
                     static_cast<unsigned>(si.wShowWindow), folder);
        std::fclose(f);
    }
    if (HANDLE hold = OpenEventA(SYNCHRONIZE, FALSE, "TollexStartProbeHold")) {
        WaitForSingleObject(hold, 20000);
        CloseHandle(hold);
    }
    return 0;
}
