// The import's run: RunImport as a runner whose steps read in order.
#include "retimer/engine/import_run.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/engine/destination_identity.h"
#include "retimer/engine/file_contents.h"
#include "retimer/engine/file_error.h"
#include "retimer/engine/import_retime_run.h"
#include "retimer/engine/journal_file.h"
#include "retimer/engine/long_path.h"
#include "retimer/engine/test_seams.h"
#include "retimer/engine/wide.h"
#include "retimer/engine/worker.h"

#include <windows.h>

#include <atomic>
#include <optional>
#include <utility>
#include <unordered_set>

namespace tollex::retimer {

namespace {

using retime::ImportOutcome;
using retime::Removal;

void AddNote(std::string& reason, const std::string& note) { retime::AddReason(reason, note); }

bool Acts(const retime::ImportEntry& e) {
    return e.outcome == ImportOutcome::kToCopy || e.retime.state == retime::RetimeState::kToRetime ||
           (e.outcome == ImportOutcome::kAlreadyImported && e.removal == Removal::kToRemove);
}

// The recording removed from the recorder, once its copy (made now, or found) is verified:
// never a link, a read-only one, the recorder's own, nor one that changed since it was listed.
// Everything is checked on one handle, which then deletes the file when it closes: a name
// looked up again could be another file by then, and through a link's handle the delete
// would take the link's target.
void RemoveRecording(retime::ImportEntry& e, bool copyJustVerified, const RecorderPaths& recorder,
                     CopyBuffers& buffers) {
    const std::wstring recording = Wide(e.source.path);
    const auto keep = [&](const std::string& why) {
        e.removal = Removal::kKept;
        AddNote(e.reason, retime::Joined(retime::Reason(retime::Why::kNotRemoved), why));
    };
    win::UniqueFile file(::CreateFileW(LongPath(recording).c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, 0, nullptr));
    if (!file)
        return keep(FileErrorText(retime::Why::kCannotOpen, ::GetLastError()));
    if (!recorder.IsListedFile(file.get(), recording))
        return keep(kLinkReason);
    FILE_BASIC_INFO now{};
    LARGE_INTEGER size{};
    if (!::GetFileInformationByHandleEx(file.get(), FileBasicInfo, &now, sizeof now) ||
        !::GetFileSizeEx(file.get(), &size))
        return keep(FileErrorText(retime::Why::kCannotRead, ::GetLastError()));
    if (now.FileAttributes & FILE_ATTRIBUTE_READONLY) {
        e.removal = Removal::kKeptReadOnly;
        return;
    }
    if (IsRecorderOwn(now.FileAttributes))
        return keep(kRecorderOwnReason);
    if (static_cast<std::uint64_t>(size.QuadPart) != e.source.size ||
        now.LastWriteTime.QuadPart != e.source.times.lastWrite)
        return keep(retime::Reason(retime::Why::kChangedSinceListed));
    // A copy found under FOLDER is compared once more: it may have changed since the plan.
    if (!copyJustVerified) {
        const std::optional<bool> same = SameContentsOf(file.get(), Wide(e.destination), buffers);
        if (!same)
            return keep(retime::Reason(retime::Why::kCopyUnreadableToCompare, {Utf8(Wide(e.destination))}));
        if (!*same)
            return keep(retime::Reason(retime::Why::kCopyChanged, {Utf8(Wide(e.destination))}));
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!::SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition))
        return keep(FileErrorText(retime::Why::kCannotDelete, ::GetLastError()));
    file.reset();
    e.removal = Removal::kRemoved;
}

// The temporary files the imports of the journal folder named before making them, folded.
std::unordered_set<std::u16string> RecordedTemporaries(const std::wstring& journalFolder) {
    std::unordered_set<std::u16string> recorded;
    const std::optional<std::wstring> folder =
        journalFolder.empty() ? DefaultJournalFolder() : std::optional(journalFolder);
    if (!folder)
        return recorded;
    for (const std::wstring& path : JournalsIn(*folder)) {
        const std::optional<std::string> bytes = ReadWholeFile(path, static_cast<std::size_t>(kJournalLimit));
        const retime::JournalContents journal = retime::ReadJournal(bytes.value_or(""));
        if (journal.valid && journal.header.kind == retime::RunKind::kImport)
            for (const retime::CopyEntry& c : journal.copies)
                if (!c.temporary.empty())
                    recorded.insert(retime::FoldedPath(c.temporary));
    }
    return recorded;
}

// One import's run, step by step: the temporaries of killed imports cleared, the journal written
// ahead, each recording copied (or its copy re-timed) and recorded, the journal closed, the
// recorder's memory kept.
class ImportRunner {
public:
    ImportRunner(PreparedImport& prepared, const retime::Clock& clock, const ImportHooks& hooks)
        : prepared_(prepared), plan_(prepared.plan), clock_(clock), hooks_(hooks),
          hashes_(prepared.plan.entries.size()) {}

    ImportRun Run(const retime::JournalHeader& header, const std::wstring& journalFolder) {
        ClearTemporaries(journalFolder);
        if (!CountActs()) {
            run_.journalled = true;
            return run_;
        }
        if (!WriteAhead(header, journalFolder))
            return run_;
        ActOnEach();
        SettleAll();
        prepared_.held.clear();
        Close();
        Remember();
        return run_;
    }

private:
    // Each copy written is finished (flushed to the disk, read back, given its times and its
    // name) on a thread of its own while the next is read from the recorder; two copies are
    // finished at once, as reading one back from the disk takes about as long as reading the next
    // from the recorder. They are recorded in the order they were made, one writer at a time:
    // each waits for its turn after it is finished. The run thread records only once both are done.
    struct Finishing {
        Worker worker;
        std::size_t entry = retime::kNoEntry;
        PendingCopy copy;
        ReadBackBuffer readBack;
        std::size_t turn = 0;
    };

    // Removes the temporary copies the journals of the journal folder name (of imports killed
    // while copying); others are only reported.
    void ClearTemporaries(const std::wstring& journalFolder) {
        if (prepared_.temporaries.empty())
            return;
        const std::unordered_set<std::u16string> recorded = RecordedTemporaries(journalFolder);
        for (const std::wstring& temporary : prepared_.temporaries) {
            if (recorded.count(retime::FoldedPath(U16(temporary))))
                ::DeleteFileW(LongPath(temporary).c_str());
            else
                run_.strangeTemporaries.push_back(temporary);
        }
    }

    // How many entries the run acts on, and how many it copies; false for none.
    bool CountActs() {
        for (const auto& e : plan_.entries) {
            acting_ += Acts(e);
            copies_ += e.outcome == ImportOutcome::kToCopy;
        }
        return acting_ > 0;
    }

    // Writes the journal first: nothing is copied or removed that it lacks.
    bool WriteAhead(const retime::JournalHeader& header, const std::wstring& journalFolder) {
        journal_ = JournalFile::WriteAhead(
            journalFolder, retime::JournalHeaderLine(header, U16(prepared_.folder)), plan_.entries.size(),
            [&](std::size_t i) {
                const auto& e = plan_.entries[i];
                if (e.retime.state == retime::RetimeState::kToRetime)
                    return retime::JournalMoveLine({i, plan_.volume, e.source.size, e.retime.oldTimes, e.times,
                                                    e.retime.sha256, e.retime.from, e.destination},
                                                   clock_);
                if (e.outcome != ImportOutcome::kToCopy)
                    return std::string();
                return retime::JournalCopyLine({i, plan_.volume, e.source.size, e.times, e.source.path, e.destination,
                                                U16(TemporaryCopyPath(e, i))},
                                               clock_);
            },
            run_.error);
        if (!journal_)
            return false;
        run_.journalled = true;
        run_.error.clear();
        run_.journal = journal_->Path();
        // The folder the copies go to (its nearest existing parent, until the first copy makes
        // it) as it is now: before each copy it must still be that very folder.
        if (!prepared_.folder.empty())
            destination_ = MarkOf(prepared_.folder);
        return true;
    }

    void ActOnEach() {
        for (std::size_t i = 0; i < plan_.entries.size(); ++i) {
            auto& e = plan_.entries[i];
            if (!Acts(e))
                continue;
            if (e.outcome == ImportOutcome::kToCopy) {
                const Step step = Copy(i);
                if (step == Step::kStop)
                    break;
                if (step == Step::kFinishing)
                    continue;
            } else {
                if (!SettleAll())
                    break;
                ActOnImported(i);
            }
            if (!Record(i))
                break;
        }
    }

    enum class Step { kRecord, kFinishing, kStop };

    // Copies entry `i`: handed to a finishing thread once written, or to be recorded here.
    Step Copy(std::size_t i) {
        auto& e = plan_.entries[i];
        if (hooks_.cancelled && hooks_.cancelled()) {
            run_.cancelled = true;
            return Step::kStop;
        }
        // Its volume gone (a USB disk pulled out, a mount undone), the folder's path may now
        // reach another folder, or the bare folder it was mounted on.
        if (destination_ && !StillTheSame(*destination_)) {
            if (SettleAll()) {
                Take(i,
                     {ImportOutcome::kFailed, retime::Reason(retime::Why::kDestinationGone, {Utf8(prepared_.folder)}),
                      ImportStop::kDestinationGone});
                Record(i);
            }
            return Step::kStop;
        }
        if (hooks_.starting)
            hooks_.starting(i, copiesDone_, copies_);
        const std::function<void(std::uint64_t)> copied = [&](std::uint64_t bytes) {
            if (hooks_.copied)
                hooks_.copied(bytesBefore_ + bytes, totalBytes_);
        };
        win::UniqueFile held;
        if (const auto found = prepared_.held.find(e.source.path); found != prepared_.held.end()) {
            held = std::move(found->second);
            prepared_.held.erase(found);
        }
        PendingCopy written;
        const Copied result = WriteCopy({e, i, plan_.volume, clock_, copied, testPause_, testFlip_, prepared_.recorder},
                                        buffers_, std::move(held), written);
        bytesBefore_ += e.source.size;
        ++copiesDone_;
        if (written) {
            // A copy before stopped the import: this one is not kept, and not reached.
            Finishing& slot = finishing_[nextSlot_];
            if (!Settle(slot))
                return Step::kStop;
            slot.entry = i;
            slot.copy = std::move(written);
            slot.turn = turnsGiven_++;
            nextSlot_ ^= 1;
            if (!slot.worker.Start([this, &slot] { Finish(slot); }))
                Finish(slot);
            return Step::kFinishing;
        }
        if (!SettleAll())
            return Step::kStop;
        Take(i, result);
        return Step::kRecord;
    }

    // Acts on an entry already imported: its copy re-timed where the plan says so; one the same
    // recording as another whose copy was not made fails.
    void ActOnImported(std::size_t i) {
        auto& e = plan_.entries[i];
        if (e.retime.state == retime::RetimeState::kToRetime) {
            const Copied result = RetimeCopy(e, plan_.volume, clock_, buffers_, NamingFor(i));
            e.outcome = result.outcome;
            e.reason = result.outcome == ImportOutcome::kAlreadyImported
                           ? retime::RetimeText(e, plan_.volume, clock_, true)
                           : result.reason;
        }
        if (e.sameAs != retime::kNoEntry && plan_.entries[e.sameAs].outcome != ImportOutcome::kImported) {
            // The same recording as one whose copy was not made: there is no copy to remove it for.
            e.outcome = ImportOutcome::kFailed;
            AddNote(e.reason, retime::Reason(retime::Why::kSameRecordingNotCopied,
                                             {Utf8(Wide(plan_.entries[e.sameAs].source.path))}));
        }
    }

    // Finishes a copy on a finishing thread. A copy just made is not compared again before its
    // recording goes, so the finishing threads never use the run thread's buffers. A copy finished
    // after another stopped the import is still recorded: it is made, and the journal must say so.
    void Finish(Finishing& slot) {
        std::wstring renamed;
        const Copied result =
            FinishCopy(std::move(slot.copy), slot.readBack, hashes_[slot.entry], NamingFor(slot.entry), renamed);
        if (!renamed.empty())
            plan_.entries[slot.entry].destination = U16(renamed);
        turns_.Await(slot.turn);
        Take(slot.entry, result);
        {
            Lock held(journalLock_);
            if (!Record(slot.entry))
                goesOn_ = false;
        }
        turns_.Pass();
    }

    // Joins `slot`; false once a copy stopped the import.
    bool Settle(Finishing& slot) {
        if (slot.entry != retime::kNoEntry) {
            slot.worker.Join();
            slot.entry = retime::kNoEntry;
        }
        return goesOn_.load();
    }
    bool SettleAll() {
        const bool first = Settle(finishing_[nextSlot_]);
        return Settle(finishing_[nextSlot_ ^ 1]) && first;
    }

    // An entry's outcome, and the run's first stop.
    void Take(std::size_t i, const Copied& result) {
        auto& e = plan_.entries[i];
        e.outcome = result.outcome;
        AddNote(e.reason, result.reason);
        Stop(result.stop, result.reason);
    }
    void Stop(ImportStop stop, const std::string& reason) {
        if (stop != ImportStop::kNone && run_.stop == ImportStop::kNone) {
            run_.stop = stop;
            run_.stopReason = reason;
        }
    }

    // Naming for entry `i`: a name given in place of a taken one goes to the journal first. The
    // finishing threads write the journal under the lock; the run thread only while neither runs.
    Naming NamingFor(std::size_t i) {
        return [this, i](const std::wstring& name) {
            Lock held(journalLock_);
            return journal_->Write(retime::JournalRenameLine(i, U16(name))) && journal_->Flush();
        };
    }

    // Writes down an entry's outcome, in the journal too, and removes its recording where asked;
    // false when the import stops there. The copy is recorded as made before its recording is
    // removed: an undo removes only copies recorded as made, and never one whose recording is
    // gone; so an outcome the journal cannot take stops the import with the recording kept.
    bool Record(std::size_t i) {
        auto& e = plan_.entries[i];
        // The hash of what the copy holds, beside its outcome: undo removes no copy without it.
        // A copy moved: the hash of what it moved, which undo moves back by.
        const std::string hash = e.outcome == ImportOutcome::kImported             ? hashes_[i]
                                 : e.retime.state == retime::RetimeState::kRetimed ? e.retime.sha256
                                                                                   : std::string();
        if (!WriteLine(retime::JournalImportLine(i, {e.outcome, e.removal, e.reason, hash}))) {
            if (e.removal == Removal::kToRemove) {
                e.removal = Removal::kKept;
                AddNote(e.reason, retime::Joined(retime::Reason(retime::Why::kNotRemoved), run_.stopReason));
            }
        } else if (e.removal == Removal::kToRemove &&
                   (e.outcome == ImportOutcome::kImported || e.outcome == ImportOutcome::kAlreadyImported)) {
            RemoveRecording(e, e.outcome == ImportOutcome::kImported, prepared_.recorder, buffers_);
            // Not written, the journal says the recording is still there: an undo then keeps the
            // copy, as it keeps any whose recording holds other bytes or none.
            WriteLine(retime::JournalImportLine(i, {e.outcome, e.removal, e.reason, hash}));
        }
        if (hooks_.finished)
            hooks_.finished(i);
        return run_.stop == ImportStop::kNone;
    }

    // One line to the journal; a line it cannot take stops the import.
    bool WriteLine(const std::string& line) {
        if (JournalTakesMore() && journal_->Write(line))
            return true;
        Stop(ImportStop::kJournalUnwritable, FileErrorText(retime::Why::kJournalNotWritten, ::GetLastError()));
        return false;
    }
    bool JournalTakesMore() {
        if (journalLinesLeft_ < 0)
            return true;
        if (journalLinesLeft_ == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        --journalLinesLeft_;
        return true;
    }

    // The end line once every outcome is in (a journal without it is one of a run cut short,
    // which undo takes as such), and everything to the disk.
    void Close() {
        if (!run_.cancelled && run_.stop == ImportStop::kNone)
            WriteLine(retime::JournalEndLine(acting_));
        if (!journal_->Flush())
            Stop(ImportStop::kJournalUnwritable, FileErrorText(retime::Why::kJournalNotWritten, ::GetLastError()));
    }

    // The recorder remembers what was copied from it, once the journal holds every outcome.
    void Remember() {
        std::vector<retime::RememberedRecording> imported;
        for (const retime::ImportEntry& e : plan_.entries)
            if (e.outcome == ImportOutcome::kImported)
                imported.push_back({e.source.path, e.times.lastWrite});
        RememberImported(prepared_.recorders, imported, clock_.utcNow, prepared_.recorderOffset);
    }

    PreparedImport& prepared_;
    retime::ImportPlan& plan_;
    const retime::Clock& clock_;
    const ImportHooks& hooks_;
    ImportRun run_;
    std::optional<JournalFile> journal_;
    std::optional<FolderMark> destination_;
    std::size_t acting_ = 0, copies_ = 0, copiesDone_ = 0;
    std::uint64_t bytesBefore_ = 0;
    const std::uint64_t totalBytes_ = plan_.BytesToCopy();
    // Tests only: each copy waits this long after its first block; each copy is written with
    // the byte at this offset changed; the journal takes only this many of the run's lines.
    const unsigned long testPause_ =
        static_cast<unsigned long>(TestSeamNumber(L"TOLLEX_RETIMER_TEST_COPY_DELAY").value_or(0));
    const long long testFlip_ = TestSeamNumber(L"TOLLEX_RETIMER_TEST_FLIP_BYTE").value_or(-1);
    long long journalLinesLeft_ = TestSeamNumber(L"TOLLEX_RETIMER_TEST_JOURNAL_LINES").value_or(-1);
    CopyBuffers buffers_;
    std::vector<std::string> hashes_; // of each copy made
    Finishing finishing_[2];
    std::size_t nextSlot_ = 0, turnsGiven_ = 0;
    TakingTurns turns_;
    SRWLOCK journalLock_ = SRWLOCK_INIT;
    std::atomic<bool> goesOn_ = true;
};

} // namespace

ImportRun RunImport(PreparedImport& prepared, const retime::Clock& clock, const retime::JournalHeader& header,
                    const std::wstring& journalFolder, const ImportHooks& hooks) {
    return ImportRunner(prepared, clock, hooks).Run(header, journalFolder);
}

} // namespace tollex::retimer
