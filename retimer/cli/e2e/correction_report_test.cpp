// The report of a correction carries the clock check's two columns after its own: each file's
// stretch and findings, from its times before the run.
#include "retimer/cli/e2e/fixture.h"

#include "tests/support/wav_bytes.h"

namespace tollex::retimer_test {
namespace {

using CorrectionReport = RetimerTest;

// Finds a cell by its header text. An unknown path or column gives "(none)", while a row shorter
// than the header gives an empty text, so a failed comparison tells the two apart.
std::wstring Named(const Report& report, const std::wstring& path, const wchar_t* column) {
    const ReportRow* row = report.Find(path);
    // Testing `row` in the condition skips the loop for a path without a row, which then falls
    // through to "(none)".
    for (std::size_t i = 0; row && i < report.Header().size(); ++i)
        if (report.Header()[i] == column)
            return i < row->cells.size() ? row->cells[i] : L"";
    return L"(none)";
}

TEST_F(CorrectionReport, CarriesTheStretchAndTheClockAfterItsOwnColumns) {
    const std::int64_t day = LocalTicks(2026, 3, 10, 10, 0, 0);
    const std::wstring first = Make(L"RECORD\\REC001.WAV", {day, day, day}, Wav(2000));
    // Earlier than the first recording and a date before 2005, so this one file earns both
    // findings and opens a second stretch.
    const std::int64_t reset = LocalTicks(2000, 1, 1, 0, 1, 0);
    const std::wstring second = Make(L"RECORD\\REC002.WAV", {reset, reset, reset}, Wav(2000));
    // The dry run goes first and must write nothing: the last check expects the files moved by one
    // hour, and a dry run that wrote would make it two.
    for (const bool dryRun : {true, false}) {
        SCOPED_TRACE(dryRun ? "dry run" : "run");
        // The shift reads as days, then hours, minutes and seconds: 0 days and 1 hour.
        std::vector<std::wstring> arguments = {L"--shift=+0.01:00:00", ReportArgument(), root / L"RECORD"};
        if (dryRun)
            arguments.insert(arguments.begin(), L"--dry-run");
        const RunResult run = Retime(arguments);
        EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
        const std::optional<Report> report = ReadReport();
        ASSERT_TRUE(report);
        // The whole header is compared, so a column added, dropped or moved fails here: eleven of
        // the correction's own, then the two of the clock check.
        const std::vector<std::wstring> expected = {L"path",
                                                    L"length",
                                                    L"old creation",
                                                    L"old last write",
                                                    L"old last access",
                                                    L"new creation",
                                                    L"new last write",
                                                    L"new last access",
                                                    L"outcome",
                                                    L"reason",
                                                    L"code",
                                                    L"stretch",
                                                    L"clock"};
        EXPECT_EQ(report->Header(), expected);
        // Only the outcome depends on the kind of run; the stretch and clock cells must be the
        // same in both.
        EXPECT_EQ(report->Of(first, Column::kOutcome), dryRun ? kWouldChange : kDone);
        EXPECT_EQ(Named(*report, first, L"stretch"), L"1");
        EXPECT_EQ(Named(*report, first, L"clock"), L"ok");
        EXPECT_EQ(Named(*report, second, L"stretch"), L"2");
        // Several findings share one cell, joined by a comma without a space.
        EXPECT_EQ(Named(*report, second, L"clock"), L"ran-back,default-date");
    }
    // The check saw the times before the run: after it, the second file is an hour later.
    EXPECT_EQ(ReadTimes(second).value_or(Times{}).lastWrite, reset + kHour);
}

} // namespace
} // namespace tollex::retimer_test
