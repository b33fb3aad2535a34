// Benchmarks only: with TOLLEX_RETIMER_TEST_CLOCK_TIMES set, the command line writes on its
// standard error, at its end, the time its clock checks took and the whole command's, timed
// inside the process with QueryPerformanceCounter: "clock-check-us=N run-us=M checks=K".
#pragma once

#include "retimer/logic/clock_check.h"

#include <vector>

namespace tollex::retimer {

// retime::CheckClock, its time counted.
retime::ClockCheck TimedCheckClock(const std::vector<retime::FileFacts>& files, const retime::Clock& clock,
                                   const std::vector<retime::RememberedRecording>& memory = {});

// Times the command from its start; at its end, its line if the seam is set.
void StartCommandTiming();
void WriteCommandTiming();

} // namespace tollex::retimer
