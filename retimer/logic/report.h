// The report of a run: UTF-8 tab-separated values with a header row, one row per file.
#pragma once

#include "retimer/logic/import_plan.h"
#include "retimer/logic/journal.h"
#include "retimer/logic/plan.h"

#include <string>

namespace tollex::retime {

std::string ReportHeader();

// A row: times as local stamps as the clock reads them on its volume; the length in seconds to
// three decimals, empty where not read.
std::string ReportRow(const PlanEntry& entry, const Clock& clock, bool dryRun);

// An import's: the same columns, the new times being the copy's, and after them the recording's
// start, the copy's destination (or the file already holding it) and what became of the
// recording on the recorder.
std::string ImportReportHeader();
std::string ImportReportRow(const ImportEntry& entry, const Clock& clock, VolumeKind copies, bool dryRun);
// A folder of a SOURCE that was not read (too deep): its path, `skipped`, the reason
// and its code, no times; in the columns of a correction's report, and of an import's.
std::string FolderNotReadRow(std::u16string_view folder, std::string_view reason);
std::string ImportFolderNotReadRow(std::u16string_view folder, std::string_view reason);
// A check of the clock's: a correction's columns, each file unchanged, the reason what was found about its
// stretch; then `stretch` (its number in its folder) and `clock` (FindingsTokens of its findings).
// Stretch 0: a file not checked, skipped, with its skip reason and those two cells empty.
std::string ClockReportHeader();
// A header or a row of any report with those two columns added (stretch 0: both empty).
std::string WithClockColumns(std::string header);
std::string WithClockColumns(std::string row, std::size_t stretch, unsigned findings);
std::string ClockReportRow(const FileFacts& file, const Clock& clock, std::size_t stretch, unsigned findings,
                           std::string_view reason);
// The undo of an import's, in the import's columns: a row per copy, its times the ones the import
// gave it, its outcome what the undo did with it.
std::string ImportUndoReportRow(const CopyEntry& copy, std::string_view outcome, std::string_view reason,
                                const Clock& clock);

} // namespace tollex::retime
