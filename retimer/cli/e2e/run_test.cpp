// The real retimer.exe from another process: every time compared from outside.
#include "retimer/engine/tests/engine_times.h"
#include "tests/support/file_times.h"
#include "retimer/logic/journal.h"
#include "retimer/cli/e2e/run.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_files.h"
#include "tests/support/throwaway_folder.h"
#include "tests/support/utf8.h"
#include "tests/support/wav_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tollex::retimer::testing {
namespace {

using retimer_test::RunRetimer;
using test_support::FilesBelow;
using test_support::Lines;
using test_support::LocalTicks;
using test_support::MakeFile;
using test_support::OffsetNow;
using test_support::ReadFileBytes;
using test_support::ScopedVariable;
using test_support::ThrowawayFolder;
using test_support::Utf8;
using test_support::Wav;
using test_support::Wide;

constexpr Ticks kSecond = retime::kSecond, kHour = 3600 * kSecond;

std::wstring Arg(const wchar_t* name, const std::wstring& value) { return name + value; }

class RetimerRun : public ::testing::Test {
protected:
    ThrowawayFolder dir_;
    ThrowawayFolder journals_{L"retimer-journals"};
    std::wstring JournalDir() const { return Arg(L"--journal-dir=", journals_.Path()); }
};

// Names of every script and a path past 260 characters; the report and journal; undo; and
// undo of the undo, which does the run again.
TEST_F(RetimerRun, ShiftThenUndoThenUndoAgain) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 1);
    std::wstring deep = L"v";
    while (deep.size() < 280)
        deep += L"\\folder-of-many-characters";
    const std::vector<std::wstring> files = {dir_.File(L"v\\录音 1.WAV", t), dir_.File(L"v\\メモ.wav", t + kSecond),
                                             dir_.File(L"v\\\U0001F3A4.wav", t), dir_.File(deep + L"\\REC1.WAV", t)};
    ASSERT_GT(files.back().size(), 300u);
    const std::wstring report = dir_.Path() + L"\\report.tsv";
    const auto run = RunRetimer(
        {L"--shift=+9485.02:00:00", L"--recurse", Arg(L"--report=", report), JournalDir(), dir_.Path() + L"\\v"});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const Ticks shift = (9485LL * 24 + 2) * kHour;
    for (const auto& file : files) {
        const FileTimes now = TimesOf(file);
        EXPECT_EQ(now.lastWrite, (file == files[1] ? t + kSecond : t) + shift) << Utf8(file);
    }
    const auto rows = Lines(ReadFileBytes(report));
    ASSERT_EQ(rows.size(), 5u) << ReadFileBytes(report);
    EXPECT_EQ(rows[0].rfind("path\tlength\told creation\told last write", 0), 0u);
    const auto japanese = std::find_if(
        rows.begin(), rows.end(), [](const std::string& r) { return r.find(Utf8(L"メモ.wav")) != std::string::npos; });
    ASSERT_NE(japanese, rows.end());
    EXPECT_NE(japanese->find("\t2000-01-01 00:00:02\t"), std::string::npos) << *japanese;
    EXPECT_NE(japanese->find("\t2025-12-20 02:00:02\t"), std::string::npos) << *japanese;
    EXPECT_NE(japanese->find("\tdone"), std::string::npos);
    ASSERT_EQ(FilesBelow(journals_.Path()).size(), 1u);

    const auto undo = RunRetimer({L"--undo", JournalDir()});
    ASSERT_EQ(undo.exitCode, 0u) << Utf8(undo.message);
    for (const auto& file : files)
        EXPECT_EQ(TimesOf(file).lastWrite, file == files[1] ? t + kSecond : t) << Utf8(file);
    ASSERT_EQ(FilesBelow(journals_.Path()).size(), 2u);

    const auto redo = RunRetimer({L"--undo", JournalDir()});
    ASSERT_EQ(redo.exitCode, 0u) << Utf8(redo.message);
    EXPECT_EQ(TimesOf(files[0]).lastWrite, t + shift);
}

// Two recorder resets in one folder: each file takes the nearest reference at or before it in
// natural order. And the recorder's clock read now.
TEST_F(RetimerRun, ReferencesAndRecorderNow) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    const std::wstring rec1 = dir_.File(L"REC1.WAV", t), rec2 = dir_.File(L"REC2.WAV", t + 60 * kSecond),
                       rec9 = dir_.File(L"REC9.WAV", t + 120 * kSecond), rec10 = dir_.File(L"REC10.WAV", t),
                       rec11 = dir_.File(L"rec11.wav", t + 60 * kSecond);
    const auto run =
        RunRetimer({L"--reference=" + rec2 + L"@2026-05-01 10:01:00",
                    L"--reference=" + dir_.Path() + L"\\rec10.wav@2026-06-01 09:00:00", JournalDir(), dir_.Path()});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const Ticks first = LocalTicks(2026, 5, 1, 10, 0, 0) - t, second = LocalTicks(2026, 6, 1, 9, 0, 0) - t;
    EXPECT_EQ(TimesOf(rec1).lastWrite, t + first);
    EXPECT_EQ(TimesOf(rec2).lastWrite, LocalTicks(2026, 5, 1, 10, 1, 0));
    EXPECT_EQ(TimesOf(rec9).lastWrite, t + 120 * kSecond + first);
    EXPECT_EQ(TimesOf(rec10).lastWrite, LocalTicks(2026, 6, 1, 9, 0, 0));
    EXPECT_EQ(TimesOf(rec11).lastWrite, t + 60 * kSecond + second);

    // The recorder shows ten days and 30 s behind the PC.
    FILETIME utc{};
    GetSystemTimeAsFileTime(&utc);
    const Ticks pcLocal =
        static_cast<Ticks>((std::uint64_t(utc.dwHighDateTime) << 32) | utc.dwLowDateTime) + OffsetNow();
    const Ticks behind = 10 * 24 * kHour + 30 * kSecond;
    SYSTEMTIME shows{};
    const Ticks showsTicks = pcLocal - behind;
    const FILETIME showsFt{static_cast<DWORD>(showsTicks), static_cast<DWORD>(std::uint64_t(showsTicks) >> 32)};
    FileTimeToSystemTime(&showsFt, &shows);
    wchar_t text[32];
    swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:%02u", shows.wYear, shows.wMonth, shows.wDay, shows.wHour,
             shows.wMinute, shows.wSecond);
    const Ticks before = TimesOf(rec1).lastWrite;
    const auto now = RunRetimer({std::wstring(L"--recorder-now=") + text, JournalDir(), rec1});
    ASSERT_EQ(now.exitCode, 0u) << Utf8(now.message);
    const Ticks moved = TimesOf(rec1).lastWrite - before;
    EXPECT_GE(moved, behind - kSecond);
    EXPECT_LE(moved, behind + 3 * kSecond);
}

// Creation = corrected last write - the recording's length. Wine keeps no creation time, so
// what was written is read from the report, which the same plan makes.
TEST_F(RetimerRun, StartFromLength) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 10, 0);
    const std::wstring wav = dir_.File(L"a.wav", t, Wav(2500));
    dir_.File(L"notes.txt", t, "not a recording");
    // Reading the length for a preview leaves every time as it was, the last access too.
    const auto preview = RunRetimer({L"--start-from-length", L"--dry-run", JournalDir(), dir_.Path()});
    EXPECT_EQ(preview.exitCode, 0u) << Utf8(preview.message);
    EXPECT_NE(preview.message.find(L"would change"), std::wstring::npos) << Utf8(preview.message);
    EXPECT_EQ(TimesOf(wav), (FileTimes{t, t, t}));
    EXPECT_TRUE(FilesBelow(journals_.Path()).empty());
    ThrowawayFolder reports(L"retimer-reports");
    const std::wstring report = reports.Path() + L"\\length.tsv";
    const auto run = RunRetimer(
        {L"--start-from-length", L"--shift=+01:00:00", Arg(L"--report=", report), JournalDir(), dir_.Path()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const auto rows = Lines(ReadFileBytes(report));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[1].find("a.wav\t2.500\t2000-01-01 00:10:00\t2000-01-01 00:10:00\t2000-01-01 00:10:00\t"
                           "2000-01-01 01:09:57\t2000-01-01 01:10:00\t2000-01-01 00:10:00\tdone"),
              std::string::npos)
        << rows[1];
    // No length: the creation time is left as it is, and the reason says why.
    EXPECT_NE(rows[2].find("notes.txt\t\t2000-01-01 00:10:00\t2000-01-01 00:10:00\t2000-01-01 00:10:00\t"
                           "2000-01-01 00:10:00\t2000-01-01 01:10:00\t2000-01-01 00:10:00\tdone\tlength not read"),
              std::string::npos)
        << rows[2];
}

// A file held open is skipped with its reason and left as it was; the others are done; exit 1.
TEST_F(RetimerRun, HeldOpenSkippedOthersDone) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    const std::wstring held = dir_.File(L"held.wav", t), free = dir_.File(L"free.wav", t);
    win::UniqueFile holder(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    const auto run = RunRetimer({L"--shift=+01:00:00", JournalDir(), dir_.Path()});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"held open"), std::wstring::npos) << Utf8(run.message);
    holder.reset();
    EXPECT_EQ(TimesOf(held).lastWrite, t);
    EXPECT_EQ(TimesOf(free).lastWrite, t + kHour);
}

// Through the test-only name of the volume: FAT cannot hold 1979, so nothing is written, not
// even a journal.
TEST_F(RetimerRun, FatRangeRefusedBeforeAnythingIsWritten) {
    const std::wstring file = dir_.File(L"a.wav", LocalTicks(1990, 6, 1, 12, 0, 0));
    const auto run = [&] {
        const ScopedVariable fat(L"TOLLEX_RETIMER_TEST_VOLUME", L"FAT");
        return RunRetimer({L"--shift=-3900.00:00:00", JournalDir(), file});
    }();
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"outside what FAT holds"), std::wstring::npos) << Utf8(run.message);
    EXPECT_EQ(TimesOf(file).lastWrite, LocalTicks(1990, 6, 1, 12, 0, 0));
    EXPECT_TRUE(FilesBelow(journals_.Path()).empty());
    // The same shift on a volume that keeps any time.
    EXPECT_EQ(RunRetimer({L"--shift=-3900.00:00:00", JournalDir(), file}).exitCode, 0u);
}

// A run killed after two of four files, and one killed while writing its journal's last line:
// undo puts every changed file back, and the files it never reached need nothing.
TEST_F(RetimerRun, UndoAfterAKilledRun) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    std::vector<std::wstring> files;
    for (const wchar_t* name : {L"REC1.WAV", L"REC2.WAV", L"REC3.WAV", L"REC4.WAV"})
        files.push_back(dir_.File(name, t));
    const auto killed = [&] {
        const ScopedVariable stop(L"TOLLEX_RETIMER_TEST_STOP_AFTER", L"2");
        return RunRetimer({L"--shift=+01:00:00", JournalDir(), dir_.Path()});
    }();
    ASSERT_EQ(killed.exitCode, 3u) << Utf8(killed.message);
    EXPECT_EQ(TimesOf(files[0]).lastWrite, t + kHour);
    EXPECT_EQ(TimesOf(files[1]).lastWrite, t + kHour);
    EXPECT_EQ(TimesOf(files[2]).lastWrite, t);
    // Cut the journal in the middle of the last outcome line, as a kill at that moment would.
    const std::wstring journal = FilesBelow(journals_.Path()).at(0);
    std::string bytes = ReadFileBytes(journal);
    const retime::JournalContents before = retime::ReadJournal(bytes);
    EXPECT_EQ(before.entries.size(), 4u);
    EXPECT_FALSE(before.complete);
    bytes.resize(bytes.size() - 5);
    ASSERT_TRUE(MakeFile(journal, bytes));
    const auto undo = RunRetimer({L"--undo=" + journal, JournalDir()});
    EXPECT_EQ(undo.exitCode, 0u) << Utf8(undo.message);
    for (const auto& file : files)
        EXPECT_EQ(TimesOf(file).lastWrite, t) << Utf8(file);
    EXPECT_NE(undo.message.find(L"2 done, 2 unchanged"), std::wstring::npos) << Utf8(undo.message);
}

// A file changed after the run is left alone and reported; a damaged journal line is reported
// and not used; the rest is undone.
TEST_F(RetimerRun, UndoLeavesAloneWhatChangedSinceAndWhatItCannotRead) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    const std::wstring a = dir_.File(L"a.wav", t), b = dir_.File(L"b.wav", t), c = dir_.File(L"c.wav", t);
    ASSERT_EQ(RunRetimer({L"--shift=+01:00:00", JournalDir(), dir_.Path()}).exitCode, 0u);
    const Ticks edited = LocalTicks(2020, 1, 1, 0, 0, 0);
    ASSERT_TRUE(SetTimes(b, {edited, edited, edited}));
    const std::wstring journal = FilesBelow(journals_.Path()).at(0);
    std::string bytes = ReadFileBytes(journal);
    const auto cLine = bytes.find("c.wav");
    ASSERT_NE(cLine, std::string::npos);
    bytes[cLine] = 'd'; // the check sum no longer matches
    ASSERT_TRUE(MakeFile(journal, bytes));
    const auto undo = RunRetimer({L"--undo", JournalDir()});
    EXPECT_EQ(undo.exitCode, 1u) << Utf8(undo.message);
    EXPECT_NE(undo.message.find(L"changed since the run"), std::wstring::npos) << Utf8(undo.message);
    EXPECT_NE(undo.message.find(L"line 4: damaged"), std::wstring::npos) << Utf8(undo.message);
    EXPECT_EQ(TimesOf(a).lastWrite, t);
    EXPECT_EQ(TimesOf(b).lastWrite, edited);
    EXPECT_EQ(TimesOf(c).lastWrite, t + kHour);
}

// Without a journal nothing is written: a journal folder that cannot be made stops the run.
TEST_F(RetimerRun, NoJournalNoWrite) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    const std::wstring file = dir_.File(L"a.wav", t);
    const std::wstring notAFolder = dir_.File(L"journal-here.txt", t);
    const auto run = RunRetimer({L"--shift=+01:00:00", Arg(L"--journal-dir=", notAFolder + L"\\sub"), file});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"no file was changed"), std::wstring::npos) << Utf8(run.message);
    EXPECT_EQ(TimesOf(file).lastWrite, t);
}

// A bad argument changes nothing, writes no journal, and names itself; exit 2.
TEST_F(RetimerRun, BadArgumentsChangeNothing) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    const std::wstring file = dir_.File(L"a.wav", t);
    const std::vector<std::pair<std::vector<std::wstring>, std::string>> cases = {
        {{L"--reference=" + dir_.Path() + L"\\other.wav@2026-01-01 00:00:00", dir_.Path()}, "other.wav"},
        {{L"--shift=+01:00:00", dir_.Path() + L"\\*.wav"}, "*.wav"},
        {{L"--shift=+01:00:00", L"--recorder-now=2026-01-01 00:00:00", file}, "--recorder-now"},
        {{L"--shift=+01:00:00", L"--frobnicate", file}, "--frobnicate"},
        {{L"--shift=+01:00:00", dir_.Path() + L"\\missing.wav"}, "missing.wav"},
        {{L"--recorder-now=2026-02-29 00:00:00", file}, "2026-02-29"},
    };
    for (const auto& [args, named] : cases) {
        std::vector<std::wstring> all = args;
        all.push_back(JournalDir());
        const auto run = RunRetimer(all);
        EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
        EXPECT_NE(run.message.find(Wide(named)), std::wstring::npos) << Utf8(run.message);
    }
    EXPECT_EQ(TimesOf(file).lastWrite, t);
    EXPECT_TRUE(FilesBelow(journals_.Path()).empty());
}

} // namespace
} // namespace tollex::retimer::testing
