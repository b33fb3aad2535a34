// Undo from the journal: of the newest run (an undo too, which then redoes) or of a named one,
// after a run killed in the middle, and leaving alone a file changed since the run.
#include "fixture.h"

#include "driver.h"
#include "unique_handle.h"

#include <algorithm>
#include <cstdio>

namespace tollex::retimer_test {
namespace {

constexpr wchar_t kShift[] = L"--shift=+1.02:03:04";
constexpr std::int64_t kOffset = kDay + 2 * kHour + 3 * kMinute + 4 * kSecond;

Times Shifted(Times t) {
    t.lastWrite += kOffset;
    return t;
}

TEST_F(RetimerTest, UndoPutsBackTheNewestRunAndUndoingTheUndoRedoesIt) {
    const std::wstring files[] = {Make(L"REC1.WAV"), Make(L"录音\\REC2.WAV")};
    const auto all = [&](const Times& t) {
        return HasWriteAndAccess(files[0], t) && HasWriteAndAccess(files[1], t);
    };
    RunResult run = Retime({kShift, L"--recurse", root.Path()});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    ASSERT_TRUE(all(Shifted(FactoryTimes())));
    const std::vector<std::wstring> first = Journals();
    ASSERT_EQ(first.size(), 1u);

    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(all(FactoryTimes()));
    EXPECT_EQ(Journals().size(), 2u) << "undo writes its own journal";

    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(all(Shifted(FactoryTimes())));

    // A named journal: the first run's, whose times the files have again.
    run = Retime({L"--undo=" + first[0]});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(all(FactoryTimes()));
}

TEST_F(RetimerTest, WithoutAJournalFolderTheJournalIsTheUsersOwnAndUndoFindsIt) {
    const std::wstring localAppData = Environment(L"LOCALAPPDATA");
    ASSERT_FALSE(localAppData.empty());
    const std::wstring folder = localAppData + L"\\Tollex\\journal";
    const auto listing = [&] {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW data;
        win::UniqueFind find(FindFirstFileW((Long(folder) + L"\\*").c_str(), &data));
        if (find)
            do
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    names.push_back(folder + L"\\" + data.cFileName);
            while (FindNextFileW(find.get(), &data));
        return names;
    };
    const std::vector<std::wstring> before = listing();
    const std::wstring file = Make(L"REC1.WAV");
    // As a user runs it: no --journal-dir.
    RunResult run = RunRetimer({kShift, root.Path()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(HasWriteAndAccess(file, Shifted(FactoryTimes())));
    run = RunRetimer({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(HasWriteAndAccess(file, FactoryTimes()));
    std::vector<std::wstring> made = listing();
    EXPECT_EQ(made.size(), before.size() + 2) << "a journal for the run and one for its undo";
    for (const std::wstring& j : made)
        if (std::find(before.begin(), before.end(), j) == before.end())
            Remove(j);
}

TEST_F(RetimerTest, UndoLeavesAloneAFileChangedSinceTheRunAndReportsIt) {
    const std::wstring a = Make(L"REC1.WAV"), b = Make(L"REC2.WAV"), c = Make(L"REC3.WAV");
    RunResult run = Retime({kShift, root.Path()});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    // The user has since set b by hand.
    const Times byHand{LocalTicks(2026, 12, 1, 9, 0, 0), LocalTicks(2026, 12, 1, 9, 30, 0),
                       LocalTicks(2026, 12, 2, 9, 0, 0)};
    ASSERT_TRUE(WriteTimes(b, byHand));
    const Times bNow = *ReadTimes(b);

    run = Retime({L"--undo", ReportArgument()});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_TRUE(HasWriteAndAccess(a, FactoryTimes()));
    EXPECT_TRUE(HasTimes(b, bNow));
    EXPECT_TRUE(HasWriteAndAccess(c, FactoryTimes()));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(a, Column::kOutcome), kDone);
    EXPECT_NE(report->Of(b, Column::kOutcome), kDone);
    EXPECT_NE(report->Of(b, Column::kReason), L"");
}

TEST_F(RetimerTest, UndoOfARunKilledInTheMiddleRestoresEveryFileItChanged) {
    std::vector<std::wstring> files;
    for (int i = 1; i <= 2000; ++i) {
        wchar_t name[32];
        std::swprintf(name, 32, L"REC%04d.WAV", i);
        files.push_back(Make(name));
    }
    KillInTheMiddleThenUndo({kShift, root.Path()}, files, FactoryTimes(), true);
}

} // namespace
} // namespace tollex::retimer_test
