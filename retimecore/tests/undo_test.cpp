#include "undo.h"

#include "civil_time.h"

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
        EXPECT_EQ(JudgeUndo(c.entry, c.current), c.verdict)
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
    const Plan plan = BuildUndoPlan(journal, {CurrentFile{0x21, accessed}, CurrentFile{0x21, old},
                                              CurrentFile{0x20, {t, t, t + 9 * kHour}}, std::nullopt,
                                              CurrentFile{0x20, old}});
    ASSERT_EQ(plan.entries.size(), 5u);
    EXPECT_EQ(plan.entries[0].outcome, Outcome::kPlanned);
    EXPECT_EQ(plan.entries[0].newTimes, (FileTimes{old.creation, accessed.lastAccess, old.lastWrite}));
    EXPECT_EQ(plan.entries[0].file.times, accessed);
    EXPECT_FALSE(plan.entries[0].putBackReadOnly);
    EXPECT_EQ(plan.entries[1].outcome, Outcome::kUnchanged);
    EXPECT_EQ(plan.entries[2].outcome, Outcome::kSkipped);
    EXPECT_NE(plan.entries[2].reason.find("changed since"), std::string::npos);
    EXPECT_EQ(plan.entries[3].outcome, Outcome::kSkipped);
    // Killed between clearing read-only and putting it back: the attribute comes back.
    EXPECT_EQ(plan.entries[4].outcome, Outcome::kPlanned);
    EXPECT_TRUE(plan.entries[4].putBackReadOnly);
    EXPECT_EQ(plan.entries[4].newTimes, old);
}

} // namespace
} // namespace tollex::retime
