// Starts a program several times and measures, for each start, the time until its first
// visible top-level window and the process's peak working set once it has drawn it.
// Usage: startup_probe <program> <runs>   Prints: median_ms min_ms peak_kib
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD processId;
    bool found;
};

BOOL CALLBACK FindVisible(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid == s->processId && IsWindowVisible(hwnd)) {
        s->found = true;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe <program> <runs>\n");
        return 2;
    }
    const std::string commandLine = std::string("\"") + argv[1] + "\"";
    const int runs = std::max(1, std::atoi(argv[2]));
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    SIZE_T peak = 0;
    for (int run = 0; run < runs; ++run) {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        std::string cl = commandLine;
        LARGE_INTEGER start, now;
        QueryPerformanceCounter(&start);
        if (!CreateProcessA(nullptr, cl.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                            &pi)) {
            std::fprintf(stderr, "cannot start %s: %lu\n", argv[1], GetLastError());
            return 1;
        }
        Search search{pi.dwProcessId, false};
        for (;;) {
            EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
            QueryPerformanceCounter(&now);
            const double ms = 1000.0 * (now.QuadPart - start.QuadPart) / frequency.QuadPart;
            if (search.found) {
                times.push_back(ms);
                break;
            }
            if (ms > 20000) {
                std::fprintf(stderr, "%s showed no window within 20 s\n", argv[1]);
                TerminateProcess(pi.hProcess, 1);
                return 1;
            }
            Sleep(0);
        }
        // Memory is read once the program has drawn its window and waits for input, so that
        // the fonts and controls of its first paint are counted for it and for the floor alike.
        WaitForInputIdle(pi.hProcess, 5000);
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(pi.hProcess, &counters, sizeof counters))
            peak = std::max(peak, counters.PeakWorkingSetSize);
        TerminateProcess(pi.hProcess, 0);
        WaitForSingleObject(pi.hProcess, 5000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f %.1f %lu\n", times[times.size() / 2], times.front(),
                static_cast<unsigned long>(peak / 1024));
    return 0;
}
