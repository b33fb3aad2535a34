// The command line's words in English.
#include "retimer/logic/cli_words.h"

namespace tollex::retime {

namespace {

// Each number must mean the same argument as in the other tables, since one call serves all
// languages. Texts opening with a semicolon, a comma or a space, such as kTimesShown,
// kImportNotReached and kImportRetimed, are worded to follow a summary. The dry-run twins are not
// always filled alike: kRemovalSummary takes three counts, kRemovalSummaryDry two. The spaces in
// "creation    ", "last write  " and "last access " pad each to 12 characters, so the old times
// line up. kUsage ends in a line break; the other texts do not, so whoever prints them must end
// the line.
constexpr SaidWords kTable[] = {
    {Said::kBadLanguage, "retimer: bad argument \"{1}\": takes zh-Hans, zh-Hant or en"},
    {Said::kWouldChange, "would change"},
    {Said::kNotReached, "not reached"},
    {Said::kUnchanged, "unchanged"},
    {Said::kDone, "done"},
    {Said::kRefused, "refused"},
    {Said::kSkipped, "skipped"},
    {Said::kFailed, "failed"},
    {Said::kCreationChange, "creation    {1} -> {2}"},
    {Said::kLastWriteChange, "last write  {1} -> {2}"},
    {Said::kLastAccessChange, "last access {1} -> {2}"},
    {Said::kNoFileChanged, "retimer: {1}; no file was changed"},
    {Said::kCorrectionSummary, "retimer: {1} files: {2} done, {3} unchanged, {4} refused, {5} skipped, {6} failed"},
    {Said::kCorrectionSummaryDry,
     "retimer: {1} files (dry run, nothing written): {2} would change, {3} unchanged, {4} refused, {5} skipped, {6} failed"},
    {Said::kTimesShown, "; times shown in local time by the rule of each date, on FAT at the offset now, {1}"},
    {Said::kJournalIs, "journal: {1}"},
    {Said::kReferenceNotAFile, "retimer: bad argument \"--reference={1}@...\": not a file name"},
    {Said::kReportNotWritten, "retimer: the report {1} cannot be written (error {2})"},
    {Said::kReportNamesFile, "it names {1}, which this run reads or writes"},
    {Said::kReportInsideFolder, "it is inside {1}, which this run only reads"},
    {Said::kReportRefused, "retimer: bad argument \"--report={1}\": {2}; nothing was done"},
    {Said::kNoJournalIn, "retimer: bad argument \"--undo\": no journal in {1}"},
    {Said::kUndoUnreadable, "retimer: bad argument \"--undo={1}\": {2}"},
    {Said::kNotAJournal, "retimer: bad argument: {1} is not a journal of this program ({2})"},
    {Said::kJournalLineUnused, "retimer: journal {1}, {2}; that line is not used"},
    {Said::kUndoing, "retimer: undoing {1}"},
    {Said::kUndoingUnfinished, "retimer: undoing {1} (a run that did not finish)"},
    {Said::kWouldImport, "would import"},
    {Said::kAlreadyImported, "already imported"},
    {Said::kImported, "imported"},
    {Said::kBegan, "began {1}; the copy's creation {2}, last write {3}"},
    {Said::kWouldRemove, "would remove from the recorder"},
    {Said::kKeptOnRecorder, "kept on the recorder"},
    {Said::kRemovedFromRecorder, "removed from the recorder"},
    {Said::kKeptReadOnly, "kept on the recorder: read-only"},
    {Said::kImportToNotAName, "retimer: bad argument \"--import-to={1}\": not a folder name"},
    {Said::kImportToAFile, "retimer: bad argument \"--import-to={1}\": a file, not a folder"},
    {Said::kNoRecordingCopied, "retimer: {1}; no recording was copied"},
    {Said::kStrangeTemporary,
     "left as it is: {1}\n    named as a temporary copy, but no journal of this program names it"},
    {Said::kFolderNotRead, "not read: {1}\n    {2}"},
    {Said::kImportStopped, "retimer: the import stopped: {1}"},
    {Said::kImportCancelled, "retimer: the import was stopped before its end"},
    {Said::kImportSummary,
     "retimer: import of {1} recordings to {2}: {3} imported, {4} already imported, {5} skipped, {6} failed"},
    {Said::kImportSummaryDry, "retimer: import of {1} recordings to {2} (dry run, nothing written): {3} would import, "
                              "{4} already imported, {5} skipped, {6} failed"},
    {Said::kImportNotReached, ", {1} not reached"},
    {Said::kImportRetimed, " ({1} of those already imported got the corrected times)"},
    {Said::kImportRetimedDry, " ({1} of those already imported would get the corrected times)"},
    {Said::kRemovalSummary,
     "; {1} removed from the recorder, {2} kept on the recorder (read-only), {3} kept on the recorder otherwise"},
    {Said::kRemovalSummaryDry, "; {1} would be removed from the recorder, {2} kept on the recorder (read-only)"},
    {Said::kUndoingImport, "retimer: undoing the import {1}"},
    {Said::kUndoingImportUnfinished, "retimer: undoing the import {1} (an import that did not finish)"},
    {Said::kImportNotUndone, "retimer: the journal {1} is not undone: {2}; no file was touched"},
    {Said::kCopyRemoved, "removed"},
    {Said::kCopyWouldRemove, "would remove"},
    {Said::kCopyFailed, "failed"},
    {Said::kCopyKept, "kept"},
    {Said::kCopyUnchanged, "unchanged"},
    {Said::kCopyMovedBack, "moved back"},
    {Said::kCopyWouldMoveBack, "would move back"},
    {Said::kCopyNotMovedBack, "not moved back"},
    {Said::kUndoImportMoved,
     "retimer: {1} copies whose times an import changed moved back to their old places and times"},
    {Said::kUndoImportSummary,
     "retimer: {1} copies: {2} removed, {3} kept, {4} needing nothing; nothing on the recorder was touched"},
    {Said::kUndoImportSummaryDry,
     "retimer: {1} copies: {2} would be removed, {3} kept, {4} needing nothing; nothing on the recorder was touched"},
    {Said::kClockStretch, "stretch {1} in {2}: {3} to {4}, recordings: {5}, {6} to {7}"},
    {Said::kClockPlausible, "plausible dates"},
    {Said::kClockDefaultDates, "the recorder's default date (before 2005)"},
    {Said::kClockFutureDates, "dates more than an hour ahead of this PC's clock"},
    {Said::kClockRight, "right"},
    {Said::kClockWrong, "wrong"},
    {Said::kClockUndecided, "undecided: a reference decides"},
    {Said::kClockRanBack, "ran back {1} at {2} from the end of {3}"},
    {Said::kClockDates, "{1}; {2}"},
    {Said::kClockVerdict, "{1}: {2}"},
    {Said::kClockSummary, "retimer: recordings: {1}, stretches: {2}, with a finding: {3}; nothing was changed"},
    {Said::kClockNotChecked, ", not checked: {1}"},
    {Said::kClockSkipped, "skipped: {1}\n    {2}; not checked"},
    {Said::kArgNeedsValue, "needs a value, {1}"},
    {Said::kArgTwice, "{1} given twice"},
    {Said::kArgNeedsFolder, "needs a folder, {1}"},
    {Said::kArgOneWay, "only one way of finding the offset may be given; {1} was given before"},
    {Said::kBadArgument, "bad argument \"{1}\": {2}"},
    {Said::kArgEmptyPath, "an empty PATH"},
    {Said::kArgWildcardPaths, "wildcards are not accepted; name files or folders"},
    {Said::kArgNotOffset, "not an offset [+|-][D.]HH:MM:SS (hours 00..23)"},
    {Said::kArgNeedsReference, "needs FILE@YYYY-MM-DD HH:MM:SS"},
    {Said::kArgNotDateTime, "not a real date-time YYYY-MM-DD HH:MM:SS"},
    {Said::kArgWildcardFile, "wildcards are not accepted; name the file"},
    {Said::kArgNeedsTimes, "needs one or more of c, w, a"},
    {Said::kArgTimesLetters, "takes only c (creation), w (last write), a (last access)"},
    {Said::kArgNeedsReportFile, "needs a file, --report=FILE"},
    {Said::kArgUndoValue, "needs a journal after '=', or no '='"},
    {Said::kArgDayOrNone, "takes day or none"},
    {Said::kArgNeedsPattern, "needs a pattern of {name}, {folder}, {date}, {time} and text"},
    {Said::kArgUnknown, "unknown option"},
    {Said::kArgCheckClockOnly, "takes only --report and SOURCEs; it changes nothing"},
    {Said::kArgNoSourceToCheck, "no SOURCE given to check"},
    {Said::kArgUndoNoCorrections, "takes no corrections; it puts back what a run did"},
    {Said::kArgUndoNoImport, "takes no import options; it undoes a journal"},
    {Said::kArgUndoNoPath, "--undo takes no PATH; it undoes a journal"},
    {Said::kArgImportOptionAlone, "is an option of --import-to=FOLDER, which is not given"},
    {Said::kArgNoSourceToImport, "no SOURCE given to import from"},
    {Said::kArgNoCorrection, "no correction given (--shift, --reference, --recorder-now or --start-from-length)"},
    {Said::kArgNoPath, "no PATH given"},
    {Said::kUsage,
     "retimer [options] PATH...\n"
     "Corrects the times of recordings saved under a wrong clock. PATH is a file or a folder.\n"
     "  --shift=[+|-][D.]HH:MM:SS             move the times by an offset\n"
     "  --reference=FILE@YYYY-MM-DD HH:MM:SS  FILE really ended then (repeatable)\n"
     "  --recorder-now=YYYY-MM-DD HH:MM:SS    what the recorder's clock shows now\n"
     "  --start-from-length                   creation = last write - recording length\n"
     "  --times=cwa                           which times: creation, last write, last access (default cw)\n"
     "  --recurse                             folders' subfolders too\n"
     "  --dry-run                             show what would be done, change nothing\n"
     "  --report=FILE                         write a report (UTF-8, tab-separated)\n"
     "  --undo[=JOURNAL]                      put back the times of the last run (or of JOURNAL)\n"
     "  --journal-dir=DIR                     keep journals in DIR (for tests)\n"
     "retimer --import-to=FOLDER [corrections] [options] SOURCE...\n"
     "Copies the recordings ({1}) of SOURCE and its subfolders to\n"
     "FOLDER, verified, with the corrections applied to the copies; the recorder's files are\n"
     "never changed.\n"
     "  --folders=day|none                    FOLDER\\yyyy-MM-dd\\ by each recording's start (default), or FOLDER itself\n"
     "  --name=PATTERN                        {name}, {folder}, {date}, {time} of its start (default {name}); the extension is kept\n"
     "  --remove-from-recorder                remove each recording once its copy is verified\n"
     "retimer --check-clock [--report=FILE] SOURCE...\n"
     "Finds where the recorder's clock was wrong in the recordings of SOURCE and its\n"
     "subfolders; changes nothing (exit code 0: nothing found, 1: something found).\n"
     "retimer --import                        the import window; retimer alone, or PATHs alone: the batch window\n"
     "  --language=zh-Hans|zh-Hant|en         the language of every word (default: the user's)\n"
     "Exit code: 0 all done, 1 some files failed, 2 bad arguments.\n"},
};

} // namespace

// The span takes its length from the array, so a new row needs no count changed here, and it stays
// valid for the whole run because the array is static. A forgotten row still compiles, and Say
// then returns an empty string for that code. Say fills kUsage like any other text: {1} becomes
// the first argument, while {name}, {folder}, {date} and {time} reach the reader with their
// braces, being longer than three bytes. A literal brace pair around a single digit would be taken
// for a placeholder whenever an argument with that number is passed.
std::span<const SaidWords> EnglishCliWords() { return kTable; }

} // namespace tollex::retime
