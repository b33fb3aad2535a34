#include "retimer/logic/plan.h"

#include "core/civil_time.h"
#include "retimer/logic/posix_zone.h"
#include "retimer/logic/stamp.h"
#include "retimer/logic/volume_rules.h"
#include "retimer/logic/tests/reason_english.h"

#include <gtest/gtest.h>

#include <limits>

namespace tollex::retime {
namespace {

constexpr Ticks kHour = 3600 * kSecond;
constexpr Ticks kCst = 8 * kHour;

Ticks Utc(int y, int mo, int d, int h, int mi, int s) { return DateTimeToTicks({y, mo, d, h, mi, s}); }

FileFacts File(std::u16string path, Ticks write, VolumeKind volume = VolumeKind::kExact) {
    FileFacts f;
    f.path = std::move(path);
    f.times = {write - kHour, write + kHour, write};
    f.volume = volume;
    return f;
}

const PlanEntry& Entry(const Plan& plan, std::u16string_view path) {
    for (const auto& e : plan.entries)
        if (e.file.path == path)
            return e;
    static const PlanEntry none;
    ADD_FAILURE() << "no entry";
    return none;
}

// At a fixed offset (a clock without a zone, as FAT is read) a shift is the same number of ticks
// whatever lies between: month ends, 29 February, the nights the clocks change.
TEST(Plan, ShiftAcrossMonthLeapAndDaylightSavingBoundaries) {
    struct Case {
        Ticks write;
        const char* shift;
        const char* newLocal; // at UTC+1
    } cases[] = {
        {Utc(2024, 2, 28, 23, 30, 0), "+01:00:00", "2024-02-29 01:30:00"},
        {Utc(2023, 2, 28, 23, 30, 0), "+01:00:00", "2023-03-01 01:30:00"},
        {Utc(2026, 3, 29, 0, 30, 0), "+01:00:00", "2026-03-29 02:30:00"}, // CET spring-forward night
        {Utc(2026, 10, 25, 0, 30, 0), "+02:00:00", "2026-10-25 03:30:00"},
        {Utc(2026, 12, 31, 22, 59, 59), "+00:00:01", "2027-01-01 00:00:00"},
        {Utc(2000, 1, 1, 0, 0, 0), "+9485.00:00:00", "2025-12-20 01:00:00"}, // clock fell back to 2000
        {Utc(2026, 3, 1, 0, 0, 0), "-1.00:00:00", "2026-02-28 01:00:00"},
    };
    for (const Case& c : cases) {
        const Clock clock{Utc(2026, 12, 20, 12, 0, 0), kHour};
        Correction correction;
        correction.source = OffsetSource::kShift;
        correction.shift = *ParseShift(c.shift);
        const Plan plan = BuildPlan({File(u"X:\\a.wav", c.write)}, correction, clock);
        ASSERT_TRUE(plan.ok);
        const PlanEntry& e = plan.entries.at(0);
        EXPECT_EQ(e.newTimes.lastWrite - c.write, correction.shift) << c.shift;
        EXPECT_EQ(FormatLocal(e.newTimes.lastWrite, clock.offset), c.newLocal) << c.shift;
        EXPECT_EQ(e.newTimes.creation, e.file.times.creation + correction.shift);
        EXPECT_EQ(e.newTimes.lastAccess, e.file.times.lastAccess); // not among the default times
        EXPECT_EQ(e.outcome, Outcome::kPlanned);
    }
}

// Two resets: REC1..REC9 under the first, REC10.. under the second. Each file takes the nearest
// reference at or before it in natural order; files before the first take the first's.
TEST(Plan, ReferencesApplyForwardInNaturalOrder) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    std::vector<FileFacts> files;
    for (auto name : {u"REC10.WAV", u"REC2.WAV", u"rec9.wav", u"REC1.WAV", u"REC11.WAV"})
        files.push_back(File(std::u16string(u"X:\\VOICE\\") + name, Utc(2000, 1, 1, 0, 0, 0)));
    files.push_back(File(u"X:\\AAA\\first.wav", Utc(2000, 1, 1, 0, 0, 0)));
    files[2].times.lastWrite = Utc(2000, 1, 1, 0, 10, 0); // rec9, the first reference
    files[0].times.lastWrite = Utc(2000, 1, 1, 0, 5, 0);  // REC10, the second
    Correction c;
    c.source = OffsetSource::kReference;
    c.references = {{u"x:\\voice\\REC9.WAV", {2026, 5, 1, 10, 0, 0}}, {u"X:\\VOICE\\REC10.WAV", {2026, 6, 1, 9, 0, 0}}};
    const Plan plan = BuildPlan(files, c, clock);
    ASSERT_TRUE(plan.ok) << plan.error;
    const Ticks first = Utc(2026, 5, 1, 2, 0, 0) - Utc(2000, 1, 1, 0, 10, 0);
    const Ticks second = Utc(2026, 6, 1, 1, 0, 0) - Utc(2000, 1, 1, 0, 5, 0);
    EXPECT_EQ(FormatLocal(Entry(plan, u"X:\\VOICE\\rec9.wav").newTimes.lastWrite, kCst), "2026-05-01 10:00:00");
    EXPECT_EQ(FormatLocal(Entry(plan, u"X:\\VOICE\\REC10.WAV").newTimes.lastWrite, kCst), "2026-06-01 09:00:00");
    for (auto [path, offset] : {std::pair{u"X:\\AAA\\first.wav", first},
                                {u"X:\\VOICE\\REC1.WAV", first},
                                {u"X:\\VOICE\\REC2.WAV", first},
                                {u"X:\\VOICE\\REC11.WAV", second}}) {
        const PlanEntry& e = Entry(plan, path);
        EXPECT_EQ(e.newTimes.lastWrite - e.file.times.lastWrite, offset);
        EXPECT_EQ(e.newTimes.creation - e.file.times.creation, offset);
    }
    // The plan lists the files in the order the references use.
    ASSERT_EQ(plan.entries.size(), 6u);
    EXPECT_EQ(plan.entries[0].file.path, u"X:\\AAA\\first.wav");
    EXPECT_EQ(plan.entries[3].file.path, u"X:\\VOICE\\rec9.wav");
    EXPECT_EQ(plan.entries[4].file.path, u"X:\\VOICE\\REC10.WAV");
}

TEST(Plan, ReferenceMustBeAmongTheFilesAndGivenOnce) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    Correction c;
    c.source = OffsetSource::kReference;
    c.references = {{u"X:\\other.wav", {2026, 5, 1, 10, 0, 0}}};
    Plan plan = BuildPlan({File(u"X:\\a.wav", Utc(2000, 1, 1, 0, 0, 0))}, c, clock);
    EXPECT_FALSE(plan.ok);
    EXPECT_NE(plan.error.find("X:\\other.wav"), std::string::npos) << plan.error;
    c.references = {{u"X:\\a.wav", {2026, 5, 1, 10, 0, 0}}, {u"x:\\A.WAV", {2026, 5, 1, 11, 0, 0}}};
    plan = BuildPlan({File(u"X:\\a.wav", Utc(2000, 1, 1, 0, 0, 0))}, c, clock);
    EXPECT_FALSE(plan.ok);
}

TEST(Plan, RecorderNowIsPcLocalNowMinusWhatItShows) {
    // PC: 2026-12-20 12:00:00.7 local at UTC+8; the recorder shows 2000-01-01 00:00:30.
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0) + 7 * kSecond / 10, kCst};
    const LocalDateTime shows{2000, 1, 1, 0, 0, 30};
    EXPECT_EQ(RecorderNowOffset(shows, clock), Utc(2026, 12, 20, 12, 0, 0) - Utc(2000, 1, 1, 0, 0, 30));
    Correction c;
    c.source = OffsetSource::kRecorderNow;
    c.recorderShows = shows;
    // A file the recorder stamped at its 00:00:10 was made 20 s before now, PC time.
    const Plan plan = BuildPlan({File(u"X:\\a.wav", Utc(2000, 1, 1, 0, 0, 10) - kCst)}, c, clock);
    EXPECT_EQ(FormatLocal(plan.entries.at(0).newTimes.lastWrite, kCst), "2026-12-20 11:59:40");
}

TEST(Plan, StartFromLengthSetsCreationFromTheCorrectedLastWrite) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    FileFacts known = File(u"X:\\a.wav", Utc(2000, 1, 1, 0, 0, 0));
    known.length = {true, 90 * kSecond + 5'000'000, ""};
    FileFacts unknown = File(u"X:\\b.wav", Utc(2000, 1, 1, 0, 0, 0));
    unknown.length = {false, 0, "unknown format"};
    Correction c;
    c.source = OffsetSource::kShift;
    c.shift = kHour;
    c.times = kLastWrite; // creation not among the times, and still set from the length
    c.startFromLength = true;
    Plan plan = BuildPlan({known, unknown}, c, clock);
    const PlanEntry& a = Entry(plan, u"X:\\a.wav");
    EXPECT_EQ(a.newTimes.lastWrite, known.times.lastWrite + kHour);
    EXPECT_EQ(a.newTimes.creation, a.newTimes.lastWrite - known.length.ticks);
    const PlanEntry& b = Entry(plan, u"X:\\b.wav");
    EXPECT_EQ(b.newTimes.creation, unknown.times.creation);
    EXPECT_EQ(b.newTimes.lastWrite, unknown.times.lastWrite + kHour);
    EXPECT_NE(English(b.reason).find("unknown format"), std::string::npos);
    // Alone it changes the creation time only.
    c.source = OffsetSource::kNone;
    plan = BuildPlan({known, unknown}, c, clock);
    EXPECT_EQ(Entry(plan, u"X:\\a.wav").Changed(), unsigned{kCreation});
    EXPECT_EQ(Entry(plan, u"X:\\b.wav").outcome, Outcome::kUnchanged);
}

TEST(Plan, RefusesWhatTheVolumeCannotHoldBeforeAnythingIsWritten) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    Correction c;
    c.source = OffsetSource::kShift;
    c.shift = -*ParseShift("9862.00:00:00"); // back before 1980
    const Ticks w = Utc(2006, 1, 1, 0, 0, 0);
    const Plan plan =
        BuildPlan({File(u"X:\\fat.wav", w, VolumeKind::kFat), File(u"X:\\exfat.wav", w, VolumeKind::kExFat),
                   File(u"X:\\ntfs.wav", w, VolumeKind::kExact)},
                  c, clock);
    EXPECT_EQ(Entry(plan, u"X:\\fat.wav").outcome, Outcome::kRefused);
    EXPECT_NE(English(Entry(plan, u"X:\\fat.wav").reason).find("FAT"), std::string::npos);
    EXPECT_EQ(Entry(plan, u"X:\\exfat.wav").outcome, Outcome::kRefused);
    EXPECT_EQ(Entry(plan, u"X:\\ntfs.wav").outcome, Outcome::kPlanned);
    // Before 1601 no volume holds it.
    c.shift = -*ParseShift("200000.00:00:00");
    EXPECT_EQ(BuildPlan({File(u"X:\\ntfs.wav", w)}, c, clock).entries.at(0).outcome, Outcome::kRefused);
    // Only the times that change are judged: a last access outside the range stays as it is.
    FileFacts old = File(u"X:\\old.wav", Utc(2000, 1, 1, 0, 0, 0), VolumeKind::kFat);
    old.times.lastAccess = Utc(1970, 1, 1, 0, 0, 0);
    c.shift = kHour;
    EXPECT_EQ(BuildPlan({old}, c, clock).entries.at(0).outcome, Outcome::kPlanned);
}

// Corrections are of wall-clock time, in two zones with daylight saving, on a December clock
// (winter in both). On volumes that keep UTC the wall time is the zone's of each date; on FAT
// it is the offset now, for every date.
class WallClockPlan : public ::testing::Test {
protected:
    static const PosixZone& Cet() {
        static const PosixZone zone = *PosixZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3");
        return zone;
    }
    static const PosixZone& Est() {
        static const PosixZone zone = *PosixZone::Parse("EST5EDT");
        return zone;
    }
    static Clock December(const ZoneRule& zone) {
        const Ticks now = Utc(2026, 12, 20, 12, 0, 0);
        return {now, zone.OffsetAt(now), &zone};
    }
    static Correction Shift(const char* shift) {
        Correction c;
        c.source = OffsetSource::kShift;
        c.shift = *ParseShift(shift);
        return c;
    }
    // The plan's one entry.
    static PlanEntry Only(const Plan& plan) {
        EXPECT_TRUE(plan.ok) << plan.error;
        EXPECT_EQ(plan.entries.size(), 1u);
        return plan.entries.empty() ? PlanEntry{} : plan.entries[0];
    }
};

TEST_F(WallClockPlan, ShiftIsAChangeOfWallTimeOnEachVolumeByItsOwnRule) {
    constexpr auto kExact = VolumeKind::kExact, kFat = VolumeKind::kFat;
    struct Case {
        const ZoneRule& zone;
        VolumeKind volume;
        Ticks write;
        const char* shift;
        Ticks expected;
        bool skipped; // the wall time aimed at is one the clocks skip: said in the reason
    } cases[] = {
        // Across the spring change: 12:00 + a day is 12:00, 23 real hours later.
        {Cet(), kExact, Utc(2026, 3, 28, 11, 0, 0), "+1.00:00:00", Utc(2026, 3, 29, 10, 0, 0), false},
        {Cet(), kFat, Utc(2026, 3, 28, 11, 0, 0), "+1.00:00:00", Utc(2026, 3, 29, 11, 0, 0), false},
        {Cet(), VolumeKind::kExFat, Utc(2026, 3, 28, 11, 0, 0), "+1.00:00:00", Utc(2026, 3, 29, 10, 0, 0), false},
        // Across the autumn change, and from summer back into winter.
        {Cet(), kExact, Utc(2026, 10, 24, 10, 0, 0), "+1.00:00:00", Utc(2026, 10, 25, 11, 0, 0), false},
        {Cet(), kExact, Utc(2026, 7, 1, 10, 0, 0), "-183.00:00:00", Utc(2025, 12, 30, 11, 0, 0), false},
        {Cet(), kFat, Utc(2026, 7, 1, 10, 0, 0), "-183.00:00:00", Utc(2025, 12, 30, 10, 0, 0), false},
        {Est(), kExact, Utc(2026, 3, 7, 17, 0, 0), "+1.00:00:00", Utc(2026, 3, 8, 16, 0, 0), false},
        {Est(), kFat, Utc(2026, 3, 7, 17, 0, 0), "+1.00:00:00", Utc(2026, 3, 8, 17, 0, 0), false},
        {Est(), kExact, Utc(2026, 10, 31, 16, 0, 0), "+1.00:00:00", Utc(2026, 11, 1, 17, 0, 0), false},
        // Into the skipped hour: 01:30 + 1 h = 02:30, read as 03:30; on FAT 02:30 is kept.
        {Cet(), kExact, Utc(2026, 3, 29, 0, 30, 0), "+01:00:00", Utc(2026, 3, 29, 1, 30, 0), true},
        {Cet(), kFat, Utc(2026, 3, 29, 0, 30, 0), "+01:00:00", Utc(2026, 3, 29, 1, 30, 0), false},
        {Est(), kExact, Utc(2026, 3, 8, 6, 30, 0), "+01:00:00", Utc(2026, 3, 8, 7, 30, 0), true},
        // Over it: 01:30 + 2 h = 03:30 summer time, one real hour later.
        {Cet(), kExact, Utc(2026, 3, 29, 0, 30, 0), "+02:00:00", Utc(2026, 3, 29, 1, 30, 0), false},
        // Into the repeated hour: the earlier of the two moments.
        {Cet(), kExact, Utc(2026, 10, 24, 23, 30, 0), "+01:00:00", Utc(2026, 10, 25, 0, 30, 0), false},
        {Est(), kExact, Utc(2026, 11, 1, 4, 30, 0), "+01:00:00", Utc(2026, 11, 1, 5, 30, 0), false},
        // Out of its second pass: 02:30 winter time - 1 h is 01:30 summer time.
        {Cet(), kExact, Utc(2026, 10, 25, 1, 30, 0), "-01:00:00", Utc(2026, 10, 24, 23, 30, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatLocal(c.write, 0) + " UTC " + c.shift + (c.volume == kFat ? " FAT" : ""));
        const Clock clock = December(c.zone);
        FileFacts file = File(u"X:\\a.wav", c.write, c.volume);
        file.times.creation = c.write + 6 * kSecond; // moved the same way, by its own wall time
        const PlanEntry e = Only(BuildPlan({file}, Shift(c.shift), clock));
        EXPECT_EQ(e.outcome, Outcome::kPlanned);
        EXPECT_EQ(e.newTimes.lastWrite, c.expected);
        EXPECT_EQ(e.newTimes.creation, c.expected + 6 * kSecond);
        EXPECT_EQ(e.newTimes.lastAccess, file.times.lastAccess);
        // What the new time shows: the old wall time + the shift, but where that was skipped.
        const Ticks aimed = clock.ToWall(c.write, c.volume) + *ParseShift(c.shift);
        if (c.skipped) {
            EXPECT_EQ(clock.ToWall(e.newTimes.lastWrite, c.volume), aimed + kHour);
            EXPECT_NE(English(e.reason).find("new last write time " + FormatLocal(aimed, 0) +
                                             " is skipped by the change of the clocks; set to " +
                                             FormatLocal(aimed + kHour, 0)),
                      std::string::npos)
                << e.reason;
        } else {
            EXPECT_EQ(clock.ToWall(e.newTimes.lastWrite, c.volume), aimed);
            EXPECT_EQ(English(e.reason), "");
        }
    }
}

// The offset of a reference is its real wall time minus its present one; every file of its
// stretch gets that change of wall time, by its own volume's rule.
TEST_F(WallClockPlan, ReferenceTypedInSummerOnADecemberRunKeepsTheWallTimeTyped) {
    struct Case {
        const ZoneRule& zone;
        VolumeKind volume;
        Ticks expected; // the reference's new last write for 2026-07-15 14:00:00
    } cases[] = {
        {Cet(), VolumeKind::kExact, Utc(2026, 7, 15, 12, 0, 0)},
        {Cet(), VolumeKind::kFat, Utc(2026, 7, 15, 13, 0, 0)},
        {Est(), VolumeKind::kExact, Utc(2026, 7, 15, 18, 0, 0)},
        {Est(), VolumeKind::kFat, Utc(2026, 7, 15, 19, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(VolumeKindName(c.volume)) + (&c.zone == &Cet() ? " CET" : " EST"));
        const Clock clock = December(c.zone);
        const Ticks factory = Utc(2000, 1, 1, 12, 0, 0); // winter in both zones
        // REC1 is the reference; REC2 was stamped half a year later by the recorder's clock,
        // REC3 an hour later, and lives on a disk of the other kind.
        const VolumeKind other = c.volume == VolumeKind::kFat ? VolumeKind::kExact : VolumeKind::kFat;
        const Ticks rec2 = clock.ToUtc(clock.ToWall(factory, c.volume) + 182 * kDay, c.volume);
        const Ticks rec3 = clock.ToUtc(clock.ToWall(factory, c.volume) + kHour, other);
        Correction ref;
        ref.source = OffsetSource::kReference;
        ref.references = {{u"X:\\REC1.WAV", {2026, 7, 15, 14, 0, 0}}};
        const Plan plan = BuildPlan({File(u"X:\\REC1.WAV", factory, c.volume), File(u"X:\\REC2.WAV", rec2, c.volume),
                                     File(u"X:\\REC3.WAV", rec3, other)},
                                    ref, clock);
        ASSERT_TRUE(plan.ok) << plan.error;
        EXPECT_EQ(Entry(plan, u"X:\\REC1.WAV").newTimes.lastWrite, c.expected);
        EXPECT_EQ(FormatLocal(c.expected, clock, c.volume), "2026-07-15 14:00:00");
        // Half a year on the recorder's wall clock: 2027-01-13 14:00:00, winter again.
        EXPECT_EQ(FormatLocal(Entry(plan, u"X:\\REC2.WAV").newTimes.lastWrite, clock, c.volume), "2027-01-13 14:00:00");
        EXPECT_EQ(FormatLocal(Entry(plan, u"X:\\REC3.WAV").newTimes.lastWrite, clock, other), "2026-07-15 15:00:00");
    }
    // A reference typed into the skipped hour is read as that far after the change and says so;
    // one typed into the repeated hour is its earlier moment.
    const Clock clock = December(Cet());
    Correction ref;
    ref.source = OffsetSource::kReference;
    ref.references = {{u"X:\\REC1.WAV", {2026, 3, 29, 2, 30, 0}}};
    const PlanEntry skipped = Only(BuildPlan({File(u"X:\\REC1.WAV", Utc(2000, 1, 1, 0, 0, 0))}, ref, clock));
    EXPECT_EQ(skipped.newTimes.lastWrite, Utc(2026, 3, 29, 1, 30, 0));
    EXPECT_NE(English(skipped.reason).find("is skipped by the change of the clocks"), std::string::npos)
        << skipped.reason;
    ref.references = {{u"X:\\REC1.WAV", {2026, 10, 25, 2, 30, 0}}};
    EXPECT_EQ(Only(BuildPlan({File(u"X:\\REC1.WAV", Utc(2000, 1, 1, 0, 0, 0))}, ref, clock)).newTimes.lastWrite,
              Utc(2026, 10, 25, 0, 30, 0));
    // A reference whose real time is its present one changes nothing, even in the second pass
    // of the repeated hour, which reads the same as the first.
    ref.references = {{u"X:\\REC1.WAV", {2026, 10, 25, 2, 30, 0}}};
    const PlanEntry same = Only(BuildPlan({File(u"X:\\REC1.WAV", Utc(2026, 10, 25, 1, 30, 0))}, ref, clock));
    EXPECT_EQ(same.outcome, Outcome::kUnchanged);
    EXPECT_EQ(same.newTimes, same.file.times);
}

// The recorder's offset is the PC's wall clock now minus what the recorder shows; a file
// recorded in summer by the recorder's clock gets that change of wall time.
TEST_F(WallClockPlan, RecorderNowIsAChangeOfWallTime) {
    for (const ZoneRule* zone : {static_cast<const ZoneRule*>(&Cet()), static_cast<const ZoneRule*>(&Est())}) {
        const Clock clock = December(*zone);
        Correction c;
        c.source = OffsetSource::kRecorderNow;
        // The PC reads 2026-12-20 at 13:00 (CET) or 07:00 (EST); the recorder shows June.
        const LocalDateTime pc = TicksToDateTime(clock.utcNow + clock.offset);
        c.recorderShows = {2026, 6, 22, pc.hour, 0, 0};
        for (VolumeKind volume : {VolumeKind::kExact, VolumeKind::kFat}) {
            SCOPED_TRACE(std::string(VolumeKindName(volume)) + (zone == &Cet() ? " CET" : " EST"));
            // Recorded an hour before what the recorder shows now, by its clock.
            const Ticks write = clock.ToUtc(DateTimeToTicks(c.recorderShows) - kHour, volume);
            const PlanEntry e = Only(BuildPlan({File(u"X:\\a.wav", write, volume)}, c, clock));
            EXPECT_EQ(e.newTimes.lastWrite, clock.utcNow - kHour);
            EXPECT_EQ(FormatLocal(e.newTimes.lastWrite, clock, volume), FormatStamp({2026, 12, 20, pc.hour - 1, 0, 0}));
        }
    }
}

// Creation from the length is the corrected last write minus a real duration: across the
// spring change the wall times are an hour and a half apart for half an hour of recording.
TEST_F(WallClockPlan, StartFromLengthTakesTheRealDuration) {
    const Clock clock = December(Cet());
    FileFacts file = File(u"X:\\a.wav", Utc(2026, 3, 28, 2, 10, 0)); // 03:10 winter time
    file.length = {true, 30 * 60 * kSecond, ""};
    Correction c = Shift("+1.00:00:00");
    c.startFromLength = true;
    const PlanEntry e = Only(BuildPlan({file}, c, clock));
    EXPECT_EQ(FormatLocal(e.newTimes.lastWrite, clock, VolumeKind::kExact), "2026-03-29 03:10:00");
    EXPECT_EQ(e.newTimes.creation, e.newTimes.lastWrite - 30 * 60 * kSecond);
    EXPECT_EQ(FormatLocal(e.newTimes.creation, clock, VolumeKind::kExact), "2026-03-29 01:40:00");
}

// The range a volume holds is judged on the wall time the file will show: in July in Sydney,
// a file's summer wall time at the new year of 2108 is out of what exFAT holds.
TEST_F(WallClockPlan, RangesAreJudgedOnTheWallTime) {
    const PosixZone sydney = *PosixZone::Parse("AEST-10AEDT,M10.1.0,M4.1.0/3");
    const Ticks now = Utc(2026, 7, 1, 0, 0, 0);
    const Clock clock{now, sydney.OffsetAt(now), &sydney};
    const FileFacts file = File(u"X:\\a.wav", Utc(2107, 12, 31, 12, 30, 0), VolumeKind::kExFat); // 23:30
    EXPECT_EQ(Only(BuildPlan({file}, Shift("+00:15:00"), clock)).outcome, Outcome::kPlanned);
    const PlanEntry e = Only(BuildPlan({file}, Shift("+00:45:00"), clock));
    EXPECT_EQ(e.outcome, Outcome::kRefused);
    EXPECT_NE(English(e.reason).find("2108-01-01 00:15:00"), std::string::npos) << e.reason;
    // The ends of what a FILETIME holds, read as ticks: never wrapped into a time to write.
    const Clock december = December(Cet());
    for (Ticks t : {std::numeric_limits<Ticks>::max(), std::numeric_limits<Ticks>::min()}) {
        FileFacts odd;
        odd.path = u"X:\\odd.wav";
        odd.times = {t, t, t};
        for (const char* shift : {"+01:00:00", "-01:00:00", "+3660000.00:00:00", "-3660000.00:00:00"}) {
            const Outcome outcome = Only(BuildPlan({odd}, Shift(shift), december)).outcome;
            EXPECT_TRUE(outcome == Outcome::kRefused || outcome == Outcome::kUnchanged) << t << " " << shift;
        }
    }
}

} // namespace
} // namespace tollex::retime

namespace tollex::retime {
namespace {

// Creation from length is the recording's corrected end less its length, whichever times the
// offset is written to; without a length the creation time is left as it is.
TEST(Plan, StartFromLengthTakesTheCorrectedEndForEveryChoiceOfTimes) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    const Ticks length = 61 * kSecond + 2'500'000;
    FileFacts known = File(u"X:\\a.wav", Utc(2000, 1, 1, 0, 0, 0));
    known.length = {true, length, ""};
    FileFacts unknown = File(u"X:\\b.wav", Utc(2000, 1, 1, 0, 0, 0));
    unknown.length = {false, 0, "unknown format"};
    for (const unsigned times :
         {unsigned{kCreation}, unsigned{kLastWrite}, unsigned{kCreation | kLastWrite}, unsigned{kAllTimes}, 0u}) {
        SCOPED_TRACE(times);
        Correction c;
        c.source = OffsetSource::kShift;
        c.shift = 3 * kHour;
        c.times = times;
        c.startFromLength = true;
        const Plan plan = BuildPlan({known, unknown}, c, clock);
        ASSERT_TRUE(plan.ok);
        const PlanEntry& a = Entry(plan, u"X:\\a.wav");
        EXPECT_EQ(a.newTimes.creation, known.times.lastWrite + 3 * kHour - length);
        EXPECT_EQ(a.newTimes.lastWrite, known.times.lastWrite + (times & kLastWrite ? 3 * kHour : 0));
        const PlanEntry& b = Entry(plan, u"X:\\b.wav");
        EXPECT_EQ(b.newTimes.creation, unknown.times.creation);
        EXPECT_NE(English(b.reason).find("length not read: unknown format"), std::string::npos) << b.reason;
    }
}

// What is planned is what the volume keeps, so that the preview is what is written: on FAT the
// even local second at or below for the creation and last write and the local day for the
// last access; on exFAT 10 ms, and 2 s for the last access; elsewhere the exact time.
TEST(Plan, PlansTheValueTheVolumeKeeps) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    const Ticks old = Utc(2000, 1, 1, 0, 0, 0);             // 08:00:00 local
    const Ticks shift = 2 * kHour + 3 * kSecond + 456'7891; // to 10:00:03.4567891
    struct Case {
        VolumeKind volume;
        Ticks creation, lastWrite, lastAccess; // beyond old + shift
    } cases[] = {
        {VolumeKind::kFat, -1 * kSecond - 456'7891, -1 * kSecond - 456'7891, -(10 * kHour + 3 * kSecond + 456'7891)},
        {VolumeKind::kExFat, -67891, -67891, -1 * kSecond - 456'7891},
        {VolumeKind::kExact, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VolumeKindName(c.volume));
        FileFacts f = File(u"X:\\a.wav", old, c.volume);
        f.times = {old, old, old};
        Correction correction;
        correction.source = OffsetSource::kShift;
        correction.shift = shift;
        correction.times = kAllTimes;
        const Plan plan = BuildPlan({f}, correction, clock);
        ASSERT_TRUE(plan.ok);
        const FileTimes& now = plan.entries.at(0).newTimes;
        EXPECT_EQ(now.creation - (old + shift), c.creation);
        EXPECT_EQ(now.lastWrite - (old + shift), c.lastWrite);
        EXPECT_EQ(now.lastAccess - (old + shift), c.lastAccess);
    }
    // A shift smaller than what FAT keeps changes nothing there.
    Correction one;
    one.source = OffsetSource::kShift;
    one.shift = kSecond;
    FileFacts f = File(u"X:\\a.wav", old, VolumeKind::kFat);
    EXPECT_EQ(BuildPlan({f}, one, clock).entries.at(0).outcome, Outcome::kUnchanged);
}

// Each file of a reference's stretch depends on the reference being written: one that cannot
// be (refused, left alone by the listing) leaves its stretch alone, naming it.
TEST(Plan, AReferenceThatIsNotWrittenLeavesItsStretchAlone) {
    const Clock clock{Utc(2026, 12, 20, 4, 0, 0), kCst};
    std::vector<FileFacts> files;
    for (auto name : {u"REC1.WAV", u"REC2.WAV", u"REC3.WAV", u"REC4.WAV", u"REC5.WAV"})
        files.push_back(File(std::u16string(u"X:\\") + name, Utc(2000, 1, 1, 0, 0, 0), VolumeKind::kFat));
    files[3].skip = "held open by another program";
    Correction c;
    c.source = OffsetSource::kReference;
    c.references = {{u"X:\\REC2.WAV", {2026, 5, 1, 10, 0, 0}}, {u"X:\\REC4.WAV", {2026, 6, 1, 9, 0, 0}}};
    Plan plan = BuildPlan(files, c, clock);
    ASSERT_TRUE(plan.ok);
    // REC1 before the first reference takes REC2's offset and is written after it.
    EXPECT_EQ(Entry(plan, u"X:\\REC1.WAV").outcome, Outcome::kPlanned);
    EXPECT_EQ(Entry(plan, u"X:\\REC3.WAV").outcome, Outcome::kPlanned);
    EXPECT_EQ(Entry(plan, u"X:\\REC4.WAV").outcome, Outcome::kSkipped);
    const PlanEntry& left = Entry(plan, u"X:\\REC5.WAV");
    EXPECT_EQ(left.outcome, Outcome::kSkipped);
    EXPECT_EQ(English(left.reason), "its reference recording was not corrected: X:\\REC4.WAV");
    EXPECT_EQ(left.newTimes, left.file.times);
    // A reference whose new time the volume cannot hold: its stretch is not moved either.
    files[3].skip.clear();
    files[4] = File(u"X:\\REC5.WAV", Utc(1990, 1, 1, 0, 0, 0), VolumeKind::kFat); // itself within range
    c.references[1].real = {2110, 1, 1, 0, 0, 0};
    plan = BuildPlan(files, c, clock);
    EXPECT_EQ(Entry(plan, u"X:\\REC4.WAV").outcome, Outcome::kRefused);
    EXPECT_EQ(Entry(plan, u"X:\\REC5.WAV").outcome, Outcome::kSkipped);
    EXPECT_EQ(Entry(plan, u"X:\\REC3.WAV").outcome, Outcome::kPlanned);
}

} // namespace
} // namespace tollex::retime
