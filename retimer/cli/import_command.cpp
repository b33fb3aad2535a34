// The import on the command line: its plan shown (a dry run) or run, its messages and report;
// and the undo of an import's journal.
#include "run.h"

#include "clock_check.h"
#include "console.h"
#include "import_run.h"
#include "import_undo_run.h"
#include "long_path.h"
#include "report.h"
#include "stamp.h"
#include "system_zone.h"
#include "utf.h"
#include "volume_kinds.h"
#include "wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

using retime::ImportOutcome;
using retime::Removal;

std::string Line(const retime::ImportEntry& e, const retime::Clock& clock, retime::VolumeKind copies, bool dryRun) {
    std::string text = std::string(retime::ImportOutcomeName(e.outcome, dryRun)) + ": " + retime::ToUtf8(e.source.path);
    if (!e.destination.empty() && e.outcome != ImportOutcome::kSkipped)
        text += "\n    -> " + retime::ToUtf8(e.destination);
    if (e.outcome == ImportOutcome::kToCopy || e.outcome == ImportOutcome::kImported)
        text += "\n    began " + retime::FormatLocal(e.start, clock, copies) + "; the copy's creation " +
                retime::FormatLocal(e.times.creation, clock, copies) + ", last write " +
                retime::FormatLocal(e.times.lastWrite, clock, copies);
    if (e.removal != Removal::kNotAsked && (dryRun || e.removal != Removal::kRemoved))
        text += std::string("\n    ") + retime::RemovalName(e.removal, dryRun);
    if (!e.reason.empty())
        text += "\n    " + e.reason;
    return text + "\n";
}

std::string Count(std::size_t n, const char* what) { return std::to_string(n) + " " + what; }

} // namespace

int RunImportCommand(const retime::Arguments& arguments, Console& console) {
    const retime::Clock clock = ClockNow();
    const std::optional<retime::Correction> correction = WithFullReferences(arguments.correction, console);
    if (!correction)
        return kBadArguments;
    retime::ImportOptions options = *arguments.import;
    const auto folder = FullPath(Wide(options.folder));
    if (!folder) {
        console.Error("retimer: bad argument \"--import-to=" + retime::ToUtf8(options.folder) + "\": not a folder name\n");
        return kBadArguments;
    }
    std::wstring full = *folder;
    while (full.size() > 3 && full.ends_with(L'\\'))
        full.pop_back();
    if (full.ends_with(L'\\'))
        full.pop_back(); // a drive's root: "D:", the copies going to "D:\..."
    const DWORD attributes = ::GetFileAttributesW(LongPath(full.size() == 2 ? full + L"\\" : full).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        console.Error("retimer: bad argument \"--import-to=" + retime::ToUtf8(options.folder) + "\": a file, not a folder\n");
        return kBadArguments;
    }
    options.folder = U16(full);

    VolumeKinds volumes;
    PreparedImport prepared = PrepareImport(arguments.paths, *correction, options, clock, volumes, !arguments.dryRun);
    if (!prepared.ok) {
        console.Error("retimer: " + prepared.error + "\n");
        return kBadArguments;
    }
    retime::ImportPlan& plan = prepared.plan;
    std::vector<std::u16string> files, sources;
    for (const auto& e : plan.entries) {
        files.push_back(e.source.path);
        if (!e.destination.empty())
            files.push_back(e.destination);
    }
    for (const std::u16string& source : arguments.paths)
        if (const auto full = FullPath(Wide(source)))
            sources.push_back(U16(*full));
    if (!ReportKeepsOff(arguments, files, sources, console))
        return kBadArguments;

    ImportRun run;
    if (!arguments.dryRun) {
        const std::wstring journalFolder = arguments.journalDir ? Wide(*arguments.journalDir) : std::wstring();
        run = RunImport(prepared, clock, {retime::RunKind::kImport, clock.utcNow, clock.offset, u""}, journalFolder, {});
        if (!run.journalled) {
            console.Error("retimer: " + run.error + "; no recording was copied\n");
            return kSomeFailed;
        }
    }

    int failures = 0;
    std::size_t outcomes[5] = {}, removals[5] = {};
    for (const auto& e : plan.entries) {
        ++outcomes[static_cast<int>(e.outcome)];
        ++removals[static_cast<int>(e.removal)];
        const bool failed = retime::IsImportFailure(e.outcome, e.removal) &&
                            !(arguments.dryRun && e.outcome == ImportOutcome::kToCopy);
        failures += failed;
        const bool show = arguments.dryRun || failed || !e.reason.empty() ||
                          e.removal == Removal::kKeptReadOnly || e.removal == Removal::kKept;
        if (show)
            (failed ? console.Error(Line(e, clock, plan.volume, arguments.dryRun))
                    : console.Out(Line(e, clock, plan.volume, arguments.dryRun)));
    }
    for (const std::u16string& folder : prepared.tooDeep)
        console.Out("not read: " + retime::ToUtf8(folder) + "\n    " + kTooDeepReason + "\n");
    for (const std::wstring& temporary : run.strangeTemporaries)
        console.Out("left as it is: " + Utf8(temporary) +
                    "\n    named as a temporary copy, but no journal of this program names it\n");
    if (run.stop != ImportStop::kNone)
        console.Error("retimer: the import stopped: " + run.stopReason + "\n");
    else if (run.cancelled)
        console.Error("retimer: the import was stopped before its end\n");
    const auto of = [&](ImportOutcome o) { return outcomes[static_cast<int>(o)]; };
    const auto removed = [&](Removal r) { return removals[static_cast<int>(r)]; };
    std::string summary = "retimer: import of " + Count(plan.entries.size(), "recordings") + " to " +
                          retime::ToUtf8(options.folder);
    if (arguments.dryRun)
        summary += " (dry run, nothing written): " + Count(of(ImportOutcome::kToCopy), "would import");
    else
        summary += ": " + Count(of(ImportOutcome::kImported), "imported");
    summary += ", " + Count(of(ImportOutcome::kAlreadyImported), "already imported") + ", " +
               Count(of(ImportOutcome::kSkipped), "skipped") + ", " + Count(of(ImportOutcome::kFailed), "failed");
    if (!arguments.dryRun && of(ImportOutcome::kToCopy))
        summary += ", " + Count(of(ImportOutcome::kToCopy), "not reached");
    if (arguments.import->removeFromRecorder) {
        summary += "; " + (arguments.dryRun ? Count(removed(Removal::kToRemove), "would be removed from the recorder")
                                            : Count(removed(Removal::kRemoved), "removed from the recorder")) +
                   ", " + Count(removed(Removal::kKeptReadOnly), "kept on the recorder (read-only)");
        if (!arguments.dryRun)
            summary += ", " + Count(removed(Removal::kKept) + removed(Removal::kToRemove), "kept on the recorder otherwise");
    }
    summary += "; " + TimesShownNote(clock) + "\n";
    if (!run.journal.empty())
        summary += "journal: " + Utf8(run.journal) + "\n";
    console.Out(summary);
    if (arguments.report) {
        // With the clock check of the recordings as the recorder stamped them.
        std::vector<retime::FileFacts> sources;
        sources.reserve(plan.entries.size());
        for (const auto& e : plan.entries)
            sources.push_back(e.source);
        const retime::ClockCheck check = retime::CheckClock(sources, clock);
        std::string text = retime::WithClockColumns(retime::ImportReportHeader());
        for (std::size_t i = 0; i < plan.entries.size(); ++i) {
            const retime::RecordingClock& r = check.recordings[i];
            const std::size_t stretch = r.stretch == retime::kNoRecording ? 0 : check.stretches[r.stretch].number;
            text += retime::WithClockColumns(retime::ImportReportRow(plan.entries[i], clock, plan.volume, arguments.dryRun),
                                             stretch, r.findings);
        }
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
    if (!ReportKeepsOff(arguments, files, {}, console))
        return kBadArguments;
    console.Out("retimer: undoing the import " + Utf8(journalPath) +
                (journal.complete ? "" : " (an import that did not finish)") + "\n");
    const ImportUndone result = UndoImport(journal, arguments.dryRun);
    if (!result.refused.empty()) {
        console.Error("retimer: the journal " + Utf8(journalPath) + " is not undone: " + result.refused +
                      "; no file was touched\n");
        return kSomeFailed;
    }
    const std::vector<CopyUndone>& undone = result.copies;
    int failures = static_cast<int>(journal.problems.size());
    std::size_t removed = 0, kept = 0, nothing = 0;
    std::string report = retime::ImportReportHeader();
    for (const CopyUndone& u : undone) {
        const bool remove = u.verdict == retime::CopyVerdict::kRemove;
        const bool failed = retime::IsUndoFailure(u.verdict) || (remove && !arguments.dryRun && !u.removed);
        const char* outcome = remove ? (arguments.dryRun ? "would remove" : u.removed ? "removed" : "failed")
                              : failed ? "kept"
                                       : "unchanged";
        removed += remove && (u.removed || arguments.dryRun);
        kept += failed;
        nothing += !remove && !failed;
        failures += failed;
        const std::string line = std::string(outcome) + ": " + retime::ToUtf8(u.copy->destination) +
                                 (u.reason.empty() ? "" : "\n    " + u.reason) + "\n";
        if (arguments.dryRun || !u.removed)
            (failed ? console.Error(line) : console.Out(line));
        report += retime::ImportUndoReportRow(*u.copy, outcome, u.reason, clock);
    }
    console.Out("retimer: " + Count(undone.size(), "copies") + ": " +
                Count(removed, arguments.dryRun ? "would be removed" : "removed") + ", " + Count(kept, "kept") + ", " +
                Count(nothing, "needing nothing") + "; nothing on the recorder was touched\n");
    if (arguments.report && !WriteReportFile(*arguments.report, report, console))
        ++failures;
    return failures ? kSomeFailed : kAllDone;
}

} // namespace tollex::retimer
