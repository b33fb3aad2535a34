// The times typed and shown are the user's wall-clock times, checked on real files from outside
// the program under each zone the test runs register (TZ): where the volume keeps UTC, by the
// zone's rule of each date, as Explorer reads it; on FAT (named so through the test seam) at the
// offset in force now, which is how Windows reads a FAT disk. The expectations are worked out
// with the system's own conversions, so that they hold in any season of the run.
#include "retimer/cli/e2e/fixture.h"

#include <cstdio>

namespace tollex::retimer_test {
namespace {

struct Volume {
    const wchar_t* seam; // TOLLEX_RETIMER_TEST_VOLUME, or none: the real (exact) volume
    // The UTC moment of a wall time on it, and the wall time of a moment, as a stamp.
    std::int64_t (*ticks)(int, int, int, int, int, int);
    std::string (*stamp)(std::int64_t);
};
const Volume kVolumes[] = {{nullptr, WallTicks, WallStamp}, {L"FAT", LocalTicks, LocalStamp}};

std::string Name(const Volume& v) { return v.seam ? "FAT" : "exact"; }

// "YYYY-MM-DD HH:MM:SS" of ticks taken as a wall time as they are.
std::wstring StampOfWall(std::int64_t wall) {
    const FILETIME ft{static_cast<DWORD>(wall), static_cast<DWORD>(static_cast<std::uint64_t>(wall) >> 32)};
    SYSTEMTIME st{};
    FileTimeToSystemTime(&ft, &st);
    wchar_t text[32];
    std::swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                  st.wSecond);
    return text;
}

// The times of a file the tests make: every one the wall time given.
Times At(const Volume& v, int y, int mo, int d, int h) {
    const std::int64_t t = v.ticks(y, mo, d, h, 0, 0);
    return {t, t, t};
}

class WallClock : public RetimerTest {
protected:
    // The console's line of a change, as the dry run prints it.
    static std::wstring LastWriteLine(const std::string& from, const std::string& to) {
        return Wide("last write  " + from + " -> " + to);
    }
};

TEST_F(WallClock, AReferenceTypedInSummerIsTheWallTimeTypedOnEachKindOfVolume) {
    for (const Volume& v : kVolumes) {
        SCOPED_TRACE(Name(v));
        ThrowawayFolder folder(L"retimer", root.Path());
        // The recorder's factory date is in winter; REC2 ended an hour after REC1.
        const std::wstring rec1 = folder / L"REC1.WAV", rec2 = folder / L"REC2.WAV";
        const Times old1 = At(v, 2000, 1, 1, 12), old2 = At(v, 2000, 1, 1, 13);
        ASSERT_TRUE(MakeFile(rec1) && WriteTimes(rec1, old1) && MakeFile(rec2) && WriteTimes(rec2, old2));
        const ScopedVariable named(L"TOLLEX_RETIMER_TEST_VOLUME", v.seam); // none: the real volume
        const std::vector<std::wstring> args{L"--reference=" + rec1 + L"@2026-07-15 14:00:00", ReportArgument(),
                                             folder.Path()};
        std::vector<std::wstring> dry = args;
        dry.push_back(L"--dry-run");
        const RunResult preview = Retime(dry);
        EXPECT_EQ(preview.exitCode, 0u) << Utf8(preview.message);
        EXPECT_NE(preview.message.find(LastWriteLine(v.stamp(old1.lastWrite), "2026-07-15 14:00:00")),
                  std::wstring::npos)
            << Utf8(preview.message);

        const RunResult run = Retime(args);
        EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
        const std::int64_t real1 = v.ticks(2026, 7, 15, 14, 0, 0), real2 = v.ticks(2026, 7, 15, 15, 0, 0);
        EXPECT_TRUE(HasWriteAndAccess(rec1, {0, real1, old1.lastAccess}));
        EXPECT_TRUE(HasWriteAndAccess(rec2, {0, real2, old2.lastAccess}));
        const std::optional<Report> report = ReadReport();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Of(rec1, Column::kOldLastWrite), Wide(v.stamp(old1.lastWrite)));
        EXPECT_EQ(report->Of(rec1, Column::kNewLastWrite), L"2026-07-15 14:00:00");
        EXPECT_EQ(report->Of(rec2, Column::kNewLastWrite), L"2026-07-15 15:00:00");
        EXPECT_EQ(report->Of(rec1, Column::kNewCreation), L"2026-07-15 14:00:00");
    }
}

// 12:00 a month before each change, 30 days on: 12:00 again after it.
TEST_F(WallClock, AShiftAcrossAChangeKeepsTheWallTimePlusTheShift) {
    for (const Volume& v : kVolumes) {
        SCOPED_TRACE(Name(v));
        ThrowawayFolder folder(L"retimer", root.Path());
        const std::wstring spring = folder / L"A.WAV", autumn = folder / L"B.WAV";
        const Times oldSpring = At(v, 2026, 3, 7, 12), oldAutumn = At(v, 2026, 10, 20, 12);
        ASSERT_TRUE(MakeFile(spring) && WriteTimes(spring, oldSpring) && MakeFile(autumn) &&
                    WriteTimes(autumn, oldAutumn));
        const ScopedVariable named(L"TOLLEX_RETIMER_TEST_VOLUME", v.seam); // none: the real volume
        const RunResult preview = Retime({L"--shift=+30.00:00:00", L"--dry-run", folder.Path()});
        EXPECT_EQ(preview.exitCode, 0u) << Utf8(preview.message);
        for (const auto& [from, to] : {std::pair{oldSpring.lastWrite, "2026-04-06 12:00:00"},
                                       std::pair{oldAutumn.lastWrite, "2026-11-19 12:00:00"}})
            EXPECT_NE(preview.message.find(LastWriteLine(v.stamp(from), to)), std::wstring::npos)
                << Utf8(preview.message);
        // The summary line says how the times are shown.
        EXPECT_NE(preview.message.find(L"times shown in local time by the rule of each date, on FAT at the offset now"),
                  std::wstring::npos)
            << Utf8(preview.message);

        const RunResult run = Retime({L"--shift=+30.00:00:00", ReportArgument(), folder.Path()});
        EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
        const Times newSpring = At(v, 2026, 4, 6, 12), newAutumn = At(v, 2026, 11, 19, 12);
        EXPECT_TRUE(HasWriteAndAccess(spring, {0, newSpring.lastWrite, oldSpring.lastAccess}));
        EXPECT_TRUE(HasWriteAndAccess(autumn, {0, newAutumn.lastWrite, oldAutumn.lastAccess}));
        // On FAT the same real time as a plain shift; elsewhere the change of the clocks is in it.
        if (v.seam) {
            EXPECT_EQ(newSpring.lastWrite - oldSpring.lastWrite, 30 * kDay);
        }
        const std::optional<Report> report = ReadReport();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Of(spring, Column::kNewLastWrite), L"2026-04-06 12:00:00");
        EXPECT_EQ(report->Of(autumn, Column::kNewLastWrite), L"2026-11-19 12:00:00");
        EXPECT_EQ(report->Of(autumn, Column::kOldLastWrite), L"2026-10-20 12:00:00");
    }
}

// The recorder shows half a year less than the PC: a file it stamped an hour before what it
// shows now is given the PC's wall time of an hour ago.
TEST_F(WallClock, TheRecordersClockGivesAChangeOfWallTime) {
    const std::int64_t before = NowTicks();
    const std::int64_t pcWall = before + WallOffset(before);
    const std::int64_t shows = pcWall - pcWall % kSecond - 182 * kDay;
    const std::wstring showsText = StampOfWall(shows);
    int y, mo, d, h, mi, s;
    ASSERT_EQ(std::swscanf(StampOfWall(shows - kHour).c_str(), L"%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s), 6);
    const std::int64_t stamped = WallTicks(y, mo, d, h, mi, s);
    const std::wstring file = Make(L"REC1.WAV", {stamped, stamped, stamped});
    const RunResult run = Retime({L"--recorder-now=" + showsText, root.Path()});
    const std::int64_t after = NowTicks();
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::int64_t written = ReadTimes(file)->lastWrite;
    const std::int64_t wall = written + WallOffset(written);
    EXPECT_GE(wall, pcWall - kHour - kSecond) << WallStamp(written);
    EXPECT_LE(wall, pcWall - kHour + (after - before) + kSecond) << WallStamp(written);
}

// A reference typed into the hour the clocks skip in spring: read with the offset before the
// change, so it shows that far after the change, and the report says so.
TEST_F(WallClock, AWallTimeTheClocksSkipIsReadAsThatFarAfterTheChange) {
    std::int64_t change = 0;
    for (std::int64_t t = WallTicks(2026, 1, 1, 0, 0, 0); t < WallTicks(2026, 12, 31, 0, 0, 0); t += kHour)
        if (WallOffset(t + kHour) > WallOffset(t)) {
            change = t + kHour; // the zones tested change on the hour
            break;
        }
    if (change == 0)
        GTEST_SKIP() << "no daylight saving in this zone";
    const std::int64_t offsetBefore = WallOffset(change - kSecond), gap = WallOffset(change) - offsetBefore;
    const std::int64_t skipped = change + offsetBefore + 30 * kMinute; // a wall time
    const std::wstring file = Make(L"REC1.WAV", FactoryTimes());
    const RunResult run = Retime({L"--reference=" + file + L"@" + StampOfWall(skipped), ReportArgument(), root.Path()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_EQ(ReadTimes(file)->lastWrite, skipped - offsetBefore) << WallStamp(ReadTimes(file)->lastWrite);
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(file, Column::kNewLastWrite), StampOfWall(skipped + gap));
    EXPECT_NE(report->Of(file, Column::kReason)
                  .find(L"new last write time " + StampOfWall(skipped) +
                        L" is skipped by the change of the clocks; set to " + StampOfWall(skipped + gap)),
              std::wstring::npos)
        << Utf8(report->Of(file, Column::kReason));
}

} // namespace
} // namespace tollex::retimer_test
