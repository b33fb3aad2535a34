// What the batch window shows in its cells: stamps by the editor's rule, lengths, the status
// words; no <windows.h>.
#pragma once

#include "plan.h"
#include "types.h"

#include <string>
#include <string_view>

namespace tollex::retimer::window {

// "2009年06月19日 08时05分04秒" of a UTC time at the local offset in force now, as the editor
// shows it: inside the DOS range (local 1980..2107) the even second at or below, as the DOS
// time keeps it; outside it the whole second.
std::wstring StampText(retime::Ticks utc, retime::Ticks offset);

// "4:05" or "1:02:03"; the tenths are dropped.
std::wstring LengthText(retime::Ticks ticks);

// The engine's reasons ("; "-separated phrases) in the words of the status column.
std::wstring ReasonText(std::string_view reason);

// The status of a row: the preview's outcome before a run, the run's after it.
std::wstring StatusText(retime::Outcome outcome, std::string_view reason, bool afterRun);

} // namespace tollex::retimer::window
