#include "retimer/engine/import_run.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/engine/destination_identity.h"
#include "retimer/engine/file_error.h"
#include "retimer/engine/import_listing.h"
#include "retimer/engine/import_memo.h"
#include "retimer/engine/import_retime_run.h"
#include "retimer/engine/journal_file.h"
#include "retimer/engine/listing.h"
#include "retimer/engine/long_path.h"
#include "retimer/engine/test_seams.h"
#include "retimer/engine/volume_kinds.h"
#include "retimer/engine/wide.h"
#include "retimer/engine/worker.h"

#include <windows.h>

#include <atomic>
#include <optional>
#include <utility>
#include <unordered_map>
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

} // namespace

PreparedImport PrepareImport(const std::vector<std::u16string>& sources, const retime::Correction& correction,
                             const retime::ImportOptions& options, const retime::Clock& clock, VolumeKinds& volumes,
                             bool hold, ImportMemo* memo, const std::wstring& journalFolder) {
    PreparedImport prepared;
    std::vector<std::u16string> fullSources;
    for (const std::u16string& source : sources) {
        const auto full = FullPath(Wide(source));
        fullSources.push_back(full ? U16(*full) : source);
    }
    std::string overlap = retime::FolderOverlap(options.folder, fullSources);
    // The same folders reached by other paths: a drive letter on the recorder, a subst, a link or
    // a mounted folder. What cannot be opened is left to the listing to say.
    if (overlap.empty()) {
        if (const auto folder = FolderFactsOf(Wide(options.folder))) {
            std::vector<retime::FolderFacts> opened;
            for (const std::u16string& source : fullSources)
                if (auto facts = FolderFactsOf(Wide(source)); facts && facts->exists)
                    opened.push_back(std::move(*facts));
            overlap = retime::FolderOverlapByIdentity(*folder, opened);
        }
    }
    if (!overlap.empty()) {
        prepared.error =
            retime::Joined(retime::Reason(retime::Why::kBadImportTo, {Utf8(Wide(options.folder))}), overlap);
        return prepared;
    }
    std::vector<std::wstring> fullPaths;
    for (const std::u16string& source : fullSources)
        fullPaths.push_back(Wide(source));
    prepared.recorder = RecorderPaths(fullPaths);
    prepared.recorders = RecordersOf(fullPaths);
    prepared.remembered = RememberedOf(prepared.recorders);
    if (correction.source == retime::OffsetSource::kRecorderNow)
        prepared.recorderOffset = retime::RecorderNowOffset(correction.recorderShows, clock);
    Recordings recordings = ListRecordings(sources, prepared.recorder, volumes);
    if (!recordings.ok) {
        prepared.error = std::move(recordings.error);
        return prepared;
    }
    prepared.tooDeep = std::move(recordings.tooDeep);
    const std::wstring folder = Wide(options.folder);
    FolderContents contents = ReadFolder(folder, volumes);
    // A fingerprint is taken of a recording only where another file has its size: the start of
    // each is its end less its length, whatever the correction, so each is opened once here.
    std::unordered_map<std::uint64_t, std::size_t> sizes;
    for (const retime::FolderFile& f : contents.files)
        ++sizes[f.size];
    for (const retime::FileFacts& f : recordings.files)
        ++sizes[f.size];
    std::vector<bool> printed;
    for (const retime::FileFacts& f : recordings.files)
        printed.push_back(sizes[f.size] > 2); // of two, the plan compares the bytes at once
    // A recording whose size only one file of FOLDER shares is compared with it in the same open
    // that reads its length: the plan's comparison of that pair, each read once.
    std::unordered_map<std::uint64_t, const std::u16string*> onlyOfSize;
    for (const retime::FolderFile& f : contents.files)
        if (sizes[f.size] == 2)
            onlyOfSize[f.size] = &f.path;
    std::vector<const std::u16string*> compareWith(recordings.files.size(), nullptr);
    for (std::size_t i = 0; i < recordings.files.size(); ++i)
        if (const auto found = onlyOfSize.find(recordings.files[i].size); found != onlyOfSize.end())
            compareWith[i] = found->second;
    std::vector<std::optional<bool>> pairSame(recordings.files.size());
    const PairCompare pairs{compareWith, pairSame};
    const std::vector<std::optional<retime::ContentHash>> prints =
        ReadRecordings(recordings.files, prepared.recorder, printed, hold ? &prepared.held : nullptr, memo, &pairs);
    std::unordered_map<std::u16string, std::pair<const std::u16string*, bool>> comparedOf;
    for (std::size_t i = 0; i < recordings.files.size(); ++i)
        if (pairSame[i])
            comparedOf.emplace(recordings.files[i].path, std::pair(compareWith[i], *pairSame[i]));
    // Each file as the memo knows it, by path.
    std::unordered_map<std::u16string, KnownFile> known;
    if (memo) {
        for (const retime::FileFacts& f : recordings.files)
            known.emplace(f.path, KnownFile{f.path, f.size, f.times.lastWrite});
        for (std::size_t i = 0; i < contents.files.size(); ++i)
            known.emplace(contents.files[i].path,
                          KnownFile{contents.files[i].path, contents.files[i].size, contents.lastWrites[i]});
    }
    const auto knownAs = [&](const std::u16string& path) {
        const auto found = known.find(path);
        return found != known.end() ? found->second : KnownFile{path, 0, 0};
    };
    std::unordered_map<std::u16string, std::optional<retime::ContentHash>> printOf;
    for (std::size_t i = 0; i < prints.size(); ++i)
        if (printed[i])
            printOf.emplace(recordings.files[i].path, prints[i]);
    retime::ImportOptions planned = options;
    planned.sources = fullSources;
    prepared.plan =
        retime::PlanImport(std::move(recordings.files), correction, clock, planned, volumes.Of(folder + L"\\"));
    if (!prepared.plan.ok) {
        prepared.error = retime::Joined(retime::Reason(retime::Why::kBadArgument), prepared.plan.error);
        return prepared;
    }
    CopyBuffers buffers;
    // A digest by path: taken once, and kept in the memo for the window's next plan.
    const auto digest = [&](const std::u16string& path, bool whole) -> std::optional<retime::ContentHash> {
        const auto take = [&] { return whole ? Fingerprint(Wide(path), buffers) : Print(Wide(path), buffers); };
        if (!memo)
            return take();
        const KnownFile file = knownAs(path);
        if (const auto* kept = whole ? memo->HashOf(file) : memo->PrintOf(file))
            return *kept;
        const auto taken = take();
        if (taken) // one that cannot be read now may be read at the next plan
            whole ? memo->KeepHash(file, taken) : memo->KeepPrint(file, taken);
        return taken;
    };
    retime::FindAlreadyImported(
        prepared.plan, contents.files,
        [&](const std::u16string& path) {
            if (const auto taken = printOf.find(path); taken != printOf.end())
                return taken->second;
            return digest(path, false);
        },
        [&](const std::u16string& path) { return digest(path, true); },
        [&](const std::u16string& a, const std::u16string& b) -> std::optional<bool> {
            if (const auto found = comparedOf.find(a); found != comparedOf.end() && *found->second.first == b) {
                if (memo)
                    memo->KeepSame(knownAs(a), knownAs(b), found->second.second);
                return found->second.second;
            }
            if (!memo)
                return SameContents(Wide(a), Wide(b), buffers);
            const KnownFile recording = knownAs(a), other = knownAs(b);
            if (const bool* same = memo->SameOf(recording, other))
                return *same;
            const std::optional<bool> same = SameContents(Wide(a), Wide(b), buffers);
            if (same)
                memo->KeepSame(recording, other, *same);
            return same;
        });
    // Only a correction gives copies times of its own: an import without one (the window's
    // default) leaves every copy found as it is, whatever correction made it.
    if (correction.source != retime::OffsetSource::kNone || correction.startFromLength)
        FindCopiesToRetime(prepared.plan, journalFolder, buffers);
    retime::AssignDestinations(prepared.plan, contents.taken);
    retime::SayRetimes(prepared.plan, clock);
    // Only those to copy stay held: the others may be removed from the recorder.
    for (const retime::ImportEntry& e : prepared.plan.entries)
        if (e.outcome != retime::ImportOutcome::kToCopy)
            prepared.held.erase(e.source.path);
    prepared.temporaries = std::move(contents.temporaries);
    prepared.folder = folder;
    prepared.ok = true;
    return prepared;
}

ImportRun RunImport(PreparedImport& prepared, const retime::Clock& clock, const retime::JournalHeader& header,
                    const std::wstring& journalFolder, const ImportHooks& hooks) {
    ImportRun run;
    retime::ImportPlan& plan = prepared.plan;
    // The folder the copies go to (its nearest existing parent, until the first copy makes it)
    // as it is now: before each copy it must still be that very folder.
    const std::optional<FolderMark> destination = prepared.folder.empty() ? std::nullopt : MarkOf(prepared.folder);
    if (!prepared.temporaries.empty()) {
        const std::unordered_set<std::u16string> recorded = RecordedTemporaries(journalFolder);
        for (const std::wstring& temporary : prepared.temporaries) {
            if (recorded.count(retime::FoldedPath(U16(temporary))))
                ::DeleteFileW(LongPath(temporary).c_str());
            else
                run.strangeTemporaries.push_back(temporary);
        }
    }
    std::size_t acting = 0, copies = 0;
    for (const auto& e : plan.entries) {
        acting += Acts(e);
        copies += e.outcome == ImportOutcome::kToCopy;
    }
    if (acting == 0) {
        run.journalled = true;
        return run;
    }
    // No recording is copied or removed that the journal does not hold first.
    std::optional<JournalFile> journal = JournalFile::WriteAhead(
        journalFolder, retime::JournalHeaderLine(header, U16(prepared.folder)), plan.entries.size(),
        [&](std::size_t i) {
            const auto& e = plan.entries[i];
            if (e.retime.state == retime::RetimeState::kToRetime)
                return retime::JournalMoveLine({i, plan.volume, e.source.size, e.retime.oldTimes, e.times,
                                                e.retime.sha256, e.retime.from, e.destination},
                                               clock);
            if (e.outcome != ImportOutcome::kToCopy)
                return std::string();
            return retime::JournalCopyLine(
                {i, plan.volume, e.source.size, e.times, e.source.path, e.destination, U16(TemporaryCopyPath(e, i))},
                clock);
        },
        run.error);
    if (!journal)
        return run;
    run.journalled = true;
    run.error.clear();
    run.journal = journal->Path();

    // Tests only: each copy waits this long after its first block; each copy is written with
    // the byte at this offset changed.
    const unsigned long testPause =
        static_cast<unsigned long>(TestSeamNumber(L"TOLLEX_RETIMER_TEST_COPY_DELAY").value_or(0));
    const long long testFlip = TestSeamNumber(L"TOLLEX_RETIMER_TEST_FLIP_BYTE").value_or(-1);
    const std::uint64_t totalBytes = plan.BytesToCopy();
    std::uint64_t bytesBefore = 0;
    std::size_t copiesDone = 0;
    CopyBuffers buffers;
    std::vector<std::string> hashes(plan.entries.size()); // of each copy made

    // Writes down an entry's outcome, in the journal too, and removes its recording where asked;
    // false when the import stops there.
    const auto record = [&](std::size_t i) {
        auto& e = plan.entries[i];
        // The copy is recorded as made before its recording is removed: an undo removes only
        // copies recorded as made, and never one whose recording is gone.
        // The hash of what the copy holds, beside its outcome: undo removes no copy without it.
        // A copy moved: the hash of what it moved, which undo moves back by.
        const std::string hash = e.outcome == ImportOutcome::kImported             ? hashes[i]
                                 : e.retime.state == retime::RetimeState::kRetimed ? e.retime.sha256
                                                                                   : std::string();
        journal->Write(retime::JournalImportLine(i, {e.outcome, e.removal, e.reason, hash}));
        if (e.removal == Removal::kToRemove &&
            (e.outcome == ImportOutcome::kImported || e.outcome == ImportOutcome::kAlreadyImported)) {
            RemoveRecording(e, e.outcome == ImportOutcome::kImported, prepared.recorder, buffers);
            journal->Write(retime::JournalImportLine(i, {e.outcome, e.removal, e.reason, hash}));
        }
        if (hooks.finished)
            hooks.finished(i);
        return run.stop == ImportStop::kNone;
    };
    const auto take = [&](std::size_t i, const Copied& result) {
        auto& e = plan.entries[i];
        e.outcome = result.outcome;
        AddNote(e.reason, result.reason);
        if (result.stop != ImportStop::kNone && run.stop == ImportStop::kNone) { // the first stop is the run's
            run.stop = result.stop;
            run.stopReason = result.reason;
        }
    };
    // Each copy written is finished (flushed to the disk, read back, given its times and its
    // name) on a thread of its own while the next is read from the recorder; two copies are
    // finished at once, as reading one back from the disk takes about as long as reading the next
    // from the recorder. They are recorded in the order they were made, one writer at a time:
    // each waits for its turn after it is finished. This thread records only once both are done.
    struct Finishing {
        Worker worker;
        std::size_t entry = retime::kNoEntry;
        PendingCopy copy;
        ReadBackBuffer readBack;
        std::size_t turn = 0;
    };
    // A name taken after the plan: the journal names the one given instead before it is given.
    // The finishing threads write the journal under this lock; this thread only while neither runs.
    SRWLOCK journalLock = SRWLOCK_INIT;
    const auto naming = [&](std::size_t i) -> Naming {
        return [&, i](const std::wstring& name) {
            Lock held(journalLock);
            return journal->Write(retime::JournalRenameLine(i, U16(name))) && journal->Flush();
        };
    };
    Finishing finishing[2];
    std::size_t nextSlot = 0, turnsGiven = 0;
    TakingTurns turns;
    std::atomic<bool> goesOn = true;
    // A copy just made is not compared again before its recording is removed, so the finishing
    // threads never use the run thread's buffers. A copy finished after an earlier one stopped
    // the import is recorded all the same: it is made, and the journal must say so.
    const auto finish = [&](Finishing& slot) {
        std::wstring renamed;
        const Copied result =
            FinishCopy(std::move(slot.copy), slot.readBack, hashes[slot.entry], naming(slot.entry), renamed);
        if (!renamed.empty())
            plan.entries[slot.entry].destination = U16(renamed);
        turns.Await(slot.turn);
        take(slot.entry, result);
        {
            Lock held(journalLock);
            if (!record(slot.entry))
                goesOn = false;
        }
        turns.Pass();
    };
    // False when a copy being finished stopped the import.
    const auto settle = [&](Finishing& slot) {
        if (slot.entry != retime::kNoEntry) {
            slot.worker.Join();
            slot.entry = retime::kNoEntry;
        }
        return goesOn.load();
    };
    const auto settleAll = [&] {
        const bool first = settle(finishing[nextSlot]);
        return settle(finishing[nextSlot ^ 1]) && first;
    };
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        auto& e = plan.entries[i];
        if (!Acts(e))
            continue;
        if (e.outcome == ImportOutcome::kToCopy) {
            if (hooks.cancelled && hooks.cancelled()) {
                run.cancelled = true;
                break;
            }
            // Its volume gone (a USB disk pulled out, a mount undone), the folder's path may
            // now reach another folder, or the bare folder it was mounted on.
            if (destination && !StillTheSame(*destination)) {
                if (!settleAll())
                    break;
                take(i, {ImportOutcome::kFailed, retime::Reason(retime::Why::kDestinationGone, {Utf8(prepared.folder)}),
                         ImportStop::kDestinationGone});
                record(i);
                break;
            }
            if (hooks.starting)
                hooks.starting(i, copiesDone, copies);
            const std::function<void(std::uint64_t)> copied = [&](std::uint64_t bytes) {
                if (hooks.copied)
                    hooks.copied(bytesBefore + bytes, totalBytes);
            };
            win::UniqueFile held;
            if (const auto found = prepared.held.find(e.source.path); found != prepared.held.end()) {
                held = std::move(found->second);
                prepared.held.erase(found);
            }
            PendingCopy written;
            const Copied result = WriteCopy({e, i, plan.volume, clock, copied, testPause, testFlip, prepared.recorder},
                                            buffers, std::move(held), written);
            bytesBefore += e.source.size;
            ++copiesDone;
            if (written) {
                // A copy before stopped the import: this one is not kept, and not reached.
                Finishing& slot = finishing[nextSlot];
                if (!settle(slot))
                    break;
                slot.entry = i;
                slot.copy = std::move(written);
                slot.turn = turnsGiven++;
                nextSlot ^= 1;
                if (!slot.worker.Start([&finish, &slot] { finish(slot); }))
                    finish(slot);
                continue;
            }
            if (!settleAll())
                break;
            take(i, result);
        } else {
            if (!settleAll())
                break;
            if (e.retime.state == retime::RetimeState::kToRetime) {
                const Copied result = RetimeCopy(e, plan.volume, clock, buffers, naming(i));
                e.outcome = result.outcome;
                e.reason = result.outcome == ImportOutcome::kAlreadyImported
                               ? retime::RetimeText(e, plan.volume, clock, true)
                               : result.reason;
            }
            if (e.sameAs != retime::kNoEntry && plan.entries[e.sameAs].outcome != ImportOutcome::kImported) {
                // The same recording as one whose copy was not made: there is no copy to remove it for.
                e.outcome = ImportOutcome::kFailed;
                AddNote(e.reason, retime::Reason(retime::Why::kSameRecordingNotCopied,
                                                 {Utf8(Wide(plan.entries[e.sameAs].source.path))}));
            }
        }
        if (!record(i))
            break;
    }
    settleAll();
    prepared.held.clear();
    if (!run.cancelled && run.stop == ImportStop::kNone)
        journal->Write(retime::JournalEndLine(acting));
    journal->Flush();
    // The recorder remembers what was copied from it, once the journal holds every outcome.
    std::vector<retime::RememberedRecording> imported;
    for (const retime::ImportEntry& e : plan.entries)
        if (e.outcome == ImportOutcome::kImported)
            imported.push_back({e.source.path, e.times.lastWrite});
    RememberImported(prepared.recorders, imported, clock.utcNow, prepared.recorderOffset);
    return run;
}

} // namespace tollex::retimer
