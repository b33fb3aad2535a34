#include "retimer/logic/undo.h"

#include "core/civil_time.h"
#include "retimer/logic/tests/reason_english.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

constexpr Ticks kHour = 3600 * kSecond;

TEST(Undo, DecidesByTheRunsNewTimesAtTheVolumesResolution) {
    const Ticks t = DateTimeToTicks({2000, 1, 1, 0, 0, 0});
    const FileTimes old{t, t + 5 * kHour, t + kHour};
    const FileTimes now{t + 24 * kHour, t + 5 * kHour, t + 25 * kHour + kSecond};
    const JournalEntry fat{0, u"Z:\\a.wav", VolumeKind::kFat, 0x20, old, now};
    const JournalEntry exact{0, u"Z:\\a.wav", VolumeKind::kExact, 0x20, old, now};
    struct Case {
        const JournalEntry& entry;
        FileTimes current;
        UndoVerdict verdict;
    } cases[] = {
        {fat, now, UndoVerdict::kRestore},
        // FAT kept the odd second one lower.
        {fat, {now.creation, now.lastAccess, now.lastWrite - kSecond}, UndoVerdict::kRestore},
        {exact, {now.creation, now.lastAccess, now.lastWrite - kSecond}, UndoVerdict::kChangedSince},
        // The run never reached it.
        {fat, old, UndoVerdict::kAlreadyOld},
        // The last access moved since, but the run did not change it: still the run's times.
        {exact, {now.creation, now.lastAccess + kHour, now.lastWrite}, UndoVerdict::kRestore},
        {exact, {now.creation, now.lastAccess, now.lastWrite + 3 * kHour}, UndoVerdict::kChangedSince},
        // Wine: the creation reads as the last write, whatever was set.
        {exact, {now.lastWrite, now.lastAccess, now.lastWrite}, UndoVerdict::kRestore},
        {exact, {old.lastWrite, old.lastAccess, old.lastWrite}, UndoVerdict::kAlreadyOld},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JudgeUndo(c.entry, c.current, 0).verdict, c.verdict)
            << c.current.creation << " " << c.current.lastWrite;
}

TEST(Undo, PlanPutsBackOnlyWhatTheRunChanged) {
    const Ticks t = DateTimeToTicks({2000, 1, 1, 0, 0, 0});
    JournalContents journal;
    journal.valid = true;
    const FileTimes old{t, t + 5 * kHour, t + kHour};
    const FileTimes now{t + kHour, t + 5 * kHour, t + 2 * kHour};
    journal.entries = {{0, u"Z:\\done.wav", VolumeKind::kExact, 0x21, old, now},
                       {1, u"Z:\\untouched.wav", VolumeKind::kExact, 0x21, old, now},
                       {2, u"Z:\\edited.wav", VolumeKind::kExact, 0x20, old, now},
                       {3, u"Z:\\gone.wav", VolumeKind::kExact, 0x20, old, now},
                       {4, u"Z:\\cleared.wav", VolumeKind::kExact, 0x21, old, now}};
    const FileTimes accessed{now.creation, now.lastAccess + kHour, now.lastWrite};
    const Plan plan = BuildUndoPlan(journal,
                                    {CurrentFile{0x21, accessed}, CurrentFile{0x21, old},
                                     CurrentFile{0x20, {t, t, t + 9 * kHour}}, std::nullopt, CurrentFile{0x20, old}},
                                    0);
    ASSERT_EQ(plan.entries.size(), 5u);
    EXPECT_EQ(plan.entries[0].outcome, Outcome::kPlanned);
    EXPECT_EQ(plan.entries[0].newTimes, (FileTimes{old.creation, accessed.lastAccess, old.lastWrite}));
    EXPECT_EQ(plan.entries[0].file.times, accessed);
    EXPECT_FALSE(plan.entries[0].putBackReadOnly);
    EXPECT_EQ(plan.entries[1].outcome, Outcome::kUnchanged);
    EXPECT_EQ(plan.entries[2].outcome, Outcome::kSkipped);
    EXPECT_NE(English(plan.entries[2].reason).find("changed since"), std::string::npos);
    EXPECT_EQ(plan.entries[3].outcome, Outcome::kSkipped);
    // Killed between clearing read-only and putting it back: the attribute comes back.
    EXPECT_EQ(plan.entries[4].outcome, Outcome::kPlanned);
    EXPECT_TRUE(plan.entries[4].putBackReadOnly);
    EXPECT_TRUE(HasReason(plan.entries[4].reason, Why::kReadOnlyToPutBack)) << English(plan.entries[4].reason);
    EXPECT_EQ(plan.entries[4].newTimes, old);
}

// FAT keeps local wall time and the system converts it with the offset in force now: after a
// clock change every time reads moved by the run's offset minus the offset now. Undo judges
// against the moved times and puts back the old wall times; volumes that keep UTC do not move.
TEST(Undo, FatTimesReadMovedByTheChangeOfOffsetSinceTheRun) {
    const Ticks t = DateTimeToTicks({2026, 7, 15, 12, 0, 0});
    const FileTimes old{t, t + 5 * kHour, t + kHour};
    const FileTimes shifted{t + 3 * kHour, old.lastAccess, t + 4 * kHour};
    // A shift of exactly the change of offset: the old times moved are the new ones.
    const FileTimes byAnHour{t + kHour, old.lastAccess, t + 2 * kHour};
    const auto moved = [](FileTimes f, Ticks by) {
        return FileTimes{f.creation + by, f.lastAccess + by, f.lastWrite + by};
    };
    constexpr Ticks kSummer = 2 * kHour, kWinter = kHour;
    struct Case {
        const char* what;
        VolumeKind volume;
        Ticks runOffset, offsetNow;
        FileTimes newTimes, current;
        Outcome outcome;
        FileTimes putBack; // the times the undo writes
    } cases[] = {
        {"FAT, summer run undone in winter", VolumeKind::kFat, kSummer, kWinter, shifted, moved(shifted, kHour),
         Outcome::kPlanned, moved(old, kHour)},
        {"FAT, the odd second kept lower",
         VolumeKind::kFat,
         kSummer,
         kWinter,
         shifted,
         {shifted.creation + kHour, shifted.lastAccess + kHour, shifted.lastWrite + kHour - kSecond},
         Outcome::kPlanned,
         moved(old, kHour)},
        {"FAT, winter run undone in summer", VolumeKind::kFat, kWinter, kSummer, shifted, moved(shifted, -kHour),
         Outcome::kPlanned, moved(old, -kHour)},
        {"FAT, not reached by the run", VolumeKind::kFat, kSummer, kWinter, shifted, moved(old, kHour),
         Outcome::kUnchanged, moved(old, kHour)},
        {"FAT, not reached, shifted by the change itself", VolumeKind::kFat, kSummer, kWinter, byAnHour,
         moved(old, kHour), Outcome::kUnchanged, moved(old, kHour)},
        {"FAT, reached, shifted by the change itself", VolumeKind::kFat, kSummer, kWinter, byAnHour,
         moved(byAnHour, kHour), Outcome::kPlanned, moved(old, kHour)},
        {"FAT, set since to the run's UTC times", VolumeKind::kFat, kSummer, kWinter, shifted, shifted,
         Outcome::kSkipped, shifted},
        {"FAT, same offset", VolumeKind::kFat, kWinter, kWinter, shifted, shifted, Outcome::kPlanned, old},
        {"exact volume, offsets differ", VolumeKind::kExact, kSummer, kWinter, shifted, shifted, Outcome::kPlanned,
         old},
        {"exact volume, moved by the change", VolumeKind::kExact, kSummer, kWinter, shifted, moved(shifted, kHour),
         Outcome::kSkipped, moved(shifted, kHour)},
        {"exFAT keeps UTC", VolumeKind::kExFat, kSummer, kWinter, shifted, shifted, Outcome::kPlanned, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalContents journal;
        journal.valid = true;
        journal.header.offset = c.runOffset;
        journal.entries = {{0, u"Z:\\REC1.WAV", c.volume, 0x20, old, c.newTimes}};
        journal.outcomes[0] = {Outcome::kDone, ""};
        const Plan plan = BuildUndoPlan(journal, {CurrentFile{0x20, c.current}}, c.offsetNow);
        ASSERT_EQ(plan.entries.size(), 1u);
        EXPECT_EQ(plan.entries[0].outcome, c.outcome) << plan.entries[0].reason;
        EXPECT_EQ(plan.entries[0].newTimes, c.putBack);
        EXPECT_EQ(plan.entries[0].file.times, c.current);
    }
}

// Playing a recording moves its last access. Where the run changed it, that keeps neither the
// creation nor the last write from being put back; the access is left as it is and the reason
// says so. A creation or last write changed since leaves the whole file alone.
TEST(Undo, ALastAccessMovedSinceTheRunIsLeftAndTheOtherTimesArePutBack) {
    const Ticks t = DateTimeToTicks({2000, 1, 1, 0, 0, 0});
    const FileTimes old{t, t + 5 * kHour, t + kHour};
    const FileTimes all{t + kDay, t + kDay + 5 * kHour, t + kDay + kHour}; // --times=cwa
    const FileTimes accessOnly{t, t + kDay + 5 * kHour, t + kHour};        // --times=a
    const Ticks played = DateTimeToTicks({2026, 12, 1, 20, 0, 0});
    const auto playedAt = [&](FileTimes f) {
        f.lastAccess = played;
        return f;
    };
    struct Case {
        const char* what;
        FileTimes newTimes, current;
        Outcome outcome;
        FileTimes putBack;
        bool accessReason;
    } cases[] = {
        {"played since the run", all, playedAt(all), Outcome::kPlanned, {old.creation, played, old.lastWrite}, true},
        {"not played", all, all, Outcome::kPlanned, old, false},
        {"not reached by the run, played", all, playedAt(old), Outcome::kUnchanged, playedAt(old), true},
        {"played, and its last write set by hand",
         all,
         {all.creation, played, all.lastWrite + kHour},
         Outcome::kSkipped,
         {all.creation, played, all.lastWrite + kHour},
         false},
        {"played, and its creation set by hand",
         all,
         {all.creation + 2 * kHour, played, all.lastWrite},
         Outcome::kSkipped,
         {all.creation + 2 * kHour, played, all.lastWrite},
         false},
        {"only the access was changed, then played", accessOnly, playedAt(accessOnly), Outcome::kUnchanged,
         playedAt(accessOnly), true},
        {"only the access was changed", accessOnly, accessOnly, Outcome::kPlanned, old, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalContents journal;
        journal.valid = true;
        journal.entries = {{0, u"Z:\\REC1.WAV", VolumeKind::kExact, 0x20, old, c.newTimes}};
        journal.outcomes[0] = {Outcome::kDone, ""};
        const Plan plan = BuildUndoPlan(journal, {CurrentFile{0x20, c.current}}, 0);
        ASSERT_EQ(plan.entries.size(), 1u);
        const PlanEntry& e = plan.entries[0];
        EXPECT_EQ(e.outcome, c.outcome) << e.reason;
        EXPECT_EQ(e.newTimes, c.putBack);
        EXPECT_EQ(English(e.reason).find("last access moved since the run") != std::string::npos, c.accessReason)
            << e.reason;
    }
}

// The run clears read-only for its write and puts it back. Only a file it never finished (no
// outcome in the journal: killed between the two) has the attribute put back by undo; one the
// journal says was done, and that is writable now, was made so by its user.
TEST(Undo, ReadOnlyIsPutBackOnlyWhereTheRunDidNotFinishTheFile) {
    const Ticks t = DateTimeToTicks({2000, 1, 1, 0, 0, 0});
    const FileTimes old{t, t + 5 * kHour, t + kHour};
    const FileTimes now{t + kHour, t + 5 * kHour, t + 2 * kHour};
    constexpr std::uint32_t kReadOnly = 0x21, kWritable = 0x20;
    struct Case {
        const char* what;
        std::optional<Outcome> journalled;
        std::uint32_t attributes; // now
        FileTimes current;
        Outcome outcome;
        bool putBackReadOnly;
    } cases[] = {
        {"killed after its times were set", std::nullopt, kWritable, now, Outcome::kPlanned, true},
        {"killed before its times were set", std::nullopt, kWritable, old, Outcome::kPlanned, true},
        {"killed, still read-only", std::nullopt, kReadOnly, now, Outcome::kPlanned, false},
        {"done, cleared by its user since", Outcome::kDone, kWritable, now, Outcome::kPlanned, false},
        {"done, cleared and set back by its user", Outcome::kDone, kWritable, old, Outcome::kUnchanged, false},
        {"skipped (held open), cleared by its user", Outcome::kSkipped, kWritable, old, Outcome::kUnchanged, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JournalContents journal;
        journal.valid = true;
        journal.entries = {{0, u"Z:\\REC1.WAV", VolumeKind::kExact, kReadOnly, old, now}};
        if (c.journalled)
            journal.outcomes[0] = {*c.journalled, ""};
        const Plan plan = BuildUndoPlan(journal, {CurrentFile{c.attributes, c.current}}, 0);
        ASSERT_EQ(plan.entries.size(), 1u);
        EXPECT_EQ(plan.entries[0].outcome, c.outcome) << plan.entries[0].reason;
        EXPECT_EQ(plan.entries[0].putBackReadOnly, c.putBackReadOnly);
    }
}

} // namespace
} // namespace tollex::retime
