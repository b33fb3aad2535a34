// Importing again with a correction: a copy an earlier import of this program made (its journal
// names it with the hash of its bytes) gets the corrected times and moves to the day folder and
// name they give it, once; a copy changed since, or one the user made, is left where it is; undo
// puts a moved copy back with its old times. A name taken while a copy is made gets the next number.
#include "retimer/cli/e2e/fixture.h"

#include "tests/driver/driver.h"
#include "retimer/logic/journal.h"

namespace tollex::retimer_test {
namespace {

constexpr std::int64_t kShiftTo2026 = 9497 * kDay; // 2000-01-01 to 2026-01-01
constexpr wchar_t kShift[] = L"--shift=+9497.00:00:00";

// Bytes of `size` that no two seeds share.
std::string Noise(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

// A recording as a recorder with its clock at its factory date stamps it; its last access ahead
// of now, which a Linux read leaves as it is.
Times Recorded(int minute) {
    const std::int64_t t = LocalTicks(2000, 1, 1, 9, minute, 0);
    return {t, t, NowTicks() + kHour};
}

std::int64_t LastWrite(const std::wstring& path) { return ReadTimes(path).value_or(Times{}).lastWrite; }

// The creation and last write as they were (reading a file to compare it moves its last access).
bool Untouched(const std::wstring& path, const Times& before) {
    const Times now = ReadTimes(path).value_or(Times{});
    return now.creation == before.creation && now.lastWrite == before.lastWrite;
}

class ImportRetimeTest : public RetimerTest {
protected:
    RunResult Import(std::vector<std::wstring> more = {}) {
        more.insert(more.begin(), {L"--import-to=" + into.Path(), ReportArgument()});
        more.push_back(root / L"RECORD");
        return Retime(more);
    }

    ThrowawayFolder into{L"into"};
};

// A plain import, then one with a shift: the copy the first made moves to the shifted day with
// the shifted times, one the user changed since and the user's own copy stay as they are; the
// same shift again does nothing; undo puts the moved copy back.
TEST_F(ImportRetimeTest, AShiftMovesAndRetimesTheCopiesThisProgramMadeOnce) {
    const std::wstring a = Make(L"RECORD\\REC001.WAV", Recorded(0), Noise(3000, 1));
    const std::wstring b = Make(L"RECORD\\REC002.WAV", Recorded(10), Noise(3000, 2));
    const std::wstring c = Make(L"RECORD\\REC003.WAV", Recorded(20), Noise(3000, 3));
    const std::wstring d = Make(L"RECORD\\REC004.WAV", Recorded(30), Noise(3000, 4));
    // The user's own copy of REC003, under a name of the user's.
    const std::wstring mine = into.File(L"mine\\talk.wav", LocalTicks(2010, 5, 5, 5, 5, 4), Noise(3000, 3));
    const Times mineBefore = *ReadTimes(mine);

    RunResult run = Import();
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::wstring oldA = into / L"2000-01-01\\REC001.WAV", oldB = into / L"2000-01-01\\REC002.WAV";
    ASSERT_TRUE(ReadShared(oldA) == Noise(3000, 1));
    ASSERT_TRUE(ReadShared(oldB) == Noise(3000, 2));
    // The user touched the copy of REC002 since.
    Times touched = *ReadTimes(oldB);
    touched.lastWrite += 3 * kSecond;
    ASSERT_TRUE(WriteTimes(oldB, touched));
    touched = *ReadTimes(oldB); // under Wine its creation now reads as its last write
    const Times recordedA = *ReadTimes(a);
    // The user wrote other bytes into the copy of REC004.
    const std::wstring oldD = into / L"2000-01-01\\REC004.WAV";
    ASSERT_TRUE(ReadShared(oldD) == Noise(3000, 4));
    ASSERT_TRUE(MakeFile(oldD, Noise(3000, 8)));

    // The plan says what is to become of each.
    run = Import({L"--dry-run", kShift});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::wstring newA = into / L"2026-01-01\\REC001.WAV";
    EXPECT_NE(run.message.find(L"already imported: " + a + L"\n    -> " + newA +
                               L"\n    its copy's times will be changed to "),
              std::wstring::npos)
        << Utf8(run.message);
    EXPECT_NE(run.message.find(L"the copy was at " + oldA), std::wstring::npos) << Utf8(run.message);
    EXPECT_TRUE(ReadShared(oldA) == Noise(3000, 1)) << "a dry run moved the copy";

    run = Import({kShift});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_FALSE(Exists(oldA)) << "the copy was left at its old place";
    EXPECT_TRUE(ReadShared(newA) == Noise(3000, 1));
    EXPECT_EQ(LastWrite(newA), recordedA.lastWrite + kShiftTo2026) << Describe(*ReadTimes(newA));
    EXPECT_NE(run.message.find(L"its copy's times were changed to "), std::wstring::npos) << Utf8(run.message);
    EXPECT_NE(
        run.message.find(L"3 already imported, 0 skipped, 0 failed (1 of those already imported got the corrected "
                         L"times)"),
        std::wstring::npos)
        << Utf8(run.message);
    std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(a, Column::kOutcome), L"already imported");
    EXPECT_EQ(report->Of(a, Column::kCode), L"copy-retimed,copy-was-at");
    EXPECT_EQ(report->Of(a, Column::kDestination), newA);
    // Left alone, each saying why, at its place, with its times.
    EXPECT_EQ(report->Of(b, Column::kOutcome), L"already imported");
    EXPECT_EQ(report->Of(b, Column::kCode), L"copy-changed-since-made");
    EXPECT_EQ(report->Of(b, Column::kDestination), oldB);
    EXPECT_TRUE(Untouched(oldB, touched)) << Describe(*ReadTimes(oldB));
    EXPECT_EQ(report->Of(c, Column::kCode), L"copy-not-ours");
    EXPECT_EQ(report->Of(c, Column::kDestination), mine);
    EXPECT_TRUE(Untouched(mine, mineBefore)) << Describe(*ReadTimes(mine));
    // No longer a copy of REC004: a new copy is made, the changed one is said and left.
    EXPECT_EQ(report->Of(d, Column::kOutcome), L"imported");
    EXPECT_NE(report->Of(d, Column::kCode).find(L"earlier-copy-changed"), std::wstring::npos)
        << Utf8(report->Of(d, Column::kCode));
    EXPECT_NE(report->Of(d, Column::kReason).find(oldD), std::wstring::npos) << Utf8(report->Of(d, Column::kReason));
    EXPECT_TRUE(ReadShared(oldD) == Noise(3000, 8));
    EXPECT_TRUE(ReadShared(into / L"2026-01-01\\REC004.WAV") == Noise(3000, 4));
    EXPECT_FALSE(Exists(into / L"2026-01-01\\REC002.WAV"));
    EXPECT_FALSE(Exists(into / L"2026-01-01\\REC003.WAV"));
    ASSERT_EQ(Journals().size(), 2u);

    // One move per correction: the same shift again finds the copy where it belongs.
    run = Import({kShift});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(a, Column::kOutcome), L"already imported");
    EXPECT_EQ(report->Of(a, Column::kCode), L"");
    EXPECT_EQ(report->Of(a, Column::kDestination), newA);
    EXPECT_EQ(Journals().size(), 2u) << "a run with nothing to do wrote a journal";
    // Nor does an import without a correction take the correction back.
    run = Import();
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(ReadShared(newA) == Noise(3000, 1)) << "an import without a correction moved the copy";
    EXPECT_EQ(LastWrite(newA), recordedA.lastWrite + kShiftTo2026);
    report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(a, Column::kCode), L"");
    EXPECT_EQ(Journals().size(), 2u);

    // Undo of the shifted import: the copy back at its old place with its old times.
    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"moved back: " + newA + L"\n    -> " + oldA), std::wstring::npos) << Utf8(run.message);
    EXPECT_FALSE(Exists(newA));
    EXPECT_TRUE(ReadShared(oldA) == Noise(3000, 1));
    EXPECT_EQ(LastWrite(oldA), recordedA.lastWrite) << Describe(*ReadTimes(oldA));
    EXPECT_TRUE(ReadShared(oldB) == Noise(3000, 2));
    EXPECT_TRUE(ReadShared(mine) == Noise(3000, 3));
    EXPECT_TRUE(ReadShared(oldD) == Noise(3000, 8));
    EXPECT_FALSE(Exists(into / L"2026-01-01\\REC004.WAV")); // made by the import undone
    EXPECT_TRUE(ReadShared(a) == Noise(3000, 1)) << "the recorder was touched";
}

// Undo moves a copy back only where its old place is free and it still holds the bytes moved.
TEST_F(ImportRetimeTest, UndoKeepsAMovedCopyWhoseOldPlaceIsTakenOrWhoseBytesChanged) {
    const std::wstring a = Make(L"RECORD\\REC001.WAV", Recorded(0), Noise(3000, 1));
    const std::wstring b = Make(L"RECORD\\REC002.WAV", Recorded(10), Noise(3000, 2));
    ASSERT_EQ(Import().exitCode, 0u);
    const std::wstring oldA = into / L"2000-01-01\\REC001.WAV", newA = into / L"2026-01-01\\REC001.WAV";
    // A report over the copy to be moved is a bad argument: nothing moves.
    RunResult run = Retime({L"--import-to=" + into.Path(), kShift, L"--report=" + oldA, root / L"RECORD"});
    EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
    EXPECT_TRUE(ReadShared(oldA) == Noise(3000, 1));
    run = Import({kShift});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    // Nor over the moved copy's old place, for its undo.
    const RunResult refused = Retime({L"--undo", L"--report=" + oldA});
    EXPECT_EQ(refused.exitCode, 2u) << Utf8(refused.message);
    EXPECT_FALSE(Exists(oldA));
    const std::wstring newB = into / L"2026-01-01\\REC002.WAV";
    ASSERT_TRUE(Exists(newA) && Exists(newB));
    ASSERT_TRUE(MakeFile(oldA, "a file of the user's"));
    ASSERT_TRUE(MakeFile(newB, Noise(3000, 9)));

    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"kept: its old place " + oldA + L" is taken"), std::wstring::npos) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"kept: it holds other bytes than the copy the import made"), std::wstring::npos)
        << Utf8(run.message);
    EXPECT_TRUE(ReadShared(newA) == Noise(3000, 1));
    EXPECT_TRUE(ReadShared(oldA) == "a file of the user's");
    EXPECT_TRUE(ReadShared(newB) == Noise(3000, 9));
    EXPECT_FALSE(Exists(into / L"2000-01-01\\REC002.WAV"));
    EXPECT_TRUE(ReadShared(b) == Noise(3000, 2));
}

// A file that takes a copy's name while the copy is made: the copy gets the next number, the
// journal names it, and undo removes that copy, not the file.
TEST_F(ImportRetimeTest, ANameTakenAtTheLastMomentGetsTheNextNumber) {
    const std::wstring a = Make(L"RECORD\\REC001.WAV", Recorded(0), Noise(3000, 1));
    ASSERT_FALSE(into.File(L"REC001.WAV", LocalTicks(2010, 1, 1, 0, 0, 0), "an older file").empty());
    const std::wstring second = into / L"REC001 (2).WAV", third = into / L"REC001 (3).WAV";
    {
        ScopedVariable pause(L"TOLLEX_RETIMER_TEST_COPY_DELAY", L"2000");
        RetimerRun started = StartRetime(
            {L"--language=en", L"--import-to=" + into.Path(), L"--folders=none", ReportArgument(), root / L"RECORD"});
        ASSERT_TRUE(started.Started());
        const auto making = [&] {
            for (const std::wstring& f : into.Files())
                if (f.find(L"~tollex-import-") != std::wstring::npos)
                    return true;
            return false;
        };
        ASSERT_TRUE(driver::WaitFor([&] { return !started.Running() || making(); }, 60000) && started.Running())
            << "the copy was made before a file could take its name";
        ASSERT_TRUE(MakeFile(second, "a file that came meanwhile"));
        const RunResult run = started.Wait();
        EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    }
    EXPECT_TRUE(ReadShared(second) == "a file that came meanwhile");
    EXPECT_TRUE(ReadShared(third) == Noise(3000, 1));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(a, Column::kOutcome), L"imported");
    EXPECT_EQ(report->Of(a, Column::kDestination), third);
    ASSERT_EQ(Journals().size(), 1u);
    const retime::JournalContents journal = retime::ReadJournal(ReadShared(Journals()[0]).value_or(""));
    ASSERT_EQ(journal.copies.size(), 1u);
    EXPECT_EQ(journal.copies[0].destination, std::u16string(third.begin(), third.end()));

    const RunResult undo = Retime({L"--undo"});
    EXPECT_EQ(undo.exitCode, 0u) << Utf8(undo.message);
    EXPECT_FALSE(Exists(third));
    EXPECT_TRUE(ReadShared(second) == "a file that came meanwhile");
    EXPECT_TRUE(ReadShared(into / L"REC001.WAV") == "an older file");
}

// The copies on a FUSE FAT16 volume (retimer_e2e_import_retime_fat16), where a rename sets the
// last write to now: the moved copy keeps the shifted time, and undo gives back the old one.
class ImportRetimeToFat : public ImportRetimeTest {
protected:
    void SetUp() override {
        disk = Environment(L"TOLLEX_FAT_WINDIR");
        if (disk.empty())
            GTEST_SKIP() << "no FAT volume: run through tests/fat/fat_volume.sh";
    }
    std::wstring disk;
};

TEST_F(ImportRetimeToFat, TheMovedCopyKeepsItsNewLastWriteThroughTheRename) {
    // fusefat reports the last access as the last write: a recording's three times are one.
    const std::int64_t t = LocalTicks(2000, 1, 1, 9, 0, 0);
    const std::wstring a = Make(L"RECORD\\REC001.WAV", {t, t, t}, Noise(70000, 1));
    ThrowawayFolder target(L"target", disk);
    const auto import = [&](std::vector<std::wstring> more) {
        more.insert(more.begin(), {L"--import-to=" + target.Path(), ReportArgument()});
        more.push_back(root / L"RECORD");
        return Retime(more);
    };
    RunResult run = import({});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::wstring oldA = target / L"2000-01-01\\REC001.WAV", newA = target / L"2026-01-01\\REC001.WAV";
    const std::int64_t before = LastWrite(oldA);
    ASSERT_EQ(before, t);
    // All three times shifted, so that the last access stays the last write; the listing reads
    // the recording's times before the plan reads its bytes (which moves its last access).
    ASSERT_TRUE(WriteTimes(a, {t, t, t}));
    run = import({kShift, L"--times=cwa"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_FALSE(Exists(oldA));
    EXPECT_TRUE(ReadShared(newA) == Noise(70000, 1));
    EXPECT_EQ(LastWrite(newA), before + kShiftTo2026) << Utf8(WideLocalStamp(LastWrite(newA)));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(a, Column::kCode), L"copy-retimed,copy-was-at") << Utf8(report->Of(a, Column::kReason));
    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_FALSE(Exists(newA));
    EXPECT_TRUE(ReadShared(oldA) == Noise(70000, 1));
    EXPECT_EQ(LastWrite(oldA), before) << Utf8(WideLocalStamp(LastWrite(oldA)));
}

} // namespace
} // namespace tollex::retimer_test
