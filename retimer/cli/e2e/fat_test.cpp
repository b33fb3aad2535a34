// The same runs on a FAT volume (a FUSE-mounted image, tests/fat/fat_volume.sh), where the last
// write is kept to 2 s and years after 2107 wrap on the disk: a shift and its undo, a new time
// the volume cannot hold put back, and start from length. That file system reports the last
// access as the last write and keeps no creation time, so the last write is what is compared.
#include "retimer/cli/e2e/fixture.h"

#include <algorithm>
#include <cstdio>

namespace tollex::retimer_test {
namespace {

class FatVolume : public RetimerTest {
protected:
    void SetUp() override {
        if (!MakeOnFatVolume(fat))
            GTEST_SKIP() << kNoFatVolume;
        ASSERT_FALSE(fat->Path().empty());
    }
    // Times the volume holds exactly: an even second (both given: it drops a change of one).
    static Times FatTimes(int year, int hour) {
        const std::int64_t t = LocalTicks(year, 1, 1, hour, 10, 12);
        return {t, t, t};
    }
    static ::testing::AssertionResult HasLastWrite(const std::wstring& path, std::int64_t t) {
        const Times now = ReadTimes(path).value_or(Times{});
        if (now.lastWrite == t)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << Utf8(path) << " has " << Describe(now) << ", not the last write " << LocalStamp(t);
    }
    std::wstring MakeOnFat(const std::wstring& name, const Times& t) {
        const std::wstring path = *fat / name;
        if (!MakeFile(path) || !WriteTimes(path, t))
            ADD_FAILURE() << "cannot make " << Utf8(path);
        else
            EXPECT_TRUE(HasLastWrite(path, t.lastWrite)) << "the volume does not hold it";
        return path;
    }
    std::optional<ThrowawayFolder> fat;
};

TEST_F(FatVolume, ShiftAndUndoMoveTheLastWriteAndBack) {
    std::vector<std::wstring> files;
    for (int i = 1; i <= 3; ++i)
        files.push_back(MakeOnFat(L"REC00" + std::to_wstring(i) + L".WAV", FatTimes(2000, i)));
    RunResult run = Retime({L"--shift=+9497.01:02:04", ReportArgument(), fat->Path()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(
            HasLastWrite(files[i - 1], FatTimes(2000, i).lastWrite + 9497 * kDay + kHour + 2 * kMinute + 4 * kSecond));
    }
    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(HasLastWrite(files[i - 1], FatTimes(2000, i).lastWrite));
}

TEST_F(FatVolume, UndoOfARunKilledInTheMiddleRestoresEveryFileItChanged) {
    std::vector<std::wstring> files;
    for (int i = 1; i <= 150; ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"REC%04d.WAV", i);
        files.push_back(MakeOnFat(name, FatTimes(2000, 9)));
    }
    KillInTheMiddleThenUndo({L"--shift=+9497.01:02:04", fat->Path()}, files, FatTimes(2000, 9), false);
}

TEST_F(FatVolume, ANewTimeAfter2107IsNotLeftOnTheDisk) {
    // FAT would store 2110 as 1982: the file keeps its old times and the run fails for it.
    const std::wstring late = MakeOnFat(L"LATE.WAV", FatTimes(2100, 9));
    const std::wstring early = MakeOnFat(L"EARLY.WAV", FatTimes(2000, 9));
    const RunResult run = Retime({L"--shift=+3653.00:00:00", ReportArgument(), fat->Path()});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_TRUE(HasLastWrite(late, FatTimes(2100, 9).lastWrite));
    EXPECT_TRUE(HasLastWrite(early, FatTimes(2000, 9).lastWrite + 3653 * kDay));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_NE(report->Of(late, Column::kOutcome), kDone);
    EXPECT_NE(report->Of(late, Column::kReason), L"");
    EXPECT_EQ(report->Of(early, Column::kOutcome), kDone);
}

TEST_F(FatVolume, StartFromLengthOnRecordingsWithAShift) {
    std::wstring from;
    std::vector<Recording> recordings = Recordings(from);
    if (from.empty())
        GTEST_SKIP() << "no recordings: run through retimer/cli/e2e/with_recordings.sh";
    ASSERT_FALSE(recordings.empty()) << "no lengths.tsv in " << Utf8(from);
    for (const Recording& r : recordings) {
        ASSERT_TRUE(CopyInto(from + L"\\" + r.name, *fat / r.name)) << Utf8(r.name);
        ASSERT_TRUE(WriteTimes(*fat / r.name, FatTimes(2000, 9)));
    }
    const RunResult run = Retime({L"--shift=+9497.00:00:00", L"--start-from-length", ReportArgument(), fat->Path()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    for (const Recording& r : recordings) {
        SCOPED_TRACE(Utf8(r.name));
        const std::int64_t lastWrite = FatTimes(2000, 9).lastWrite + 9497 * kDay;
        EXPECT_TRUE(HasLastWrite(*fat / r.name, lastWrite));
        const std::optional<std::int64_t> creation = StampTicks(report->Of(*fat / r.name, Column::kNewCreation));
        ASSERT_TRUE(creation);
        // Agreement with ffprobe (0.1 s or 0.5 %), plus the second the report's stamp drops.
        EXPECT_NEAR(static_cast<double>(lastWrite - *creation) / kSecond, r.seconds,
                    std::max(0.1, r.seconds * 0.005) + 1.0);
    }
}

} // namespace
} // namespace tollex::retimer_test
