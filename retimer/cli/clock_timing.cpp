/*
 * Adds up the time spent in retime::CheckClock across the process and, when the test seam is set,
 * writes it to standard error beside the time since the command began. StartCommandTiming has to
 * come before WriteCommandTiming, or the run is measured from tick 0. The totals are plain statics
 * without a lock.
 */
#include "retimer/cli/clock_timing.h"

#include "retimer/engine/test_seams.h"

#include <windows.h>

#include <string>

namespace tollex::retimer {

namespace {

// Plain statics: a function-local one would bring in the run time's thread-safe statics.
LONGLONG commandStart = 0;
// Kept in counter ticks and converted once, when written, so short checks lose nothing to
// rounding.
LONGLONG inClockCheck = 0;
int clockChecks = 0;

LONGLONG Now() {
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    return now.QuadPart;
}

long long Microseconds(LONGLONG ticks) {
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    // Multiplying first keeps fractions of a second: 25,000,000 ticks at 10,000,000 a second give
    // 2,500,000.
    return frequency.QuadPart ? ticks * 1000000 / frequency.QuadPart : 0;
}

} // namespace

retime::ClockCheck TimedCheckClock(const std::vector<retime::FileFacts>& files, const retime::Clock& clock,
                                   const std::vector<retime::RememberedRecording>& memory) {
    const LONGLONG start = Now();
    retime::ClockCheck check = retime::CheckClock(files, clock, memory);
    inClockCheck += Now() - start;
    ++clockChecks;
    return check;
}

void StartCommandTiming() { commandStart = Now(); }

void WriteCommandTiming() {
    if (!TestSeamText(L"TOLLEX_RETIMER_TEST_CLOCK_TIMES"))
        return;
    const std::string line = "clock-check-us=" + std::to_string(Microseconds(inClockCheck)) +
                             " run-us=" + std::to_string(Microseconds(Now() - commandStart)) +
                             " checks=" + std::to_string(clockChecks) + "\n";
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

} // namespace tollex::retimer
