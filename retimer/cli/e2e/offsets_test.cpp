// The three ways of finding the offset, checked on real files from outside the program: a
// shift of any size and sign on the chosen times, reference recordings in folder-then-natural
// order, and the recorder's clock now.
#include "retimer/cli/e2e/fixture.h"

#include "win32/unique_handle.h"

namespace tollex::retimer_test {
namespace {

struct ShiftCase {
    const wchar_t* shift;
    const wchar_t* times; // --times, or none
    std::int64_t offset;
    bool creation, lastWrite, lastAccess;
};

TEST_F(RetimerTest, ShiftMovesTheChosenTimesOfEveryFileInTheFolderByTheOffset) {
    const ShiftCase cases[] = {
        // A clock that fell back to 2000 from late 2025: decades.
        {L"--shift=+9497.01:02:03", nullptr, 9497 * kDay + kHour + 2 * kMinute + 3 * kSecond, true, true, false},
        {L"--shift=-1.00:00:30", nullptr, -(kDay + 30 * kSecond), true, true, false},
        {L"--shift=02:00:00", L"--times=w", 2 * kHour, false, true, false},
        {L"--shift=+00:30:00", L"--times=a", 30 * kMinute, false, false, true},
        {L"--shift=-0.23:59:59", L"--times=cwa", -(kDay - kSecond), true, true, true},
    };
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(Utf8(std::wstring(c.shift) + L" " + (c.times ? c.times : L"")));
        ThrowawayFolder folder(L"retimer", root.Path());
        const Times old = FactoryTimes();
        const std::wstring files[] = {folder / L"REC001.WAV", folder / L"REC002.WAV"};
        for (const std::wstring& f : files)
            ASSERT_TRUE(MakeFile(f) && WriteTimes(f, old));
        // Without --recurse a subfolder's files are not among the files.
        ASSERT_TRUE(MakeFolder(folder / L"old"));
        const std::wstring nested = folder / L"old\\REC001.WAV";
        ASSERT_TRUE(MakeFile(nested) && WriteTimes(nested, old));
        const Times before = *ReadTimes(files[0]); // creation as the platform keeps it

        std::vector<std::wstring> args{c.shift, ReportArgument(), folder.Path()};
        if (c.times)
            args.insert(args.begin() + 1, c.times);
        const RunResult run = Retime(args);
        EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);

        Times expected = old;
        if (c.lastWrite)
            expected.lastWrite += c.offset;
        if (c.lastAccess)
            expected.lastAccess += c.offset;
        for (const std::wstring& f : files)
            EXPECT_TRUE(HasWriteAndAccess(f, expected));
        EXPECT_TRUE(HasWriteAndAccess(nested, old));

        const std::optional<Report> report = ReadReport();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Rows().size(), 2u);
        const std::int64_t newCreation = before.creation + (c.creation ? c.offset : 0);
        for (const std::wstring& f : files) {
            EXPECT_EQ(report->Of(f, Column::kOutcome), kDone);
            EXPECT_EQ(report->Of(f, Column::kNewCreation), WideLocalStamp(newCreation));
            EXPECT_EQ(report->Of(f, Column::kNewLastWrite), WideLocalStamp(expected.lastWrite));
        }
    }
}

TEST_F(RetimerTest, ReferencesGiveEachFileTheOffsetOfTheNearestReferenceAtOrBeforeIt) {
    // Two folders, numbered as the recorder numbers them: natural order puts REC9 before REC10,
    // and every file of d1 before d2. The recorder was reset before REC3, before REC10 and
    // again before d2's REC2.
    std::vector<std::wstring> d1, d2;
    for (int i = 1; i <= 12; ++i)
        d1.push_back(Make(L"d1\\REC" + std::to_wstring(i) + L".WAV",
                          {0, LocalTicks(2000, 1, 1, i, 0, 0), LocalTicks(2000, 1, 5, 0, 0, 0)}));
    for (int i = 1; i <= 2; ++i)
        d2.push_back(Make(L"d2\\REC" + std::to_wstring(i) + L".WAV",
                          {0, LocalTicks(2000, 1, 1, 20 + i, 0, 0), LocalTicks(2000, 1, 5, 0, 0, 0)}));
    const std::int64_t rec3 = LocalTicks(2025, 3, 1, 10, 0, 0), rec10 = LocalTicks(2025, 6, 7, 8, 9, 10),
                       d2rec2 = LocalTicks(2026, 1, 2, 3, 4, 5);
    const RunResult run =
        Retime({L"--reference=" + d1[9] + L"@2025-06-07 08:09:10", L"--reference=" + d1[2] + L"@2025-03-01 10:00:00",
                L"--reference=" + d2[1] + L"@2026-01-02 03:04:05", L"--recurse", ReportArgument(), root.Path()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);

    const std::int64_t offset3 = rec3 - LocalTicks(2000, 1, 1, 3, 0, 0);
    const std::int64_t offset10 = rec10 - LocalTicks(2000, 1, 1, 10, 0, 0);
    for (int i = 1; i <= 12; ++i) {
        const std::int64_t offset = i < 10 ? offset3 : offset10; // REC1, REC2 take the first's
        EXPECT_TRUE(HasWriteAndAccess(d1[i - 1],
                                      {0, LocalTicks(2000, 1, 1, i, 0, 0) + offset, LocalTicks(2000, 1, 5, 0, 0, 0)}))
            << "REC" << i;
    }
    EXPECT_TRUE(
        HasWriteAndAccess(d2[0], {0, LocalTicks(2000, 1, 1, 21, 0, 0) + offset10, LocalTicks(2000, 1, 5, 0, 0, 0)}));
    EXPECT_TRUE(HasWriteAndAccess(d2[1], {0, d2rec2, LocalTicks(2000, 1, 5, 0, 0, 0)}));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Rows().size(), 14u);
    EXPECT_EQ(report->Of(d1[9], Column::kNewLastWrite), L"2025-06-07 08:09:10");
}

// A reference that cannot be written leaves the files of its stretch alone, so that the same
// command given again (the reference then writable) moves every file once, and once more
// moves nothing: the offset is always worked out from the reference's own time.
TEST_F(RetimerTest, TheSameReferencesGivenAgainMoveEveryFileOnce) {
    std::vector<std::wstring> files;
    for (int i = 1; i <= 5; ++i)
        files.push_back(Make(L"REC" + std::to_wstring(i) + L".WAV",
                             {0, LocalTicks(2000, 1, 1, i, 0, 0) + 1234567, LocalTicks(2000, 1, 5, 0, 0, 0)}));
    // REC2's stretch is REC1 (before the first reference), REC2 and REC3; REC4's REC4 and REC5.
    const std::int64_t offset2 = LocalTicks(2025, 3, 1, 10, 0, 0) - (LocalTicks(2000, 1, 1, 2, 0, 0) + 1234567);
    const std::int64_t offset4 = LocalTicks(2025, 6, 7, 8, 9, 10) - (LocalTicks(2000, 1, 1, 4, 0, 0) + 1234567);
    const std::vector<std::wstring> command{L"--reference=" + files[1] + L"@2025-03-01 10:00:00",
                                            L"--reference=" + files[3] + L"@2025-06-07 08:09:10", ReportArgument(),
                                            root.Path()};
    const auto moved = [&](int i) {
        return ReadTimes(files[i])->lastWrite - (LocalTicks(2000, 1, 1, i + 1, 0, 0) + 1234567);
    };

    win::UniqueFile held(CreateFileW(Long(files[1]).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    RunResult run = Retime(command);
    held.reset();
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    for (int i : {0, 1, 2})
        EXPECT_EQ(moved(i), 0) << "REC" << i + 1;
    for (int i : {3, 4})
        EXPECT_EQ(moved(i), offset4) << "REC" << i + 1;
    std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    for (int i : {0, 2}) {
        EXPECT_EQ(report->Of(files[i], Column::kOutcome), kSkipped);
        EXPECT_EQ(report->Of(files[i], Column::kReason), L"its reference recording was not corrected: " + files[1]);
    }
    EXPECT_NE(run.message.find(L"its reference recording was not corrected: " + files[1]), std::wstring::npos)
        << Utf8(run.message);

    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        run = Retime(command);
        EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
        for (int i : {0, 1, 2})
            EXPECT_EQ(moved(i), offset2) << "REC" << i + 1;
        for (int i : {3, 4})
            EXPECT_EQ(moved(i), offset4) << "REC" << i + 1;
    }
    report = ReadReport();
    ASSERT_TRUE(report);
    for (const std::wstring& f : files)
        EXPECT_EQ(report->Of(f, Column::kOutcome), kUnchanged) << Utf8(f);
}

TEST_F(RetimerTest, RecorderNowShiftsByThePcClockMinusWhatTheRecorderShows) {
    const Times old = FactoryTimes();
    const std::wstring file = Make(L"REC001.WAV", old);
    // The recorder shows 3 days 2 hours less than the PC.
    const std::int64_t offset = 3 * kDay + 2 * kHour;
    const std::int64_t before = NowTicks();
    const RunResult run = Retime({L"--recorder-now=" + WideLocalStamp(before - offset), root.Path()});
    const std::int64_t after = NowTicks();
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::optional<Times> now = ReadTimes(file);
    ASSERT_TRUE(now);
    // The stamp drops the fraction of the second it was made in; the program reads its clock
    // some time later and may drop its fraction too.
    const std::int64_t moved = now->lastWrite - old.lastWrite;
    EXPECT_GE(moved, offset - kSecond) << Describe(*now);
    EXPECT_LE(moved, offset + (after - before) + kSecond) << Describe(*now);
    EXPECT_EQ(now->lastAccess, old.lastAccess);
}

} // namespace
} // namespace tollex::retimer_test
