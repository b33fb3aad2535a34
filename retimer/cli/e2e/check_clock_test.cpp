// --check-clock from outside: the stretches a recorder's clock made, said and reported, and
// nothing written: every recording's times, attributes and bytes as they were, no journal.
#include "retimer/cli/e2e/fixture.h"

#include "tests/support/wav_bytes.h"

#include <map>

namespace tollex::retimer_test {
namespace {

// What a file is: its times, attributes and bytes.
struct Held {
    Times times;
    DWORD attributes = 0;
    std::string bytes;
    bool operator==(const Held&) const = default;
};

std::map<std::wstring, Held> Take(const std::vector<std::wstring>& files) {
    std::map<std::wstring, Held> snapshot;
    for (const std::wstring& f : files)
        snapshot[f] = {ReadTimes(f).value_or(Times{}), Attributes(f), ReadShared(f).value_or("(unreadable)")};
    return snapshot;
}

class CheckClock : public RetimerTest {
protected:
    // A recording of two seconds that ended at `end`. Its last access is an hour ahead: a local
    // folder under Wine is a Linux disk mounted relatime, which moves an older last access of a
    // file read; one ahead is left as it is, so any change of the three is the program's.
    std::wstring Recorded(const std::wstring& name, std::int64_t end) {
        const std::wstring path = Make(name, {end, end, NowTicks() + kHour}, Wav(2000));
        made.push_back(path);
        return path;
    }
    // Runs the check; then every recording is as it was and no journal was written.
    RunResult Check(std::vector<std::wstring> arguments) {
        const auto before = Take(made);
        arguments.insert(arguments.begin(), L"--check-clock");
        const RunResult run = Retime(arguments);
        for (const auto& [path, held] : Take(made))
            EXPECT_TRUE(held == before.at(path))
                << Utf8(path) << " changed: " << Describe(held.times) << ", was " << Describe(before.at(path).times);
        EXPECT_EQ(root.Files().size(), made.size());
        EXPECT_TRUE(Journals().empty());
        return run;
    }
    std::wstring Cell(const Report& report, const std::wstring& path, const wchar_t* column) const {
        const ReportRow* row = report.Find(path);
        if (!row)
            return L"(no row)";
        for (std::size_t i = 0; i < report.Header().size(); ++i)
            if (report.Header()[i] == column)
                return i < row->cells.size() ? row->cells[i] : L"";
        return L"(no column)";
    }

    std::vector<std::wstring> made;
};

const std::int64_t kDay1 = LocalTicks(2026, 3, 10, 10, 0, 0);

// Folder A: the clock right, then reset to the factory date, then set again. Folder B: set back a
// day between two recordings of plausible dates, which a reference decides. Folder C: another
// sequence of names, right.
TEST_F(CheckClock, FindsTheResetsAndListsTheStretches) {
    const std::wstring a1 = Recorded(L"A\\REC001.WAV", kDay1);
    const std::wstring a2 = Recorded(L"A\\REC002.WAV", kDay1 + 5 * kMinute);
    const std::wstring a3 = Recorded(L"A\\REC003.WAV", LocalTicks(2000, 1, 1, 0, 1, 0));
    const std::wstring a4 = Recorded(L"A\\REC004.WAV", LocalTicks(2000, 1, 1, 0, 3, 0));
    const std::wstring a10 = Recorded(L"A\\REC010.WAV", kDay1 + kDay);
    const std::wstring b9 = Recorded(L"B\\REC9.WAV", kDay1);
    const std::wstring b10 = Recorded(L"B\\REC10.WAV", kDay1 - kDay + kMinute);
    const std::wstring c1 = Recorded(L"C\\VOICE001.WAV", kDay1 - kHour);

    const RunResult run = Check({ReportArgument(), root.Path()});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    const std::string said = Utf8(run.message);
    const auto has = [&](const std::string& text) {
        EXPECT_NE(said.find(text), std::string::npos) << "no \"" << text << "\" in\n" << said;
    };
    has("stretch 1 in " + Utf8(root / L"A\\") + ": REC001.WAV to REC002.WAV, recordings: 2");
    has("stretch 2 in " + Utf8(root / L"A\\") +
        ": REC003.WAV to REC004.WAV, recordings: 2, 2000-01-01 00:00:58 to "
        "2000-01-01 00:03:00");
    has("the recorder's default date (before 2005); ran back 9565.10:04:02 at REC003.WAV from the end of REC002.WAV: "
        "wrong");
    has("stretch 3 in " + Utf8(root / L"A\\") + ": REC010.WAV to REC010.WAV, recordings: 1");
    has("stretch 1 in " + Utf8(root / L"B\\") + ": REC9.WAV to REC9.WAV");
    has("plausible dates; ran back 23:59:02 at REC10.WAV from the end of REC9.WAV: undecided: a reference decides");
    has("stretch 1 in " + Utf8(root / L"C\\") + ": VOICE001.WAV");
    has("recordings: 8, stretches: 6, with a finding: 3; nothing was changed");

    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    ASSERT_EQ(report->Rows().size(), 8u);
    ASSERT_GE(report->Header().size(), 2u);
    EXPECT_EQ(report->Header()[report->Header().size() - 2], L"stretch");
    EXPECT_EQ(report->Header().back(), L"clock");
    const struct {
        const std::wstring& path;
        const wchar_t* stretch;
        const wchar_t* clock;
    } rows[] = {
        {a1, L"1", L"ok"},           {a2, L"1", L"ok"},  {a3, L"2", L"ran-back,default-date"},
        {a4, L"2", L"default-date"}, {a10, L"3", L"ok"}, {b9, L"1", L"ok"},
        {b10, L"2", L"ran-back"},    {c1, L"1", L"ok"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Cell(*report, r.path, L"stretch"), r.stretch) << Utf8(r.path);
        EXPECT_EQ(Cell(*report, r.path, L"clock"), r.clock) << Utf8(r.path);
        EXPECT_EQ(report->Of(r.path, Column::kOutcome), kUnchanged) << Utf8(r.path);
        EXPECT_EQ(report->Of(r.path, Column::kLength), L"2.000") << Utf8(r.path);
        EXPECT_EQ(report->Of(r.path, Column::kOldLastWrite), report->Of(r.path, Column::kNewLastWrite));
    }
    EXPECT_EQ(report->Of(a3, Column::kOldLastWrite), L"2000-01-01 00:01:00");
    EXPECT_NE(report->Of(b10, Column::kReason).find(L"undecided: a reference decides"), std::wstring::npos);
}

TEST_F(CheckClock, ARightClockIsNoFinding) {
    const std::wstring first = Recorded(L"RECORD\\REC001.WAV", kDay1);
    Recorded(L"RECORD\\REC002.WAV", kDay1 + 2 * kSecond); // began 2 s before the first ended: FAT's rounding
    Recorded(L"RECORD\\REC003.WAV", kDay1 + kHour);
    const RunResult run = Check({ReportArgument(), root / L"RECORD"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::string said = Utf8(run.message);
    EXPECT_NE(said.find("REC001.WAV to REC003.WAV, recordings: 3"), std::string::npos) << said;
    EXPECT_NE(said.find("plausible dates: right"), std::string::npos) << said;
    EXPECT_NE(said.find("recordings: 3, stretches: 1, with a finding: 0"), std::string::npos) << said;
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    for (const std::wstring& f : made)
        EXPECT_EQ(Cell(*report, f, L"clock"), L"ok") << Utf8(f);
    EXPECT_EQ(Cell(*report, first, L"stretch"), L"1");
}

// An import's report carries the same two columns after its own, for the recordings as the
// recorder stamped them.
TEST_F(CheckClock, AnImportsReportCarriesTheStretchAndTheClock) {
    const std::wstring first = Recorded(L"RECORD\\REC001.WAV", kDay1);
    const std::wstring reset = Recorded(L"RECORD\\REC002.WAV", LocalTicks(2000, 1, 1, 0, 1, 0));
    const std::wstring into = work / L"into";
    const RunResult run = Retime({L"--import-to=" + into, L"--dry-run", ReportArgument(), root.Path()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    const std::vector<std::wstring>& header = report->Header();
    ASSERT_EQ(header.size(), 16u);
    EXPECT_EQ(header[9], L"reason");
    EXPECT_EQ(header[10], L"code");
    EXPECT_EQ(header[11], L"start");
    EXPECT_EQ(header[12], L"destination");
    EXPECT_EQ(header[13], L"recorder");
    EXPECT_EQ(header[14], L"stretch");
    EXPECT_EQ(header[15], L"clock");
    EXPECT_EQ(report->Of(first, Column::kOutcome), L"would import");
    EXPECT_EQ(Cell(*report, first, L"stretch"), L"1");
    EXPECT_EQ(Cell(*report, first, L"clock"), L"ok");
    EXPECT_EQ(Cell(*report, reset, L"stretch"), L"2");
    EXPECT_EQ(Cell(*report, reset, L"clock"), L"ran-back,default-date");
    EXPECT_FALSE(Exists(into));
}

TEST_F(CheckClock, BadInputChangesNothing) {
    Recorded(L"REC001.WAV", LocalTicks(2000, 1, 1, 0, 1, 0));
    const struct {
        std::vector<std::wstring> arguments;
        const char* named;
    } cases[] = {
        {{ReportArgument()}, "no SOURCE"},
        {{ReportArgument(), root / L"not here"}, "not here"},
        {{L"--shift=01:00:00", ReportArgument(), root.Path()}, "--check-clock"},
        {{L"--import-to=" + (work / L"into"), ReportArgument(), root.Path()}, "--check-clock"},
        {{L"--undo", ReportArgument()}, "--check-clock"},
    };
    for (const auto& c : cases) {
        const RunResult run = Check(c.arguments);
        EXPECT_EQ(run.exitCode, 2u) << c.named << "\n" << Utf8(run.message);
        EXPECT_NE(Utf8(run.message).find(c.named), std::string::npos) << Utf8(run.message);
        EXPECT_FALSE(Exists(ReportPath())) << c.named;
        EXPECT_FALSE(Exists(work / L"into")) << c.named;
    }
}

} // namespace
} // namespace tollex::retimer_test
