/*
 * Matches copies found on disk against what import journals recorded, to settle whether a copy may
 * be given new times. AddMadeCopies gathers the records by folded path, several to a path, and the
 * records of one path are what DecideRetime and ChangedSinceMade judge by. DecideRetime either
 * adds a note to the entry's reason or marks it kToRetime with its present place, times and hash.
 * RetimeText compares that place with the entry's destination, so SayRetimes has to run once
 * destinations are settled.
 */
#include "retimer/logic/import_retime.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/logic/stamp.h"
#include "retimer/logic/utf.h"
#include "retimer/logic/volume_rules.h"

namespace tollex::retime {

namespace {

constexpr std::uint32_t kReadOnly = 0x1, kLink = 0x400; // FILE_ATTRIBUTE_REPARSE_POINT

// The times judged of a copy that should have `wanted`: the last write, the creation unless the
// platform keeps none (it reads as the last write).
unsigned JudgedTimes(VolumeKind volume, const FileTimes& wanted, const FileTimes& now) {
    unsigned mask = 0;
    if (wanted.lastWrite)
        mask |= kLastWrite;
    if (wanted.creation && !CreationNotKept(volume, wanted, now))
        mask |= kCreation;
    return mask;
}

} // namespace

void AddMadeCopies(const JournalContents& journal, MadeCopies& made) {
    if (!journal.valid || journal.header.kind != RunKind::kImport)
        return;
    for (const CopyEntry& c : journal.copies) {
        const auto result = journal.imported.find(c.index);
        if (result != journal.imported.end() && result->second.outcome == ImportOutcome::kImported &&
            !result->second.sha256.empty())
            made.emplace(FoldedPath(c.destination),
                         MadeCopy{result->second.sha256, c.times, c.volume, c.destination, c.source, c.size});
    }
    // A move is written before it is made: a file with its bytes at either place, with either
    // times, was put there by it, whether or not the run lived to say so (it gives the times
    // first, then the place).
    for (const MoveEntry& m : journal.moves) {
        // The multimap keeps both records of the new place, one with each set of times. The old
        // place is recorded with the new times only: a file there with its old times is as it was
        // before the move.
        made.emplace(FoldedPath(m.to), MadeCopy{m.sha256, m.newTimes, m.volume, m.to, {}, m.size});
        made.emplace(FoldedPath(m.to), MadeCopy{m.sha256, m.oldTimes, m.volume, m.to, {}, m.size});
        made.emplace(FoldedPath(m.from), MadeCopy{m.sha256, m.newTimes, m.volume, m.from, {}, m.size});
    }
}

bool ChangedSinceMade(const std::vector<const MadeCopy*>& records, const std::optional<std::string>& now) {
    if (!now || records.empty())
        return false;
    // One match is enough, since several imports may have written to the same path.
    for (const MadeCopy* record : records)
        if (record->sha256 == *now)
            return false;
    return true;
}

void NoteChangedCopy(ImportEntry& e, std::u16string_view copy) {
    AddReason(e.reason, Reason(Why::kEarlierCopyChanged, {ToUtf8(copy)}));
}

bool HasImportTimes(VolumeKind volume, const FileTimes& wanted, const FileTimes& now) {
    return SameTimes(volume, JudgedTimes(volume, wanted, now), wanted, now);
}

std::string RetimeText(const ImportEntry& e, VolumeKind volume, const Clock& clock, bool done) {
    const auto stamp = [&](Ticks utc) { return FormatLocal(utc, clock, volume); };
    std::string reason =
        Reason(done ? Why::kCopyRetimed : Why::kCopyToRetime, {stamp(e.times.creation), stamp(e.times.lastWrite)});
    if (FoldedPath(e.retime.from) != FoldedPath(e.destination))
        AddReason(reason, Reason(Why::kCopyWasAt, {ToUtf8(e.retime.from)}));
    return reason;
}

void SayRetimes(ImportPlan& plan, const Clock& clock) {
    for (ImportEntry& e : plan.entries)
        if (e.retime.state == RetimeState::kToRetime)
            e.reason = RetimeText(e, plan.volume, clock, false);
}

void DecideRetime(ImportEntry& e, const FoundCopy& found, const std::vector<const MadeCopy*>& records,
                  VolumeKind volume) {
    const std::string path = ToUtf8(e.destination);
    if (records.empty())
        return AddReason(e.reason, Reason(Why::kCopyNotOurs, {path}));
    if (!found.sha256)
        return AddReason(e.reason, Reason(Why::kCopyUnreadableToCompare, {path}));
    const MadeCopy* made = nullptr;
    // Bytes and times have to match within one record, not bytes from one and times from another.
    // Where several fit, the last is taken; their hashes are equal anyway.
    for (const MadeCopy* record : records)
        if (found.sha256 && *found.sha256 == record->sha256 &&
            SameTimes(volume, JudgedTimes(volume, record->times, found.times), record->times, found.times))
            made = record;
    if (!made || found.attributes & (kReadOnly | kLink))
        return AddReason(e.reason, Reason(Why::kCopyChangedSinceMade, {path}));
    // The present destination is stored as the place the copy lies at before the next line
    // overwrites it; in the other order that place would be lost.
    e.retime = {RetimeState::kToRetime, e.destination, found.times, made->sha256};
    e.destination = e.named;
}

} // namespace tollex::retime
