// The import window's clock check: made on the plan's worker from the plan's recordings and
// what the recorder's memory holds (clock_check.h), and what the window does with it: the line
// above the list and its "时间没错", the way proposed, the reference's range, and the clock's
// offset said after an import.
#pragma once

#include "retimer/ui/model/clock_line.h"
#include "retimer/engine/import_run.h"
#include "core/local_date_time.h"

#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer::import_window {

struct ClockFound {
    std::vector<retime::FileFacts> files; // the plan's recordings, by entry (the list's rows)
    retime::ClockCheck check;
    ui::ClockLine line;
    // The recorders with a memory: "时间没错" is remembered there. One of them remembers that the
    // user said so: no line.
    std::vector<RecorderIdentity> recorders;
    bool dismissed = false;
};

// The check of `prepared`'s recordings with what its recorders remember; on the plan's worker.
ClockFound FindClock(const PreparedImport& prepared, const retime::Clock& clock);

// What the line shows: nothing once dismissed.
inline std::wstring LineOf(const ClockFound& found) { return found.dismissed ? std::wstring() : found.line.text; }

// The stretches `correction` is for (ui::StretchesCorrected), its references found among the
// recordings by path; none (every recording) once the line is dismissed.
std::vector<std::size_t> StretchesCorrected(const ClockFound& found, const retime::Correction& correction);
// Their recordings' paths, the plan's Correction::only.
std::vector<std::u16string> CorrectedPaths(const ClockFound& found, const retime::Correction& correction);

// The offset of the recorder's clock that the import knows (true time less what the clock
// showed): the recorder's time as given, or a reference on a recording of the newest stretch
// (`references`, by row: when each really ended, local).
std::optional<retime::Ticks> KnownOffset(const ClockFound& found, const PreparedImport& prepared,
                                         const std::vector<std::optional<LocalDateTime>>& references,
                                         const retime::Clock& clock);

// "录音笔的时钟慢了 26 年 3 天 4 小时。" of an offset at `clock`'s now; "" for less than the 2
// seconds FAT cannot tell.
std::wstring OffsetSentence(retime::Ticks offset, const retime::Clock& clock);

// The reference dialog's refusal of `real` for row `row`, the others' references as in
// `references`; none when it keeps its stretch between its known neighbours.
std::optional<std::wstring> RefuseReference(const ClockFound& found, std::size_t row, const LocalDateTime& real,
                                            const std::vector<std::optional<LocalDateTime>>& references,
                                            const retime::Clock& clock);

} // namespace tollex::retimer::import_window
