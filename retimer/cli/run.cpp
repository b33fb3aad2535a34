#include "retimer/cli/run.h"
#include "retimer/logic/cli_texts.h"
#include "retimer/logic/reason_texts.h"

#include "retimer/engine/apply.h"
#include "retimer/logic/clock_check.h"
#include "retimer/cli/clock_timing.h"
#include "retimer/cli/console.h"
#include "retimer/logic/journal.h"
#include "retimer/engine/journal_file.h"
#include "retimer/engine/journalled_run.h"
#include "retimer/engine/listing.h"
#include "retimer/engine/long_path.h"
#include "core/paths.h"
#include "retimer/logic/report.h"
#include "retimer/logic/stamp.h"
#include "retimer/engine/system_paths.h"
#include "retimer/engine/system_zone.h"
#include "retimer/engine/test_seams.h"
#include "retimer/logic/undo.h"
#include "retimer/logic/utf.h"
#include "retimer/engine/volume_kinds.h"
#include "retimer/engine/wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

using retime::Outcome;

// N of TOLLEX_RETIMER_TEST_STOP_AFTER=N (tests only): the process ends abruptly once N files are
// written, as a kill mid-run would.
int StopAfter() { return TestSeamNumber(L"TOLLEX_RETIMER_TEST_STOP_AFTER").value_or(-1); }

// An outcome in the console's words (the report keeps OutcomeName for scripts).
std::string OutcomeWords(Outcome outcome, bool dryRun) {
    using retime::Said;
    switch (outcome) {
    case Outcome::kPlanned:
        return retime::Say(dryRun ? Said::kWouldChange : Said::kNotReached);
    case Outcome::kUnchanged:
        return retime::Say(Said::kUnchanged);
    case Outcome::kDone:
        return retime::Say(Said::kDone);
    case Outcome::kRefused:
        return retime::Say(Said::kRefused);
    case Outcome::kSkipped:
        return retime::Say(Said::kSkipped);
    case Outcome::kFailed:
        break;
    }
    return retime::Say(Said::kFailed);
}

std::string Line(const retime::PlanEntry& e, const retime::Clock& clock, bool dryRun) {
    std::string text = OutcomeWords(e.outcome, dryRun) + ": " + retime::ToUtf8(e.file.path);
    const auto stamp = [&](retime::Ticks utc) { return retime::FormatLocal(utc, clock, e.file.volume); };
    if (e.outcome == Outcome::kPlanned || e.outcome == Outcome::kDone || e.outcome == Outcome::kRefused) {
        const unsigned changed = e.Changed();
        if (changed & retime::kCreation)
            text += "\n    " + retime::Say(retime::Said::kCreationChange,
                                           {stamp(e.file.times.creation), stamp(e.newTimes.creation)});
        if (changed & retime::kLastWrite)
            text += "\n    " + retime::Say(retime::Said::kLastWriteChange,
                                           {stamp(e.file.times.lastWrite), stamp(e.newTimes.lastWrite)});
        if (changed & retime::kLastAccess)
            text += "\n    " + retime::Say(retime::Said::kLastAccessChange,
                                           {stamp(e.file.times.lastAccess), stamp(e.newTimes.lastAccess)});
    }
    if (!e.reason.empty())
        text += "\n    " + retime::ReasonText(e.reason);
    return text + "\n";
}

bool WriteReport(const retime::Arguments& arguments, const retime::Plan& plan, const retime::Clock& clock,
                 Console& console) {
    if (!arguments.report)
        return true;
    // With the clock check of the files as they were before the run.
    std::vector<retime::FileFacts> files;
    files.reserve(plan.entries.size());
    for (const auto& e : plan.entries)
        files.push_back(e.file);
    const retime::ClockCheck check = TimedCheckClock(files, clock);
    std::string text = retime::WithClockColumns(retime::ReportHeader());
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        const retime::RecordingClock& r = check.recordings[i];
        const std::size_t stretch = r.stretch == retime::kNoRecording ? 0 : check.stretches[r.stretch].number;
        text +=
            retime::WithClockColumns(retime::ReportRow(plan.entries[i], clock, arguments.dryRun), stretch, r.findings);
    }
    return WriteReportFile(*arguments.report, text, console);
}

// Preview, or journal and apply; then messages and report. `header` says what kind of run.
int Execute(const retime::Arguments& arguments, retime::Plan& plan, const retime::Clock& clock,
            retime::JournalHeader header, Console& console, int problems) {
    std::vector<std::u16string> read;
    for (const auto& e : plan.entries)
        read.push_back(e.file.path);
    if (!header.undoes.empty())
        read.push_back(header.undoes);
    if (!ReportKeepsOff(arguments, read, {}, console))
        return kBadArguments;
    std::size_t planned = 0;
    for (const auto& e : plan.entries)
        planned += e.outcome == Outcome::kPlanned;

    std::wstring journalPath;
    if (!arguments.dryRun && planned > 0) {
        const int stopAfter = StopAfter();
        int written_files = 0;
        RunHooks hooks;
        hooks.finished = [&](std::size_t) {
            if (++written_files == stopAfter)
                ::TerminateProcess(::GetCurrentProcess(), 3);
        };
        const JournalledRun run =
            WritePlan(plan, clock, header, arguments.journalDir ? Wide(*arguments.journalDir) : std::wstring(), hooks);
        if (!run.journalled) {
            console.ErrorLine(retime::Say(retime::Said::kNoFileChanged, {retime::ReasonText(run.error)}));
            return kSomeFailed;
        }
        journalPath = run.journal;
    }

    std::size_t counts[6] = {};
    int failures = problems;
    for (const auto& e : plan.entries) {
        ++counts[static_cast<int>(e.outcome)];
        failures += retime::IsFailure(e.outcome) && !(arguments.dryRun && e.outcome == Outcome::kPlanned);
        const bool show = arguments.dryRun || e.outcome != Outcome::kDone || !e.reason.empty();
        if (show && e.outcome != Outcome::kUnchanged)
            (retime::IsFailure(e.outcome) && e.outcome != Outcome::kPlanned
                 ? console.Error(Line(e, clock, arguments.dryRun))
                 : console.Out(Line(e, clock, arguments.dryRun)));
    }
    const auto count = [&](Outcome o) { return std::to_string(counts[int(o)]); };
    std::string summary = retime::Say(
        arguments.dryRun ? retime::Said::kCorrectionSummaryDry : retime::Said::kCorrectionSummary,
        {std::to_string(plan.entries.size()), count(arguments.dryRun ? Outcome::kPlanned : Outcome::kDone),
         count(Outcome::kUnchanged), count(Outcome::kRefused), count(Outcome::kSkipped), count(Outcome::kFailed)});
    summary += TimesShownNote(clock) + "\n";
    if (!journalPath.empty())
        summary += retime::Say(retime::Said::kJournalIs, {Utf8(journalPath)}) + "\n";
    console.Out(summary);
    if (!WriteReport(arguments, plan, clock, console))
        ++failures;
    return failures ? kSomeFailed : kAllDone;
}

} // namespace

std::optional<retime::Correction> WithFullReferences(const retime::Correction& given, Console& console) {
    retime::Correction correction = given;
    for (auto& reference : correction.references) {
        const auto full = FullPath(Wide(reference.path));
        if (!full) {
            console.ErrorLine(retime::Say(retime::Said::kReferenceNotAFile, {retime::ToUtf8(reference.path)}));
            return std::nullopt;
        }
        reference.path = U16(*full);
    }
    return correction;
}

bool WriteReportFile(const std::u16string& path, const std::string& text, Console& console) {
    const auto full = FullPath(Wide(path));
    if (!full || !WriteWholeFile(*full, text)) {
        console.ErrorLine(
            retime::Say(retime::Said::kReportNotWritten, {retime::ToUtf8(path), std::to_string(::GetLastError())}));
        return false;
    }
    return true;
}

namespace {

// Below `folder`, not the folder itself.
bool Inside(std::wstring_view path, std::wstring_view folder) {
    const std::optional<std::wstring_view> rest = SystemPathBelow(path, folder);
    return rest && !rest->empty();
}

// The report's full path as the file system names it: a short (8.3) name of the file or of
// its folder made long.
std::optional<std::wstring> ReportTarget(const std::u16string& given) {
    const std::optional<std::wstring> full = FullPath(Wide(given));
    if (!full)
        return std::nullopt;
    // The plain form where it is short enough: Wine makes no short name long in a \\?\ path.
    const auto longName = [](const std::wstring& path) {
        std::wstring buffer(32768, L'\0');
        const std::wstring asked = path.size() < MAX_PATH ? path : LongPath(path);
        const DWORD n = ::GetLongPathNameW(asked.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0 || n >= buffer.size())
            return path;
        buffer.resize(n);
        return buffer.starts_with(L"\\\\?\\") ? FullPath(buffer).value_or(path) : buffer;
    };
    if (::GetFileAttributesW(LongPath(*full).c_str()) != INVALID_FILE_ATTRIBUTES)
        return longName(*full);
    const auto slash = full->find_last_of(L'\\');
    if (slash == std::wstring::npos || slash < 3)
        return full;
    return longName(full->substr(0, slash)) + full->substr(slash);
}

} // namespace

bool ReportKeepsOff(const retime::Arguments& arguments, const std::vector<std::u16string>& files,
                    const std::vector<std::u16string>& folders, Console& console) {
    if (!arguments.report)
        return true;
    const std::optional<std::wstring> report = ReportTarget(*arguments.report);
    if (!report)
        return true; // said when it is written
    std::string why;
    for (const std::u16string& file : files)
        if (why.empty() && SameSystemPath(*report, Wide(file)))
            why = retime::Say(retime::Said::kReportNamesFile, {retime::ToUtf8(file)});
    for (const std::u16string& folder : folders)
        if (why.empty() && Inside(*report, Wide(folder)))
            why = retime::Say(retime::Said::kReportInsideFolder, {retime::ToUtf8(folder)});
    if (why.empty())
        return true;
    console.ErrorLine(retime::Say(retime::Said::kReportRefused, {retime::ToUtf8(*arguments.report), why}));
    return false;
}

std::string TimesShownNote(const retime::Clock& clock) {
    return retime::Say(retime::Said::kTimesShown, {retime::FormatShift(clock.offset)});
}

int RunCorrection(const retime::Arguments& arguments, Console& console) {
    const retime::Clock clock = ClockNow();
    VolumeKinds volumes;
    Listing listing = ListFiles(arguments.paths, arguments.recurse, arguments.correction.startFromLength, volumes);
    if (!listing.ok) {
        console.ErrorLine("retimer: " + retime::ReasonText(listing.error));
        return kBadArguments;
    }
    const std::optional<retime::Correction> correction = WithFullReferences(arguments.correction, console);
    if (!correction)
        return kBadArguments;
    retime::Plan plan = retime::BuildPlan(std::move(listing.files), *correction, clock);
    if (!plan.ok) {
        console.ErrorLine("retimer: " +
                          retime::ReasonText(retime::Joined(retime::Reason(retime::Why::kBadArgument), plan.error)));
        return kBadArguments;
    }
    return Execute(arguments, plan, clock, {retime::RunKind::kApply, clock.utcNow, clock.offset, u""}, console, 0);
}

int RunUndo(const retime::Arguments& arguments, Console& console) {
    const retime::Clock clock = ClockNow();
    const std::optional<std::wstring> folder =
        arguments.journalDir ? std::optional(Wide(*arguments.journalDir)) : DefaultJournalFolder();
    std::optional<std::wstring> path;
    if (arguments.undoJournal.empty()) {
        path = folder ? NewestJournal(*folder, clock.utcNow) : std::nullopt;
        if (!path) {
            console.ErrorLine(
                retime::Say(retime::Said::kNoJournalIn, {folder ? Utf8(*folder) : std::string("LOCALAPPDATA")}));
            return kBadArguments;
        }
    } else {
        std::wstring given = Wide(arguments.undoJournal);
        // A bare name is the journal folder's, never the current folder's: a journal there is
        // no journal of this program's runs.
        if (given.find_first_of(L"\\/:") == std::wstring::npos)
            path = folder ? FullPath(paths::Join(*folder, given)) : std::nullopt;
        else
            path = FullPath(given);
    }
    const JournalBytes read = path ? ReadJournalFile(*path)
                                   : JournalBytes{std::nullopt, false, retime::Reason(retime::Why::kJournalUnreadable)};
    if (!read.bytes) {
        console.ErrorLine(retime::Say(retime::Said::kUndoUnreadable,
                                      {retime::ToUtf8(arguments.undoJournal), retime::ReasonText(read.error)}));
        return kBadArguments;
    }
    const retime::JournalContents journal = retime::ReadJournal(*read.bytes);
    if (!journal.valid) {
        console.ErrorLine(retime::Say(
            retime::Said::kNotAJournal,
            {Utf8(*path), journal.problems.empty() ? std::string("-") : retime::ReasonText(journal.problems.front())}));
        return kBadArguments;
    }
    for (const auto& problem : journal.problems)
        console.ErrorLine(retime::Say(retime::Said::kJournalLineUnused, {Utf8(*path), retime::ReasonText(problem)}));
    if (journal.header.kind == retime::RunKind::kImport)
        return UndoImportCommand(arguments, *path, journal, console);
    std::vector<std::optional<retime::CurrentFile>> current;
    current.reserve(journal.entries.size());
    for (const auto& e : journal.entries)
        current.push_back(ReadCurrent(Wide(e.path)));
    retime::Plan plan = retime::BuildUndoPlan(journal, current, clock.offset);
    console.OutLine(
        retime::Say(journal.complete ? retime::Said::kUndoing : retime::Said::kUndoingUnfinished, {Utf8(*path)}));
    return Execute(arguments, plan, clock, {retime::RunKind::kUndo, clock.utcNow, clock.offset, U16(*path)}, console,
                   static_cast<int>(journal.problems.size()));
}

} // namespace tollex::retimer
