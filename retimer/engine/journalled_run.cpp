#include "retimer/engine/journalled_run.h"

#include "retimer/engine/apply.h"
#include "retimer/engine/journal_file.h"

#include <windows.h>

#include <optional>

namespace tollex::retimer {

using retime::Outcome;

JournalledRun WritePlan(retime::Plan& plan, const retime::Clock& clock, const retime::JournalHeader& header,
                        const std::wstring& folder, const RunHooks& hooks) {
    JournalledRun run;
    std::size_t planned = 0;
    for (const auto& e : plan.entries)
        planned += e.outcome == Outcome::kPlanned;
    if (planned == 0) {
        run.journalled = true;
        return run;
    }
    // Nothing is touched that the journal does not hold first.
    std::optional<JournalFile> journal = JournalFile::WriteAhead(
        folder, retime::JournalHeaderLine(header), plan.entries.size(),
        [&](std::size_t i) {
            const auto& e = plan.entries[i];
            if (e.outcome != Outcome::kPlanned)
                return std::string();
            retime::JournalEntry entry{i, e.file.path, e.file.volume, e.file.attributes, e.file.times, e.newTimes};
            if (e.putBackReadOnly)
                entry.attributes |= FILE_ATTRIBUTE_READONLY;
            return retime::JournalEntryLine(entry, clock);
        },
        run.error);
    if (!journal)
        return run;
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
            if (e.reference < plan.entries.size() && !retime::ReferenceLetsThrough(plan.entries[e.reference].outcome)) {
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
