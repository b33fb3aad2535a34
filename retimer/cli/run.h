// A whole run of the batch corrector from its parsed command line: list, plan, then preview or
// journal and apply; import; or undo a journal. Gives the exit code: 0 all done, 1 some failed,
// 2 bad arguments.
#pragma once

#include "retimer/logic/arguments.h"
#include "retimer/logic/journal.h"

#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer {

class Console;

inline constexpr int kAllDone = 0, kSomeFailed = 1, kBadArguments = 2;

int RunCorrection(const retime::Arguments& arguments, Console& console);
int RunImportCommand(const retime::Arguments& arguments, Console& console);
int RunUndo(const retime::Arguments& arguments, Console& console);
// --check-clock (check_clock_command.cpp): 0 no recording has a finding, 1 some has, 2 bad arguments.
int RunCheckClock(const retime::Arguments& arguments, Console& console);
// The undo of an import's journal (import_command.cpp); RunUndo hands it over.
int UndoImportCommand(const retime::Arguments& arguments, const std::wstring& journalPath,
                      const retime::JournalContents& journal, Console& console);

// The references made full paths (nothing, said, when one cannot be); the report written (false,
// said, when it cannot be); how the times shown are read. Shared by the runs.
std::optional<retime::Correction> WithFullReferences(const retime::Correction& correction, Console& console);
bool WriteReportFile(const std::u16string& path, const std::string& text, Console& console);
// Whether --report keeps off `files` (full paths the run reads, changes or makes) and what lies in
// `folders` (full paths it only reads); said where not: the report is written last, and would
// replace what the run worked on. Decided by full paths, case-insensitively.
bool ReportKeepsOff(const retime::Arguments& arguments, const std::vector<std::u16string>& files,
                    const std::vector<std::u16string>& folders, Console& console);
std::string TimesShownNote(const retime::Clock& clock); // with the separator before it

} // namespace tollex::retimer
