// What the windows show in their cells: stamps by the editor's rule, lengths, the status
// words; no <windows.h>.
#pragma once

#include "core/local_date_time.h"
#include "retimer/logic/plan.h"
#include "retimer/logic/types.h"

#include <string>
#include <string_view>

namespace tollex::retimer::ui {

// "2009年06月19日 08时05分04秒" of a UTC time at the given local offset (the one the clock has
// for that time on the file's volume): on FAT, inside the DOS range (local 1980..2107), the even
// second at or below, as the DOS time keeps it and the editor shows it (a run on FAT writes that
// even second); otherwise the whole second.
std::wstring StampText(retime::Ticks utc, retime::Ticks offset, retime::VolumeKind volume);
// The same picture of a local date-time as it is, every second kept: what the user typed (a
// reference's real end), which is no file time.
std::wstring DateTimeText(const LocalDateTime& local);
// "参照录音，真正结束于 2026年12月18日 17时12分03秒；": how a reference's status begins.
std::wstring ReferenceText(const LocalDateTime& real);

// "4:05" or "1:02:03"; the tenths are dropped.
std::wstring LengthText(retime::Ticks ticks);

// The engine's reasons ("; "-separated phrases) in the words of the status column.
std::wstring ReasonText(std::string_view reason);

// The status of a row: the preview's outcome before a run, the run's after it.
std::wstring StatusText(retime::Outcome outcome, std::string_view reason, bool afterRun);

} // namespace tollex::retimer::ui
