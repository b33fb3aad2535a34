// The import on the command line: its plan shown (a dry run) or run, its messages and report;
// and the undo of an import's journal.
#include "retimer/cli/run.h"
#include "retimer/logic/cli_texts.h"
#include "retimer/logic/reason_texts.h"

#include "retimer/logic/clock_check.h"
#include "retimer/cli/clock_timing.h"
#include "retimer/cli/console.h"
#include "retimer/engine/import_run.h"
#include "retimer/engine/import_undo_run.h"
#include "retimer/engine/long_path.h"
#include "core/paths.h"
#include "retimer/logic/report.h"
#include "retimer/logic/stamp.h"
#include "retimer/engine/system_zone.h"
#include "retimer/logic/utf.h"
#include "retimer/engine/volume_kinds.h"
#include "retimer/engine/wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

using retime::ImportOutcome;
using retime::Removal;

// An import's outcome and a recording's fate in the console's words (the report keeps the
// names of report.h for scripts).
std::string OutcomeWords(ImportOutcome outcome, bool dryRun) {
    using retime::Said;
    switch (outcome) {
    case ImportOutcome::kToCopy:
        return retime::Say(dryRun ? Said::kWouldImport : Said::kNotReached);
    case ImportOutcome::kAlreadyImported:
        return retime::Say(Said::kAlreadyImported);
    case ImportOutcome::kImported:
        return retime::Say(Said::kImported);
    case ImportOutcome::kSkipped:
        return retime::Say(Said::kSkipped);
    case ImportOutcome::kFailed:
        break;
    }
    return retime::Say(Said::kFailed);
}

std::string RemovalWords(Removal removal, bool dryRun) {
    using retime::Said;
    switch (removal) {
    case Removal::kToRemove:
        return retime::Say(dryRun ? Said::kWouldRemove : Said::kKeptOnRecorder);
    case Removal::kRemoved:
        return retime::Say(Said::kRemovedFromRecorder);
    case Removal::kKeptReadOnly:
        return retime::Say(Said::kKeptReadOnly);
    case Removal::kNotAsked:
    case Removal::kKept:
        break;
    }
    return retime::Say(Said::kKeptOnRecorder);
}

std::string Line(const retime::ImportEntry& e, const retime::Clock& clock, retime::VolumeKind copies, bool dryRun) {
    std::string text = OutcomeWords(e.outcome, dryRun) + ": " + retime::ToUtf8(e.source.path);
    if (!e.destination.empty() && e.outcome != ImportOutcome::kSkipped)
        text += "\n    -> " + retime::ToUtf8(e.destination);
    if (e.outcome == ImportOutcome::kToCopy || e.outcome == ImportOutcome::kImported)
        text += "\n    " + retime::Say(retime::Said::kBegan, {retime::FormatLocal(e.start, clock, copies),
                                                              retime::FormatLocal(e.times.creation, clock, copies),
                                                              retime::FormatLocal(e.times.lastWrite, clock, copies)});
    if (e.removal != Removal::kNotAsked && (dryRun || e.removal != Removal::kRemoved))
        text += "\n    " + RemovalWords(e.removal, dryRun);
    if (!e.reason.empty())
        text += "\n    " + retime::ReasonText(e.reason);
    return text + "\n";
}

} // namespace

int RunImportCommand(const retime::Arguments& arguments, Console& console) {
    const retime::Clock clock = ClockNow();
    const std::optional<retime::Correction> correction = WithFullReferences(arguments.correction, console);
    if (!correction)
        return kBadArguments;
    retime::ImportOptions options = *arguments.import;
    const auto folder = FullPath(Wide(options.folder));
    if (!folder) {
        console.ErrorLine(retime::Say(retime::Said::kImportToNotAName, {retime::ToUtf8(options.folder)}));
        return kBadArguments;
    }
    // A drive's root as "D:", the copies going to "D:\...".
    const std::wstring full = paths::WithoutAnyTrailingSeparator(*folder);
    const DWORD attributes = ::GetFileAttributesW(LongPath(full.size() == 2 ? full + L"\\" : full).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        console.ErrorLine(retime::Say(retime::Said::kImportToAFile, {retime::ToUtf8(options.folder)}));
        return kBadArguments;
    }
    options.folder = U16(full);

    VolumeKinds volumes;
    const std::wstring journalFolder = arguments.journalDir ? Wide(*arguments.journalDir) : std::wstring();
    PreparedImport prepared =
        PrepareImport(arguments.paths, *correction, options, clock, volumes, !arguments.dryRun, nullptr, journalFolder);
    if (!prepared.ok) {
        console.ErrorLine("retimer: " + retime::ReasonText(prepared.error));
        return kBadArguments;
    }
    retime::ImportPlan& plan = prepared.plan;
    std::vector<std::u16string> files, sources;
    for (const auto& e : plan.entries) {
        files.push_back(e.source.path);
        if (!e.destination.empty())
            files.push_back(e.destination);
        if (!e.retime.from.empty())
            files.push_back(e.retime.from);
    }
    for (const std::u16string& source : arguments.paths)
        if (const auto full = FullPath(Wide(source)))
            sources.push_back(U16(*full));
    if (!ReportKeepsOff(arguments, files, sources, console))
        return kBadArguments;

    ImportRun run;
    if (!arguments.dryRun) {
        run =
            RunImport(prepared, clock, {retime::RunKind::kImport, clock.utcNow, clock.offset, u""}, journalFolder, {});
        if (!run.journalled) {
            console.ErrorLine(retime::Say(retime::Said::kNoRecordingCopied, {retime::ReasonText(run.error)}));
            return kSomeFailed;
        }
    }

    int failures = 0;
    std::size_t outcomes[5] = {}, removals[5] = {};
    for (const auto& e : plan.entries) {
        ++outcomes[static_cast<int>(e.outcome)];
        ++removals[static_cast<int>(e.removal)];
        // A copy whose times the run was to change and did not reach keeps the wrong ones.
        const bool failed = (retime::IsImportFailure(e.outcome, e.removal) &&
                             !(arguments.dryRun && e.outcome == ImportOutcome::kToCopy)) ||
                            (!arguments.dryRun && e.retime.state == retime::RetimeState::kToRetime);
        failures += failed;
        const bool show = arguments.dryRun || failed || !e.reason.empty() || e.removal == Removal::kKeptReadOnly ||
                          e.removal == Removal::kKept;
        if (show)
            (failed ? console.Error(Line(e, clock, plan.volume, arguments.dryRun))
                    : console.Out(Line(e, clock, plan.volume, arguments.dryRun)));
    }
    for (const std::u16string& folder : prepared.tooDeep)
        console.OutLine(
            retime::Say(retime::Said::kFolderNotRead,
                        {retime::ToUtf8(folder), retime::ReasonText(retime::Reason(retime::Why::kTooDeep))}));
    for (const std::wstring& temporary : run.strangeTemporaries)
        console.OutLine(retime::Say(retime::Said::kStrangeTemporary, {Utf8(temporary)}));
    if (run.stop != ImportStop::kNone)
        console.ErrorLine(retime::Say(retime::Said::kImportStopped, {retime::ReasonText(run.stopReason)}));
    else if (run.cancelled)
        console.ErrorLine(retime::Say(retime::Said::kImportCancelled));
    const auto of = [&](ImportOutcome o) { return outcomes[static_cast<int>(o)]; };
    const auto removed = [&](Removal r) { return removals[static_cast<int>(r)]; };
    const auto n = [](std::size_t count) { return std::to_string(count); };
    std::string summary = retime::Say(arguments.dryRun ? retime::Said::kImportSummaryDry : retime::Said::kImportSummary,
                                      {n(plan.entries.size()), retime::ToUtf8(options.folder),
                                       n(of(arguments.dryRun ? ImportOutcome::kToCopy : ImportOutcome::kImported)),
                                       n(of(ImportOutcome::kAlreadyImported)), n(of(ImportOutcome::kSkipped)),
                                       n(of(ImportOutcome::kFailed))});
    if (!arguments.dryRun && of(ImportOutcome::kToCopy))
        summary += retime::Say(retime::Said::kImportNotReached, {n(of(ImportOutcome::kToCopy))});
    std::size_t retimed = 0;
    for (const auto& e : plan.entries)
        retimed +=
            e.retime.state == (arguments.dryRun ? retime::RetimeState::kToRetime : retime::RetimeState::kRetimed);
    if (retimed)
        summary += retime::Say(arguments.dryRun ? retime::Said::kImportRetimedDry : retime::Said::kImportRetimed,
                               {n(retimed)});
    if (arguments.import->removeFromRecorder)
        summary += arguments.dryRun ? retime::Say(retime::Said::kRemovalSummaryDry,
                                                  {n(removed(Removal::kToRemove)), n(removed(Removal::kKeptReadOnly))})
                                    : retime::Say(retime::Said::kRemovalSummary,
                                                  {n(removed(Removal::kRemoved)), n(removed(Removal::kKeptReadOnly)),
                                                   n(removed(Removal::kKept) + removed(Removal::kToRemove))});
    summary += TimesShownNote(clock) + "\n";
    if (!run.journal.empty())
        summary += retime::Say(retime::Said::kJournalIs, {Utf8(run.journal)}) + "\n";
    console.Out(summary);
    if (arguments.report) {
        // With the clock check of the recordings as the recorder stamped them, and the last ones
        // earlier imports took.
        std::vector<retime::FileFacts> sources;
        sources.reserve(plan.entries.size());
        for (const auto& e : plan.entries)
            sources.push_back(e.source);
        const retime::ClockCheck check = TimedCheckClock(sources, clock, prepared.remembered);
        std::string text = retime::WithClockColumns(retime::ImportReportHeader());
        for (std::size_t i = 0; i < plan.entries.size(); ++i) {
            const retime::RecordingClock& r = check.recordings[i];
            const std::size_t stretch = r.stretch == retime::kNoRecording ? 0 : check.stretches[r.stretch].number;
            text += retime::WithClockColumns(
                retime::ImportReportRow(plan.entries[i], clock, plan.volume, arguments.dryRun), stretch, r.findings);
        }
        for (const std::u16string& folder : prepared.tooDeep)
            text += retime::WithClockColumns(
                retime::ImportFolderNotReadRow(folder, retime::Reason(retime::Why::kTooDeep)), 0, 0);
        if (!WriteReportFile(*arguments.report, text, console))
            ++failures;
    }
    return failures ? kSomeFailed : kAllDone;
}

int UndoImportCommand(const retime::Arguments& arguments, const std::wstring& journalPath,
                      const retime::JournalContents& journal, Console& console) {
    const retime::Clock clock = ClockNow();
    std::vector<std::u16string> files{U16(journalPath)};
    for (const auto& copy : journal.copies)
        files.push_back(copy.destination);
    for (const auto& move : journal.moves) {
        files.push_back(move.from);
        files.push_back(move.to);
    }
    if (!ReportKeepsOff(arguments, files, {}, console))
        return kBadArguments;
    console.OutLine(retime::Say(
        journal.complete ? retime::Said::kUndoingImport : retime::Said::kUndoingImportUnfinished, {Utf8(journalPath)}));
    const ImportUndone result = UndoImport(journal, arguments.dryRun);
    if (!result.refused.empty()) {
        console.ErrorLine(
            retime::Say(retime::Said::kImportNotUndone, {Utf8(journalPath), retime::ReasonText(result.refused)}));
        return kSomeFailed;
    }
    const std::vector<CopyUndone>& undone = result.copies;
    int failures = static_cast<int>(journal.problems.size());
    std::size_t removed = 0, kept = 0, nothing = 0;
    std::string report = retime::ImportReportHeader();
    for (const CopyUndone& u : undone) {
        const bool remove = u.verdict == retime::CopyVerdict::kRemove;
        const bool failed = retime::IsUndoFailure(u.verdict) || (remove && !arguments.dryRun && !u.removed);
        const char* outcome = remove   ? (arguments.dryRun ? "would remove"
                                          : u.removed      ? "removed"
                                                           : "failed")
                              : failed ? "kept"
                                       : "unchanged";
        removed += remove && (u.removed || arguments.dryRun);
        kept += failed;
        nothing += !remove && !failed;
        failures += failed;
        const retime::Said said = remove   ? (arguments.dryRun ? retime::Said::kCopyWouldRemove
                                              : u.removed      ? retime::Said::kCopyRemoved
                                                               : retime::Said::kCopyFailed)
                                  : failed ? retime::Said::kCopyKept
                                           : retime::Said::kCopyUnchanged;
        const std::string line = retime::Say(said) + ": " + retime::ToUtf8(u.copy->destination) +
                                 (u.reason.empty() ? "" : "\n    " + retime::ReasonText(u.reason)) + "\n";
        if (arguments.dryRun || !u.removed)
            (failed ? console.Error(line) : console.Out(line));
        report += retime::ImportUndoReportRow(*u.copy, outcome, u.reason, clock);
    }
    std::size_t movedBack = 0;
    for (const MoveUndone& u : result.moves) {
        const bool back = u.verdict == retime::MoveVerdict::kMoveBack;
        const bool failed =
            retime::IsUndoFailure(u.verdict) || (back && !arguments.dryRun && (!u.moved || !u.reason.empty()));
        const char* outcome = back     ? (arguments.dryRun ? "would move back"
                                          : u.moved        ? "moved back"
                                                           : "failed")
                              : failed ? "kept"
                                       : "unchanged";
        movedBack += back && (u.moved || arguments.dryRun);
        kept += failed && !u.moved;
        nothing += !back && !failed;
        failures += failed;
        const retime::Said said = back     ? (arguments.dryRun ? retime::Said::kCopyWouldMoveBack
                                              : u.moved        ? retime::Said::kCopyMovedBack
                                                               : retime::Said::kCopyNotMovedBack)
                                  : failed ? retime::Said::kCopyKept
                                           : retime::Said::kCopyUnchanged;
        const std::string line = retime::Say(said) + ": " + retime::ToUtf8(u.move->to) +
                                 (back ? "\n    -> " + retime::ToUtf8(u.move->from) : std::string()) +
                                 (u.reason.empty() ? "" : "\n    " + retime::ReasonText(u.reason)) + "\n";
        (failed ? console.Error(line) : console.Out(line));
        const retime::CopyEntry row{
            u.move->index, u.move->volume, u.move->size, u.move->oldTimes, u.move->to, u.move->from, {}};
        report += retime::ImportUndoReportRow(row, outcome, u.reason, clock);
    }
    console.OutLine(
        retime::Say(arguments.dryRun ? retime::Said::kUndoImportSummaryDry : retime::Said::kUndoImportSummary,
                    {std::to_string(undone.size() + result.moves.size()), std::to_string(removed), std::to_string(kept),
                     std::to_string(nothing)}));
    if (movedBack)
        console.OutLine(retime::Say(retime::Said::kUndoImportMoved, {std::to_string(movedBack)}));
    if (arguments.report && !WriteReportFile(*arguments.report, report, console))
        ++failures;
    return failures ? kSomeFailed : kAllDone;
}

} // namespace tollex::retimer
