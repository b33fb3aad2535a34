// Starts a program several times and measures, for each start, the time from CreateProcess
// until its first window is on screen (visible, with a non-empty rectangle) and until start-up
// is over (that window's thread answers a sent message) and until it has drawn its window and
// waits for input with nothing pending (WaitForInputIdle), and the process's peak working set
// once it waits for input. With a row count (and the program's arguments after it), start-up is
// over only once the window's list view holds that many rows and its thread answers: the
// start of a window that lists the files it was given; then also until that window is drawn
// (nothing of it left to paint), since the rows come in after it is first shown.
// Usage: startup_probe <program> <runs> [rows [arguments...]]
// Prints the medians: ready_ms visible_ms idle_ms peak_kib, and with a row count drawn_ms
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD processId;
    HWND found;
};

// Finds the process's window on screen; a visible one of no size (a taskbar entry's) is not.
BOOL CALLBACK FindOnScreen(HWND hwnd, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    RECT r;
    if (pid == s->processId && IsWindowVisible(hwnd) && GetWindowRect(hwnd, &r) &&
        !IsRectEmpty(&r)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindListView(HWND hwnd, LPARAM lp) {
    char name[32] = "";
    GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpA(name, "SysListView32") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lp) = hwnd;
    return FALSE;
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to,
                    const LARGE_INTEGER& frequency) {
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Waits (bounded) until the window's list view holds at least `rows` rows; every question is a
// sent message, so the window's thread has taken messages since.
bool WaitForRows(HWND window, long rows, const LARGE_INTEGER& start,
                 const LARGE_INTEGER& frequency) {
    for (LARGE_INTEGER now;;) {
        HWND list = nullptr;
        EnumChildWindows(window, FindListView, reinterpret_cast<LPARAM>(&list));
        DWORD_PTR count = 0;
        if (list && SendMessageTimeoutA(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, 20000, &count) &&
            static_cast<long>(count) >= rows)
            return true;
        QueryPerformanceCounter(&now);
        if (Milliseconds(start, now, frequency) > 60000)
            return false;
        Sleep(0);
    }
}

BOOL CALLBACK FindUnpainted(HWND child, LPARAM lp) {
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lp) = true;
        return FALSE;
    }
    return TRUE;
}

// Nothing of `window` is left to paint: neither it nor a visible child has an update region.
bool NothingToPaint(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE))
        return false;
    bool pending = false;
    EnumChildWindows(window, FindUnpainted, reinterpret_cast<LPARAM>(&pending));
    return !pending;
}

// Waits (bounded) until the window is drawn: nothing left to paint, and still nothing once its
// thread has answered a sent message (so no paint was just about to start).
bool WaitForDrawn(HWND window, const LARGE_INTEGER& start, const LARGE_INTEGER& frequency) {
    for (LARGE_INTEGER now;;) {
        DWORD_PTR answer = 0;
        if (NothingToPaint(window) &&
            SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answer) &&
            NothingToPaint(window))
            return true;
        QueryPerformanceCounter(&now);
        if (Milliseconds(start, now, frequency) > 60000)
            return false;
        Sleep(0);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe <program> <runs> [rows [arguments...]]\n");
        return 2;
    }
    std::string commandLine = std::string("\"") + argv[1] + "\"";
    for (int i = 4; i < argc; ++i)
        commandLine += std::string(" \"") + argv[i] + "\"";
    const int runs = std::max(1, std::atoi(argv[2]));
    const long rows = argc > 3 ? std::atol(argv[3]) : 0;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> visible, ready, idle, drawn;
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
        Search search{pi.dwProcessId, nullptr};
        for (;;) {
            EnumWindows(FindOnScreen, reinterpret_cast<LPARAM>(&search));
            QueryPerformanceCounter(&now);
            if (search.found)
                break;
            if (Milliseconds(start, now, frequency) > 20000) {
                std::fprintf(stderr, "%s showed no window within 20 s\n", argv[1]);
                TerminateProcess(pi.hProcess, 1);
                return 1;
            }
            Sleep(0);
        }
        visible.push_back(Milliseconds(start, now, frequency));
        if (rows > 0 && !WaitForRows(search.found, rows, start, frequency)) {
            std::fprintf(stderr, "%s listed no %ld rows within 60 s\n", argv[1], rows);
            TerminateProcess(pi.hProcess, 1);
            return 1;
        }
        // A sent message is taken only when the thread next waits for messages: once the
        // program's start-up code has returned to its message loop (or a box's).
        DWORD_PTR answer = 0;
        if (!SendMessageTimeoutA(search.found, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answer)) {
            std::fprintf(stderr, "%s did not answer within 20 s\n", argv[1]);
            TerminateProcess(pi.hProcess, 1);
            return 1;
        }
        QueryPerformanceCounter(&now);
        ready.push_back(Milliseconds(start, now, frequency));
        if (rows > 0) {
            if (!WaitForDrawn(search.found, start, frequency)) {
                std::fprintf(stderr, "%s did not finish drawing within 60 s\n", argv[1]);
                TerminateProcess(pi.hProcess, 1);
                return 1;
            }
            QueryPerformanceCounter(&now);
            drawn.push_back(Milliseconds(start, now, frequency));
        }
        // Idle: the program has drawn its window and waits for input with nothing pending.
        // Memory is read then, so that the fonts and controls of its first paint are counted
        // for it and for the floor alike.
        WaitForInputIdle(pi.hProcess, 5000);
        QueryPerformanceCounter(&now);
        idle.push_back(Milliseconds(start, now, frequency));
        PROCESS_MEMORY_COUNTERS counters{};
        counters.cb = sizeof counters;
        if (GetProcessMemoryInfo(pi.hProcess, &counters, sizeof counters))
            peak = std::max(peak, counters.PeakWorkingSetSize);
        TerminateProcess(pi.hProcess, 0);
        WaitForSingleObject(pi.hProcess, 5000);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    std::printf("%.1f %.1f %.1f %lu", Median(ready), Median(visible), Median(idle),
                static_cast<unsigned long>(peak / 1024));
    if (rows > 0)
        std::printf(" %.1f", Median(drawn));
    std::printf("\n");
    return 0;
}
