// Starting another program without waiting for it: the start returns as soon as the process
// exists, and no handle of it is kept. In-process tests put a seam in its place.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tollex::win {

struct ProcessStart {
    std::wstring program;     // full path of the program file: it is not searched for
    std::wstring commandLine; // the whole command line, `program` quoted at its start
    // The show state for the new program's first window; without one the program chooses.
    std::optional<WORD> showState;
};

// Starts the process: 0, or the system's error code.
DWORD StartProcess(const ProcessStart& start);

class ProcessStartSeam {
public:
    virtual ~ProcessStartSeam() = default;
    virtual DWORD Start(const ProcessStart& start) = 0;
};
// Null restores the real start.
void SetProcessStartSeam(ProcessStartSeam* seam);

} // namespace tollex::win
