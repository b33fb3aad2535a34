// Starts the real retimer.exe (beside the test) from this process with a command line of wide
// arguments, and collects what it says: its console output, or the text of the box it shows
// (answered, so that it can end).
#pragma once

#include "tests/support/started_process.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer_test {

struct RunResult {
    std::optional<DWORD> exitCode; // nothing: it did not end in time (then it was killed)
    std::wstring message;          // console output, then the texts of any boxes it showed
};

// A run in progress. Its process is ended if still running when this is destroyed.
class RetimerRun {
public:
    // Starts a run with --language=en first unless the arguments name a language; a bare "--language"
    // among them is taken out, and it speaks the user's language.
    static RetimerRun Start(const std::vector<std::wstring>& arguments);
    RetimerRun() = default;
    RetimerRun(RetimerRun&&) = default;
    RetimerRun& operator=(RetimerRun&&) = default;
    ~RetimerRun();

    bool Started() const { return process_.Started(); }
    bool Running() const { return process_.Running(); }
    void Kill(); // TerminateProcess, then waits for the end
    // Waits for the end, answering boxes on the way.
    RunResult Wait(DWORD timeout = 120000);

private:
    test_support::Process process_;
    std::wstring outputPath_;
    std::wstring boxTexts_;
};

RunResult RunRetimer(const std::vector<std::wstring>& arguments, DWORD timeout = 120000);

} // namespace tollex::retimer_test
