// What the two windows show of a clock check (clock_check.h): the line above their list, each
// row's stretch and its band, the way of correcting proposed, and whether a reference keeps its
// stretch between its neighbours. Platform-free.
#pragma once

#include "retimer/logic/clock_check.h"
#include "core/local_date_time.h"
#include "retimer/logic/plan.h"
#include "retimer/logic/types.h"

#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer::ui {

// "26 年 3 天 4 小时": from the wall time `from` to `to` in calendar years, then days, hours,
// minutes and seconds; at most `units` of them from the largest that is not 0, those 0 left out.
// The order of the two does not matter.
std::wstring SpanText(retime::Ticks from, retime::Ticks to, int units = 3);

struct ClockLine {
    std::wstring text; // what was found; empty: nothing, no line
    // What the line adds while the recorder's time is the way chosen, and for the references.
    std::wstring recorderText, referenceText;
    // The newest stretch is wrong and runs up to now: the recorder's time now corrects it exactly.
    bool recorderNow = false;
    // The files whose rows are selected: the first recording of each older wrong stretch, which
    // asks for a reference.
    std::vector<std::size_t> references;
};

// The line of `check`, made over `files`: "录音笔的时钟可能不对：" and each wrong or undecided
// stretch in a sentence, then the way proposed. `clock` shows the times as the files' volumes do.
// `recorderAtHand`: the recorder the newest stretch is on is plugged in (its time can be read
// off it); without it that stretch asks for a reference as the older ones do.
ClockLine ClockLineOf(const retime::ClockCheck& check, const std::vector<retime::FileFacts>& files,
                      const retime::Clock& clock, bool recorderAtHand = true);

// The line's words: what was found, the recorder's time while `recorderChosen`, the references.
std::wstring LineText(const ClockLine& line, bool recorderChosen);

// The stretches a correction is for while the line shows them: the recorder's time is the newest
// stretch's clock, a shift is for the wrong and undecided ones, a reference for its own (the
// files holding one, `referenceFiles`). Empty, for every file, while nothing is found, without a
// correction, or when that takes in every stretch.
std::vector<std::size_t> StretchesCorrected(const retime::ClockCheck& check, const retime::Correction& correction,
                                            const std::vector<std::size_t>& referenceFiles);
// Those stretches' files, by their paths in `files` (for Correction::only).
std::vector<std::u16string> FilesOf(const retime::ClockCheck& check, const std::vector<retime::FileFacts>& files,
                                    const std::vector<std::size_t>& stretches);
// What the line adds for them: "。只修正 REC005 起的 8 个录音，其余录音的时间不变"; "" for none.
std::wstring OnlyText(const retime::ClockCheck& check, const std::vector<retime::FileFacts>& files,
                      const std::vector<std::size_t>& stretches);

// True when a stretch of `check` is wrong or undecided: the list then shows the stretches.
bool AnyFound(const retime::ClockCheck& check);
// The stretch column's cell of a file: its stretch's number where something is found, else "".
std::wstring StretchCell(const retime::ClockCheck& check, std::size_t file);

// The band a file's row is drawn in: none for a right stretch (or nothing found); a wrong or an
// undecided stretch in one of two shades, the next stretch in the other.
enum class Band { kNone, kWrong, kWrongNext, kUndecided, kUndecidedNext };
Band BandOf(const retime::ClockCheck& check, std::size_t file);

// What the reference dialog says of `offset` (what a reference of `file` makes of it: true UTC
// end less its last write), the range in words; none when it keeps the file's stretch, when
// wrong or undecided, after the stretch before it and before the one after it of its sequence,
// where their true times are known: a right stretch's are (offset 0), and one with a reference
// in `referenceOffsets` (by file; none for a file without) is corrected by it.
std::optional<std::wstring> RefuseReference(const retime::ClockCheck& check,
                                            const std::vector<retime::FileFacts>& files,
                                            const std::vector<std::optional<retime::Ticks>>& referenceOffsets,
                                            std::size_t file, retime::Ticks offset, const retime::Clock& clock);

} // namespace tollex::retimer::ui
