// Starting another program: one command line and the show state for its first window; the
// start returns as soon as the process exists, and no handle of it is kept. In-process tests
// put a seam in its place.
#pragma once

#include <windows.h>

#include <string>

namespace tollex::forms {

// `program` is the full path of the program file (not searched for); `commandLine` the whole
// command line, `program` quoted at its start. 0 when the process was created, otherwise the
// system's error code.
DWORD StartProgram(const std::string& program, const std::string& commandLine, int showState);

class ProcessStartSeam {
public:
    virtual ~ProcessStartSeam() = default;
    virtual DWORD Start(const std::string& program, const std::string& commandLine,
                        int showState) = 0;
};
// Null restores the real start.
void SetProcessStartSeam(ProcessStartSeam* seam);

// The system's own text for an error code, in the system's language, without the line break
// at its end; "错误代码 N" when the system has none.
std::string SystemErrorText(DWORD code);

} // namespace tollex::forms
