// Undo from the journal: of the newest run (an undo too, which then redoes) or of a named one,
// after a run killed in the middle, and leaving alone a file changed since the run; FAT's wall
// times after a clock change, a file played since the run, read-only where the run left it
// cleared, and a journal that could not be written, which is never the run undone.
#include "retimer/cli/e2e/fixture.h"

#include "tests/driver/driver.h"
#include "retimer/cli/e2e/journals.h"
#include "win32/unique_handle.h"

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

// Times a FAT volume holds exactly: even seconds.
Times EvenTimes() {
    return {LocalTicks(2000, 1, 1, 8, 0, 0), LocalTicks(2000, 1, 1, 9, 10, 12), LocalTicks(2000, 1, 3, 10, 0, 0)};
}

TEST_F(RetimerTest, UndoPutsBackTheNewestRunAndUndoingTheUndoRedoesIt) {
    const std::wstring files[] = {Make(L"REC1.WAV"), Make(L"录音\\REC2.WAV")};
    const auto all = [&](const Times& t) { return HasWriteAndAccess(files[0], t) && HasWriteAndAccess(files[1], t); };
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

// A run in summer undone in winter (its journal written an hour ahead of the offset now). FAT
// keeps the wall time, which the system now reads an hour later: undo takes the files as the
// run left them and puts back the old wall times, so that the card shows what it showed before.
// A volume that keeps UTC does not move, and gets its old UTC times back.
struct ClockChange {
    const wchar_t* volume; // TOLLEX_RETIMER_TEST_VOLUME for the run
    std::int64_t moved;    // how far its times read moved after the change
};

class UndoAfterAClockChange : public RetimerTest, public ::testing::WithParamInterface<ClockChange> {};

TEST_P(UndoAfterAClockChange, PutsBackWhatTheVolumeShowedBeforeTheRun) {
    const std::int64_t moved = GetParam().moved;
    const std::wstring reached = Make(L"REC1.WAV", EvenTimes()), notReached = Make(L"REC2.WAV", EvenTimes());
    const Times old = *ReadTimes(reached);
    {
        const ScopedVariable volume(L"TOLLEX_RETIMER_TEST_VOLUME", GetParam().volume);
        const RunResult run = Retime({L"--shift=+2.00:00:00", root.Path()});
        ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    }
    const Times shifted = *ReadTimes(reached);
    ASSERT_EQ(shifted.lastWrite, old.lastWrite + 2 * kDay);
    const std::vector<std::wstring> journals = Journals();
    ASSERT_EQ(journals.size(), 1u);
    ASSERT_TRUE(RewriteAtOffset(journals[0], OffsetNow() + kHour));
    // As the volume reads after the change; the second file as one the run never reached.
    ASSERT_TRUE(WriteTimes(reached, Moved(shifted, moved)));
    ASSERT_TRUE(WriteTimes(notReached, Moved(old, moved)));

    const RunResult undo = Retime({L"--undo", ReportArgument()});
    EXPECT_EQ(undo.exitCode, 0u) << Utf8(undo.message);
    EXPECT_TRUE(HasWriteAndAccess(reached, Moved(old, moved)));
    EXPECT_TRUE(HasWriteAndAccess(notReached, Moved(old, moved)));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(reached, Column::kOutcome), kDone);
    EXPECT_EQ(report->Of(notReached, Column::kOutcome), kUnchanged);
}

INSTANTIATE_TEST_SUITE_P(Volumes, UndoAfterAClockChange,
                         ::testing::Values(ClockChange{L"FAT", kHour}, ClockChange{L"NTFS", 0}),
                         [](const auto& info) { return info.param.moved ? "Fat" : "Ntfs"; });

// Playing a recording moves its last access: undo of a run that changed it puts back the
// creation and the last write and leaves the access as the player left it.
TEST_F(RetimerTest, UndoPutsBackTheOtherTimesOfAFilePlayedSinceTheRun) {
    const std::wstring played = Make(L"REC1.WAV"), other = Make(L"REC2.WAV");
    RunResult run = Retime({kShift, L"--times=cwa", root.Path()});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    Times now = *ReadTimes(played);
    ASSERT_EQ(now.lastAccess, FactoryTimes().lastAccess + kOffset);
    now.lastAccess = LocalTicks(2026, 12, 1, 20, 0, 0);
    ASSERT_TRUE(WriteTimes(played, now));

    run = Retime({L"--undo", ReportArgument()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    Times expected = FactoryTimes();
    expected.lastAccess = now.lastAccess;
    EXPECT_TRUE(HasWriteAndAccess(played, expected));
    EXPECT_TRUE(HasWriteAndAccess(other, FactoryTimes()));
    EXPECT_NE(run.message.find(L"last access moved since the run"), std::wstring::npos) << Utf8(run.message);
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(played, Column::kOutcome), kDone);
    EXPECT_NE(report->Of(played, Column::kReason).find(L"last access moved since the run"), std::wstring::npos);
    EXPECT_EQ(report->Of(other, Column::kReason).find(L"last access"), std::wstring::npos);
}

// Run as an ordinary user too (retimer_readonly_unprivileged). The run clears read-only for its
// write and puts it back: undo puts it back only for a file the run did not finish (killed in
// between: its journal has no outcome for it), not for one its user made writable since.
TEST_F(RetimerTest, UndoPutsBackReadOnlyOnlyWhereTheRunLeftItCleared) {
    const std::wstring cleared = Make(L"REC1.WAV"), killed = Make(L"REC2.WAV");
    for (const std::wstring& f : {cleared, killed})
        ASSERT_TRUE(SetAttributes(f, FILE_ATTRIBUTE_READONLY));
    RunResult run = Retime({kShift, root.Path()});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    ASSERT_TRUE(HasWriteAndAccess(killed, Shifted(FactoryTimes())));
    // The user makes the first writable. The second as a run killed after setting its times and
    // before putting the attribute back leaves it: writable, and no outcome in the journal.
    ASSERT_TRUE(SetAttributes(cleared, FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(SetAttributes(killed, FILE_ATTRIBUTE_NORMAL));
    const std::vector<std::wstring> journals = Journals();
    ASSERT_EQ(journals.size(), 1u);
    std::string text = ReadShared(journals[0]).value_or("");
    const std::size_t outcome = text.find("\nR\t1\t");
    ASSERT_NE(outcome, std::string::npos) << text;
    ASSERT_TRUE(MakeFile(journals[0], text.substr(0, outcome + 1)));

    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(HasWriteAndAccess(cleared, FactoryTimes()));
    EXPECT_TRUE(HasWriteAndAccess(killed, FactoryTimes()));
    EXPECT_FALSE(Attributes(cleared) & FILE_ATTRIBUTE_READONLY) << "put back on a file its user cleared";
    EXPECT_TRUE(Attributes(killed) & FILE_ATTRIBUTE_READONLY) << "not put back where the run left it cleared";
}

// The journal folder on a small FAT volume that fills up while a run writes its journal (run
// through tests/fat/fat_volume.sh --fat 12). That run changes nothing, and its journal is never
// the one undone: a bare --undo undoes the run before it.
class FullJournalVolume : public RetimerTest {
protected:
    void SetUp() override {
        if (!MakeOnFatVolume(fatJournals))
            GTEST_SKIP() << kNoFatVolume;
        mount_ = FatVolume();
        ASSERT_FALSE(fatJournals->Path().empty());
    }
    RunResult RetimeThere(std::vector<std::wstring> arguments) {
        arguments.push_back(L"--journal-dir=" + fatJournals->Path());
        return RunRetimer(arguments);
    }
    std::wstring mount_;
    std::optional<ThrowawayFolder> fatJournals;
};

TEST_F(FullJournalVolume, AJournalThatCouldNotBeWrittenIsNeverTheRunUndone) {
    // Enough files that their journal lines cannot fit where the header can.
    std::vector<std::wstring> files;
    for (int i = 1; i <= 40; ++i)
        files.push_back(Make(L"REC" + std::to_wstring(i) + L".WAV"));
    const auto all = [&](const Times& t) {
        return std::all_of(files.begin(), files.end(), [&](const std::wstring& f) { return HasWriteAndAccess(f, t); });
    };
    RunResult run = RetimeThere({kShift, root.Path()});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    ASSERT_TRUE(all(Shifted(FactoryTimes())));

    const std::wstring filler = mount_ + L"\\FILLER.BIN";
    ASSERT_TRUE(FillVolume(filler, 4096));
    run = RetimeThere({L"--shift=+3.00:00:00", root.Path()});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"no file was changed"), std::wstring::npos) << Utf8(run.message);
    EXPECT_TRUE(all(Shifted(FactoryTimes())));
    ASSERT_TRUE(Remove(filler));
    EXPECT_EQ(fatJournals->Files().size(), 1u) << "the journal that could not be written is left";

    run = RetimeThere({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(all(FactoryTimes()));
}

} // namespace
} // namespace tollex::retimer_test
