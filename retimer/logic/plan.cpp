#include "retimer/logic/plan.h"

#include "retimer/logic/reason_codes.h"

#include "core/civil_time.h"
#include "retimer/logic/natural_order.h"
#include "retimer/logic/stamp.h"
#include "retimer/logic/utf.h"
#include "retimer/logic/volume_rules.h"
#include "retimer/logic/wall_clock.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_set>

namespace tollex::retime {

namespace {

void AddNote(std::string& reason, const std::string& note) { AddReason(reason, note); }

// `a` + `b` saturated: a shift of millennia near the range's ends is refused, not wrapped.
Ticks Add(Ticks a, Ticks b) {
    constexpr Ticks kMax = std::numeric_limits<Ticks>::max(), kMin = std::numeric_limits<Ticks>::min();
    if (b > 0 && a > kMax - b)
        return kMax / 2;
    if (b < 0 && a < kMin - b)
        return kMin / 2;
    return a + b;
}

std::u16string Folded(std::u16string path) {
    for (char16_t& c : path)
        c = FoldCase(c);
    return path;
}

// A time moved by a change of wall-clock time, read on the volume it is on and written for the
// volume it goes to; a note in `reason` when the wall time aimed at is one the clocks skip. A
// time not moved on its own volume keeps its exact value, which in the repeated hour the way
// back from its wall time would not give.
Ticks Moved(Ticks utc, Ticks change, VolumeKind from, VolumeKind to, const Clock& clock, TimeMask which,
            std::string& reason) {
    if (change == 0 && from == to)
        return utc;
    const Ticks wall = Add(clock.ToWall(utc, from), change);
    const Ticks moved = clock.ToUtc(wall, to);
    if (const Ticks shows = clock.ToWall(moved, to); shows != wall)
        AddNote(reason, Reason(Why::kClocksSkip, {TimeWord(which), FormatLocal(wall, 0), FormatLocal(shows, 0)}));
    return moved;
}

} // namespace

const char* OutcomeName(Outcome outcome, bool dryRun) {
    switch (outcome) {
    case Outcome::kPlanned:
        return dryRun ? "would change" : "not reached";
    case Outcome::kUnchanged:
        return "unchanged";
    case Outcome::kRefused:
        return "refused";
    case Outcome::kDone:
        return "done";
    case Outcome::kFailed:
        return "failed";
    case Outcome::kSkipped:
        return "skipped";
    }
    return "?";
}

bool IsFailure(Outcome outcome) {
    return outcome == Outcome::kRefused || outcome == Outcome::kFailed || outcome == Outcome::kSkipped ||
           outcome == Outcome::kPlanned;
}

unsigned PlanEntry::Changed() const {
    unsigned mask = 0;
    if (newTimes.creation != file.times.creation)
        mask |= kCreation;
    if (newTimes.lastAccess != file.times.lastAccess)
        mask |= kLastAccess;
    if (newTimes.lastWrite != file.times.lastWrite)
        mask |= kLastWrite;
    return mask;
}

Ticks RecorderNowOffset(const LocalDateTime& shows, const Clock& clock) {
    const Ticks localNow = clock.utcNow + clock.offset;
    const Ticks wholeSeconds = localNow - ((localNow % kSecond) + kSecond) % kSecond;
    return wholeSeconds - (LocalToUtc(shows, 0));
}

void SortAsPlanned(std::vector<FileFacts>& files) {
    const auto before = [](const FileFacts& a, const FileFacts& b) { return PathBefore(a.path, b.path); };
    // A preview plans the same files again and again, already in this order.
    if (!std::is_sorted(files.begin(), files.end(), before))
        std::stable_sort(files.begin(), files.end(), before);
}

Plan BuildPlan(std::vector<FileFacts> files, const Correction& correction, const Clock& clock) {
    Plan plan;
    SortAsPlanned(files);

    // Per file, the offset its times move by, and with references the file it is taken from.
    std::vector<Ticks> offsets(files.size(), 0);
    std::vector<std::size_t> referenceOf(files.size(), kNoEntry);
    switch (correction.source) {
    case OffsetSource::kNone:
        break;
    case OffsetSource::kShift:
        std::fill(offsets.begin(), offsets.end(), correction.shift);
        break;
    case OffsetSource::kRecorderNow:
        std::fill(offsets.begin(), offsets.end(), RecorderNowOffset(correction.recorderShows, clock));
        break;
    case OffsetSource::kReference: {
        if (correction.references.empty())
            break;
        // The reference of each listed file, by position in the order.
        std::vector<std::optional<Ticks>> at(files.size());
        for (const Reference& reference : correction.references) {
            const auto found = std::find_if(files.begin(), files.end(),
                                            [&](const FileFacts& f) { return SamePath(f.path, reference.path); });
            if (found == files.end()) {
                plan.error = Reason(Why::kReferenceNotListed, {ToUtf8(reference.path)});
                return plan;
            }
            const auto index = static_cast<std::size_t>(found - files.begin());
            if (at[index]) {
                plan.error = Reason(Why::kReferenceTwice, {ToUtf8(reference.path)});
                return plan;
            }
            // Wall time against wall time: the real end typed minus the present one shown.
            at[index] = DateTimeToTicks(reference.real) - clock.ToWall(found->times.lastWrite, found->volume);
        }
        std::optional<Ticks> current;
        const std::size_t first = static_cast<std::size_t>(
            std::find_if(at.begin(), at.end(), [](const auto& o) { return o.has_value(); }) - at.begin());
        std::size_t currentAt = first;
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (at[i]) {
                current = at[i];
                currentAt = i;
            }
            if (!current) // before the first reference: the first one's
                current = at[first];
            offsets[i] = *current;
            referenceOf[i] = currentAt;
        }
        break;
    }
    }
    // A stretch of right times is not moved by the offset of another.
    if (!correction.only.empty()) {
        std::unordered_set<std::u16string> only;
        for (const std::u16string& path : correction.only)
            only.insert(Folded(path));
        for (std::size_t i = 0; i < files.size(); ++i)
            if (!only.contains(Folded(files[i].path))) {
                offsets[i] = 0;
                referenceOf[i] = kNoEntry;
            }
    }

    plan.entries.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        PlanEntry entry;
        entry.file = std::move(files[i]);
        const FileTimes& old = entry.file.times;
        FileTimes& now = entry.newTimes;
        now = old;
        const VolumeKind volume = entry.file.volume;
        const VolumeKind target = entry.file.writtenTo.value_or(volume);
        // Each time moved by the change of wall time on its volume's rule, then as the volume
        // it goes to keeps it. A time the correction does not move is left as it is, unless it
        // goes to another volume: then it keeps its wall time there.
        const auto move = [&](Ticks t, TimeMask which) {
            const Ticks change = correction.times & which ? offsets[i] : 0;
            const Ticks moved = Moved(t, change, volume, target, clock, which, entry.reason);
            return KeptValue(target, which, moved, clock.OffsetAt(moved, target));
        };
        if (correction.times & kCreation || target != volume)
            now.creation = move(old.creation, kCreation);
        if (correction.times & kLastAccess || target != volume)
            now.lastAccess = move(old.lastAccess, kLastAccess);
        if (correction.times & kLastWrite || target != volume)
            now.lastWrite = move(old.lastWrite, kLastWrite);
        std::string said; // a skipped hour is said of the last write where it is written
        entry.end = Moved(old.lastWrite, offsets[i], volume, target, clock, kLastWrite, said);
        if (correction.startFromLength) {
            // The recording began its length before it really ended: the corrected end, whether
            // or not the last write itself is written. Without a length the creation time is
            // left as it is.
            if (entry.file.length.known) {
                const Ticks start = Add(entry.end, -entry.file.length.ticks);
                now.creation = KeptValue(target, kCreation, start, clock.OffsetAt(start, target));
            } else {
                now.creation = old.creation;
                AddNote(entry.reason, Joined(Reason(Why::kLengthNotRead), entry.file.length.problem));
            }
        }
        entry.reference = referenceOf[i] == i ? kNoEntry : referenceOf[i];
        entry.isReference = referenceOf[i] == i;

        const unsigned changed = entry.Changed();
        entry.outcome = changed == 0 ? Outcome::kUnchanged : Outcome::kPlanned;
        if (!entry.file.skip.empty()) {
            entry.newTimes = old;
            entry.outcome = Outcome::kSkipped;
            entry.reason = entry.file.skip;
            plan.entries.push_back(std::move(entry));
            continue;
        }
        // Only the times that change are judged; a copy gets all three (0, which no file time
        // is, leaves the copy's own).
        for (TimeMask which : {kCreation, kLastWrite, kLastAccess}) {
            const Ticks value = which == kCreation     ? now.creation
                                : which == kLastAccess ? now.lastAccess
                                                       : now.lastWrite;
            if (!(changed & which) && !(entry.file.writtenTo && value != 0))
                continue;
            const Ticks offset = clock.OffsetAt(value, target);
            if (!InFileTimeRange(value, offset)) {
                entry.outcome = Outcome::kRefused;
                AddNote(entry.reason, Reason(Why::kOutsideFileTimes, {TimeWord(which)}));
                break;
            }
            if (!VolumeHolds(target, value, offset)) {
                entry.outcome = Outcome::kRefused;
                AddNote(entry.reason, Reason(Why::kOutsideVolume,
                                             {TimeWord(which), FormatLocal(value, offset), VolumeKindName(target)}));
                break;
            }
        }
        plan.entries.push_back(std::move(entry));
    }
    HoldBackStretches(plan);
    plan.ok = true;
    return plan;
}

bool ReferenceLetsThrough(Outcome outcome) {
    return outcome == Outcome::kPlanned || outcome == Outcome::kDone || outcome == Outcome::kUnchanged;
}

std::string ReferenceNotWritten(const PlanEntry& reference) {
    return Reason(Why::kReferenceNotCorrected, {ToUtf8(reference.file.path)});
}

void HoldBackStretches(Plan& plan) {
    for (PlanEntry& e : plan.entries) {
        if (e.reference == kNoEntry || e.reference >= plan.entries.size() || e.outcome != Outcome::kPlanned)
            continue;
        const PlanEntry& reference = plan.entries[e.reference];
        if (ReferenceLetsThrough(reference.outcome))
            continue;
        e.outcome = Outcome::kSkipped;
        e.reason = ReferenceNotWritten(reference);
        e.newTimes = e.file.times;
    }
}

} // namespace tollex::retime
