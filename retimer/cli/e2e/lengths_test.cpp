// Start from length on real recordings made by outside encoders at test time (with ffprobe's
// lengths as the oracle): creation = corrected last write - length, in a dry run that changes
// nothing and in a run that writes. Wine keeps no creation time, so the new creation time is
// checked in the report, the other times on the files.
#include "retimer/cli/e2e/fixture.h"

#include <algorithm>
#include <cmath>

namespace tollex::retimer_test {
namespace {

// Agreement with ffprobe: 0.1 s or 0.5 %, whichever is larger, plus the second a stamp drops.
::testing::AssertionResult CreationFromLength(const std::wstring& stamp, std::int64_t lastWrite, double seconds) {
    const std::optional<std::int64_t> creation = StampTicks(stamp);
    if (!creation)
        return ::testing::AssertionFailure() << "new creation is not a stamp: " << Utf8(stamp);
    const double tolerance = std::max(0.1, seconds * 0.005) + 1.0;
    const double found = static_cast<double>(lastWrite - *creation) / kSecond;
    if (std::fabs(found - seconds) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "new creation " << Utf8(stamp) << " is " << found
                                         << " s before the last write " << LocalStamp(lastWrite) << ", the length is "
                                         << seconds << " s";
}

class StartFromLength : public RetimerTest {
protected:
    void SetUp() override {
        std::wstring from;
        recordings = Recordings(from);
        if (from.empty())
            GTEST_SKIP() << "no recordings: run through retimer/cli/e2e/with_recordings.sh";
        ASSERT_FALSE(recordings.empty()) << "no lengths.tsv in " << Utf8(from);
        int hour = 0;
        for (const Recording& r : recordings) {
            const std::wstring path = root / r.name;
            ASSERT_TRUE(CopyInto(from + L"\\" + r.name, path)) << Utf8(r.name);
            ASSERT_TRUE(WriteTimes(path, FactoryTimes(++hour)));
            old.push_back(*ReadTimes(path));
        }
        notes = Make(L"notes.txt", FactoryTimes(20), "not a recording at all");
        notesOld = *ReadTimes(notes);
    }

    std::vector<Recording> recordings;
    std::vector<Times> old; // by recording, as the platform keeps them
    std::wstring notes;     // a file whose length cannot be read
    Times notesOld;
};

TEST_F(StartFromLength, DryRunReportsCreationAsLastWriteMinusLengthAndChangesNoTime) {
    const RunResult run = Retime({L"--start-from-length", L"--dry-run", ReportArgument(), root.Path()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(Journals().empty()) << "a dry run writes no journal";
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Rows().size(), recordings.size() + 1);
    for (size_t i = 0; i < recordings.size(); ++i) {
        SCOPED_TRACE(Utf8(recordings[i].name));
        const std::wstring path = root / recordings[i].name;
        // Reading the headers must not leave even the last access time moved.
        EXPECT_TRUE(HasTimes(path, old[i]));
        EXPECT_EQ(report->Of(path, Column::kOutcome), kWouldChange);
        EXPECT_TRUE(
            CreationFromLength(report->Of(path, Column::kNewCreation), old[i].lastWrite, recordings[i].seconds));
        EXPECT_EQ(report->Of(path, Column::kOldLastWrite), WideLocalStamp(old[i].lastWrite));
        EXPECT_EQ(report->Of(path, Column::kNewLastWrite), WideLocalStamp(old[i].lastWrite));
        EXPECT_EQ(report->Of(path, Column::kNewLastAccess), WideLocalStamp(old[i].lastAccess));
        const std::optional<double> length = LengthSeconds(report->Of(path, Column::kLength));
        ASSERT_TRUE(length) << Utf8(report->Of(path, Column::kLength));
        EXPECT_NEAR(*length, recordings[i].seconds, std::max(0.1, recordings[i].seconds * 0.005) + 0.5);
    }
    // Nothing else to do for a file without a length; the report says why.
    EXPECT_TRUE(HasTimes(notes, notesOld));
    EXPECT_EQ(report->Of(notes, Column::kNewCreation), WideLocalStamp(notesOld.creation));
    EXPECT_EQ(report->Of(notes, Column::kOutcome), kUnchanged);
    EXPECT_NE(report->Of(notes, Column::kReason), L"");
}

TEST_F(StartFromLength, WithAShiftOfTheLastWriteOnlyCreationComesFromTheCorrectedLastWrite) {
    const std::int64_t shift = 9497 * kDay + 30 * kSecond;
    const RunResult run =
        Retime({L"--shift=+9497.00:00:30", L"--times=w", L"--start-from-length", ReportArgument(), root.Path()});
    // Wine keeps no creation time: the report says so for each file, and the run is no failure.
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    for (size_t i = 0; i < recordings.size(); ++i) {
        SCOPED_TRACE(Utf8(recordings[i].name));
        const std::wstring path = root / recordings[i].name;
        Times expected = old[i];
        expected.lastWrite += shift;
        EXPECT_TRUE(HasWriteAndAccess(path, expected));
        EXPECT_EQ(report->Of(path, Column::kOutcome), kDone);
        EXPECT_TRUE(
            CreationFromLength(report->Of(path, Column::kNewCreation), expected.lastWrite, recordings[i].seconds));
        EXPECT_NE(report->Of(path, Column::kReason).find(L"creation"), std::wstring::npos)
            << "the report must say the creation time is not kept: " << Utf8(report->Of(path, Column::kReason));
    }
    // The length cannot be read: creation stays as the other corrections leave it (not chosen).
    Times expected = notesOld;
    expected.lastWrite += shift;
    EXPECT_TRUE(HasWriteAndAccess(notes, expected));
    EXPECT_EQ(report->Of(notes, Column::kNewCreation), WideLocalStamp(notesOld.creation));
    EXPECT_EQ(report->Of(notes, Column::kOutcome), kDone);
    EXPECT_NE(report->Of(notes, Column::kReason), L"");
}

} // namespace
} // namespace tollex::retimer_test
