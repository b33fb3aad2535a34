#include "journalled_run.h"

#include "apply.h"
#include "journal_file.h"

#include <windows.h>

#include <optional>

namespace tollex::retimer {

using retime::Outcome;

JournalledRun WritePlan(retime::Plan& plan, const retime::Clock& clock,
                        const retime::JournalHeader& header, const std::wstring& folder,
                        const RunHooks& hooks) {
    JournalledRun run;
    std::size_t planned = 0;
    for (const auto& e : plan.entries)
        planned += e.outcome == Outcome::kPlanned;
    if (planned == 0) {
        run.journalled = true;
        return run;
    }
    std::optional<std::wstring> where = folder.empty() ? DefaultJournalFolder() : std::optional(folder);
    run.error = "no folder for the journal (LOCALAPPDATA is not set)";
    std::optional<JournalFile> journal;
    if (where)
        journal = JournalFile::Create(*where, run.error);
    // Nothing is touched that the journal does not hold first.
    bool written = journal && journal->Write(retime::JournalHeaderLine(header));
    std::string lines;
    for (std::size_t i = 0; written && i < plan.entries.size(); ++i) {
        const auto& e = plan.entries[i];
        if (e.outcome != Outcome::kPlanned)
            continue;
        retime::JournalEntry entry{i, e.file.path, e.file.volume, e.file.attributes, e.file.times, e.newTimes};
        if (e.putBackReadOnly)
            entry.attributes |= FILE_ATTRIBUTE_READONLY;
        lines += retime::JournalEntryLine(entry, clock);
        if (lines.size() >= 1 << 16) {
            written = journal->Write(lines);
            lines.clear();
        }
    }
    if (written)
        written = journal->Write(lines) && journal->Flush() && journal->Publish();
    if (!written) {
        if (journal) {
            run.error = "the journal cannot be written (error " + std::to_string(::GetLastError()) + ")";
            journal->Discard();
        }
        return run;
    }
    run.journalled = true;
    run.error.clear();
    run.journal = journal->Path();
    // References first, then the files that take their offset from them: a file whose
    // reference was not written is left alone, so that the same correction given again works
    // its offset out from the reference's unchanged time and still moves it only once.
    std::size_t done = 0;
    for (const bool references : {true, false}) {
        for (std::size_t i = 0; !run.cancelled && i < plan.entries.size(); ++i) {
            auto& e = plan.entries[i];
            if (e.outcome != Outcome::kPlanned || e.isReference != references)
                continue;
            if (hooks.cancelled && hooks.cancelled()) {
                run.cancelled = true;
                break;
            }
            if (hooks.starting)
                hooks.starting(i, done);
            if (e.reference < plan.entries.size() &&
                !retime::ReferenceLetsThrough(plan.entries[e.reference].outcome)) {
                e.outcome = Outcome::kSkipped;
                e.reason = retime::ReferenceNotWritten(plan.entries[e.reference]);
            } else {
                const Applied applied = ApplyEntry(e, clock);
                e.outcome = applied.outcome;
                e.reason = applied.reason;
            }
            journal->Write(retime::JournalOutcomeLine(i, e.outcome, e.reason));
            ++done;
            if (hooks.finished)
                hooks.finished(i);
        }
    }
    if (!run.cancelled)
        journal->Write(retime::JournalEndLine(planned));
    journal->Flush();
    return run;
}

} // namespace tollex::retimer
