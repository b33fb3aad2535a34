// Import from the recorder: every recording copied whole and verified, with its corrected times,
// into a folder a day (or one folder), never over a file and never twice; the recorder's files
// never changed unless removed after a verified copy; an import killed in the middle leaves at
// most a temporary file that the next import removes; undo removes only the copies an import
// recorded as made. On a FUSE FAT image as the recorder too: a recorder unplugged in the middle
// of a copy, and a destination that fills up.
#include "retimer/cli/e2e/fixture.h"

#include "tests/driver/driver.h"
#include "win32/unique_handle.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace tollex::retimer_test {
namespace {

constexpr wchar_t kImported[] = L"imported";
constexpr wchar_t kAlreadyImported[] = L"already imported";
constexpr std::int64_t kShiftTo2026 = 9497 * kDay; // 2000-01-01 to 2026-01-01
constexpr wchar_t kShift[] = L"--shift=+9497.00:00:00";

// What a recording is: its times, attributes and bytes.
struct Held {
    Times times;
    DWORD attributes = 0;
    std::string bytes;
};
using Snapshot = std::map<std::wstring, Held>;

Snapshot Take(const std::vector<std::wstring>& files) {
    Snapshot snapshot;
    for (const std::wstring& f : files)
        snapshot[f] = {ReadTimes(f).value_or(Times{}), Attributes(f), ReadShared(f).value_or("(unreadable)")};
    return snapshot;
}

// Every file of the snapshot as it was, or removed where `removed` says so.
::testing::AssertionResult Unchanged(const Snapshot& before, const std::vector<std::wstring>& removed = {}) {
    for (const auto& [path, held] : before) {
        const bool gone = std::find(removed.begin(), removed.end(), path) != removed.end();
        if (gone != !Exists(path))
            return ::testing::AssertionFailure() << Utf8(path) << (gone ? " is still there" : " is gone");
        if (gone)
            continue;
        const Held now = Take({path}).at(path);
        if (!(now.times == held.times))
            return ::testing::AssertionFailure()
                   << Utf8(path) << " has " << Describe(now.times) << ", not " << Describe(held.times);
        if (now.attributes != held.attributes)
            return ::testing::AssertionFailure()
                   << Utf8(path) << " has the attributes " << now.attributes << ", not " << held.attributes;
        if (now.bytes != held.bytes)
            return ::testing::AssertionFailure() << Utf8(path) << " holds other bytes";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Holds(const std::wstring& copy, const std::string& bytes) {
    const std::optional<std::string> now = ReadShared(copy);
    if (!now)
        return ::testing::AssertionFailure() << Utf8(copy) << " is not there";
    if (*now != bytes)
        return ::testing::AssertionFailure()
               << Utf8(copy) << " holds " << now->size() << " bytes, not the " << bytes.size() << " of its recording";
    return ::testing::AssertionSuccess();
}

std::wstring NameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

bool IsTemporary(const std::wstring& path) { return NameOf(path).rfind(L"~tollex-import-", 0) == 0; }

std::vector<std::wstring> Temporaries(const ThrowawayFolder& folder) {
    std::vector<std::wstring> files = folder.Files();
    files.erase(std::remove_if(files.begin(), files.end(), [](const std::wstring& f) { return !IsTemporary(f); }),
                files.end());
    return files;
}

std::vector<std::wstring> Finals(const ThrowawayFolder& folder) {
    std::vector<std::wstring> files = folder.Files();
    files.erase(std::remove_if(files.begin(), files.end(), IsTemporary), files.end());
    return files;
}

// Bytes of `size` that no two files share.
std::string Noise(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned x = seed * 2654435761u + 1;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

// Times of a recording the recorder wrote, its last access an hour ahead. Under Wine a local
// folder is a Linux disk mounted relatime, whose kernel moves the last access of a file read
// when it is older than the file's change time, which setting the times makes now; Wine ignores
// a handle's request to keep it. One ahead of that is left as it is, so that any change of the
// three is the program's.
Times Recorded(std::int64_t lastWrite) { return {lastWrite, lastWrite, NowTicks() + kHour}; }

// The day folder of a recording that began at `start`.
std::wstring Day(std::int64_t start) { return WideLocalStamp(start).substr(0, 10); }

class ImportTest : public RetimerTest {
protected:
    RunResult Import(std::vector<std::wstring> arguments, const std::wstring& source) {
        arguments.insert(arguments.begin(), L"--import-to=" + into.Path());
        arguments.push_back(source);
        return Retime(arguments);
    }
    RetimerRun StartImport(std::vector<std::wstring> arguments, const std::wstring& source) {
        arguments.insert(arguments.begin(), L"--import-to=" + into.Path());
        arguments.push_back(source);
        return StartRetime(arguments);
    }

    ThrowawayFolder into{L"into"}; // the folder imported to
};

TEST_F(ImportTest, EachRecordingIsCopiedWholeWithItsCorrectedTimesAndASecondImportCopiesNothing) {
    std::wstring from;
    const std::vector<Recording> recordings = Recordings(from);
    if (from.empty())
        GTEST_SKIP() << "no recordings: run through retimer/cli/e2e/with_recordings.sh";
    const auto seconds = [&](const wchar_t* name) {
        for (const Recording& r : recordings)
            if (r.name == name)
                return r.seconds;
        ADD_FAILURE() << "no recording " << Utf8(name);
        return 0.0;
    };
    struct Laid {
        const wchar_t* made; // the recording with_recordings.sh made, or none
        const wchar_t* path; // on the recorder
        std::int64_t lastWrite;
        DWORD attributes;
    } laid[] = {
        {L"pcm.wav", L"RECORD\\FOLDER_A\\REC001.WAV", LocalTicks(2000, 1, 1, 9, 10, 12), 0},
        // 95 s that ended just after midnight: it began the day before.
        {L"cbr.mp3", L"RECORD\\FOLDER_A\\REC002.MP3", LocalTicks(2000, 1, 2, 0, 0, 30), 0},
        {L"speech.wma", L"RECORD\\FOLDER_B\\会议 录音.WMA", LocalTicks(2000, 1, 2, 8, 0, 0), FILE_ATTRIBUTE_HIDDEN},
        {L"memo.amr", L"RECORD\\FOLDER_B\\memo.amr", LocalTicks(2000, 1, 2, 9, 0, 0), FILE_ATTRIBUTE_READONLY},
        // No length to read: it began when it ended.
        {nullptr, L"RECORD\\FOLDER_B\\REC005.wav", LocalTicks(2000, 1, 3, 7, 0, 0), 0},
    };
    std::vector<std::wstring> sources;
    for (const Laid& l : laid) {
        const std::wstring path = Make(l.path, Recorded(l.lastWrite), "not a recording at all");
        if (l.made) {
            ASSERT_TRUE(CopyInto(from + L"\\" + l.made, path)) << Utf8(l.made);
        }
        ASSERT_TRUE(WriteTimes(path, Recorded(l.lastWrite)));
        if (l.attributes) {
            ASSERT_TRUE(SetAttributes(path, l.attributes | FILE_ATTRIBUTE_ARCHIVE));
        }
        sources.push_back(path);
    }
    const std::wstring other = Make(L"RECORD\\SYSTEM.DAT", Recorded(LocalTicks(2000, 1, 1, 0, 0, 0)), "settings");
    const Snapshot recorder = Take({sources[0], sources[1], sources[2], sources[3], sources[4], other});

    // The dry run shows what the run then does, and writes nothing.
    RunResult run = Import({kShift, L"--start-from-length", L"--dry-run", ReportArgument()}, root.Path());
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(into.Files().empty());
    EXPECT_TRUE(Journals().empty());
    const std::optional<Report> preview = ReadReport();
    ASSERT_TRUE(preview);

    run = Import({kShift, L"--start-from-length", ReportArgument()}, root.Path());
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(Unchanged(recorder));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Rows().size(), std::size(laid)) << "only the recordings are counted";
    EXPECT_EQ(report->Find(other), nullptr);
    std::vector<std::wstring> copies;
    for (std::size_t i = 0; i < std::size(laid); ++i) {
        const std::wstring& source = sources[i];
        SCOPED_TRACE(Utf8(source));
        const std::int64_t end = laid[i].lastWrite + kShiftTo2026;
        const double length = laid[i].made ? seconds(laid[i].made) : 0.0;
        const std::int64_t start = end - static_cast<std::int64_t>(length * kSecond);
        const std::wstring copy = into / (Day(start) + L"\\" + NameOf(source));
        copies.push_back(copy);
        EXPECT_EQ(report->Of(source, Column::kOutcome), kImported);
        EXPECT_EQ(report->Of(source, Column::kDestination), copy);
        EXPECT_EQ(preview->Of(source, Column::kDestination), copy) << "the dry run said otherwise";
        EXPECT_EQ(preview->Of(source, Column::kOutcome), L"would import");
        EXPECT_TRUE(Holds(copy, recorder.at(source).bytes));
        const Times got = ReadTimes(copy).value_or(Times{});
        EXPECT_EQ(got.lastWrite, end);
        EXPECT_EQ(got.lastAccess, recorder.at(source).times.lastAccess) << "--times=cw leaves the last access";
        EXPECT_EQ(Attributes(copy) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN), 0u) << "a copy is a plain file";
        // Wine keeps no creation time: the report says what was written.
        const std::optional<std::int64_t> began = StampTicks(report->Of(source, Column::kStart));
        ASSERT_TRUE(began);
        EXPECT_NEAR(static_cast<double>(*began - start) / kSecond, 0.0, std::max(0.1, length * 0.005) + 1.0);
        // Without a length the creation is left as it is, as a correction leaves it.
        EXPECT_EQ(report->Of(source, Column::kNewCreation),
                  laid[i].made ? report->Of(source, Column::kStart) : WideLocalStamp(laid[i].lastWrite));
    }
    EXPECT_EQ(Day(laid[1].lastWrite + kShiftTo2026), L"2026-01-02");
    EXPECT_EQ(NameOf(copies[1].substr(0, copies[1].size() - NameOf(copies[1]).size() - 1)), L"2026-01-01");
    std::vector<std::wstring> made = into.Files();
    std::sort(copies.begin(), copies.end());
    EXPECT_EQ(made, copies);
    const Snapshot imported = Take(made);
    ASSERT_EQ(Journals().size(), 1u);

    // Again: everything is already there.
    run = Import({kShift, L"--start-from-length", ReportArgument()}, root.Path());
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_EQ(into.Files(), made);
    EXPECT_TRUE(Unchanged(imported));
    EXPECT_TRUE(Unchanged(recorder));
    const std::optional<Report> again = ReadReport();
    ASSERT_TRUE(again);
    for (std::size_t i = 0; i < std::size(laid); ++i)
        EXPECT_EQ(again->Of(sources[i], Column::kOutcome), kAlreadyImported) << Utf8(sources[i]);
    EXPECT_EQ(Journals().size(), 1u) << "an import that copies nothing writes no journal";
}

// The name pattern, and a name taken by another file: numbered, never overwritten. A recording
// found under FOLDER under another name is already imported.
TEST_F(ImportTest, TakenNamesGetANumberAndNothingIsOverwritten) {
    const std::int64_t end = LocalTicks(2000, 1, 1, 9, 10, 12);
    const std::wstring a = Make(L"RECORD\\A.WAV", Recorded(end), Noise(5000, 1));
    const std::wstring b = Make(L"RECORD\\B.WAV", Recorded(end), Noise(5000, 2));
    const std::wstring c = Make(L"RECORD\\C.MP3", Recorded(end), Noise(7000, 3));
    const std::wstring stamp = L"2026-01-01 09.10.12";
    // Not A's bytes, with A's name; C's bytes under another name.
    const std::wstring taken = into / (stamp + L" A.WAV");
    ASSERT_TRUE(MakeFile(taken, Noise(5000, 9)) && WriteTimes(taken, Recorded(end)));
    ASSERT_TRUE(MakeFolder(into / L"old"));
    const std::wstring earlier = into / L"old\\x.mp3";
    ASSERT_TRUE(MakeFile(earlier, Noise(7000, 3)) && WriteTimes(earlier, Recorded(end)));
    const Snapshot before = Take({taken, earlier});

    const RunResult run =
        Import({kShift, L"--folders=none", L"--name={date} {time} {name}", ReportArgument()}, root.Path());
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(Unchanged(before));
    EXPECT_TRUE(Holds(into / (stamp + L" A (2).WAV"), Noise(5000, 1)));
    EXPECT_TRUE(Holds(into / (stamp + L" B.WAV"), Noise(5000, 2)));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(a, Column::kDestination), into / (stamp + L" A (2).WAV"));
    EXPECT_EQ(report->Of(b, Column::kDestination), into / (stamp + L" B.WAV"));
    EXPECT_EQ(report->Of(c, Column::kOutcome), kAlreadyImported);
    EXPECT_EQ(report->Of(c, Column::kDestination), earlier);
    EXPECT_EQ(into.Files().size(), 4u) << "C was copied again";
}

// Run as an ordinary user too (retimer_readonly_unprivileged), where a read-only file really
// refuses to be deleted.
TEST_F(ImportTest, RemovesFromTheRecorderOnlyAfterAVerifiedCopyAndNeverAReadOnlyOne) {
    const std::int64_t end = LocalTicks(2000, 1, 1, 9, 10, 12);
    const std::wstring fresh = Make(L"RECORD\\A.WAV", Recorded(end), Noise(3000, 1));
    const std::wstring found = Make(L"RECORD\\B.WAV", Recorded(end), Noise(3000, 2));
    const std::wstring protectedOne = Make(L"RECORD\\C.WAV", Recorded(end), Noise(3000, 3));
    const std::wstring held = Make(L"RECORD\\D.WAV", Recorded(end), Noise(3000, 4));
    ASSERT_TRUE(SetAttributes(protectedOne, FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(MakeFolder(into / L"old"));
    const std::wstring earlier = into / L"old\\b copy.wav";
    ASSERT_TRUE(MakeFile(earlier, Noise(3000, 2)) && WriteTimes(earlier, Recorded(end)));
    const Snapshot before = Take({fresh, found, protectedOne, held, earlier});
    win::UniqueFile lock(CreateFileW(Long(held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);
    const RunResult run = Import({L"--remove-from-recorder", L"--folders=none", ReportArgument()}, root.Path());
    lock.reset();
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_TRUE(Unchanged(before, {fresh, found}));
    EXPECT_TRUE(Holds(into / L"A.WAV", before.at(fresh).bytes));
    EXPECT_TRUE(Holds(into / L"C.WAV", before.at(protectedOne).bytes));
    EXPECT_FALSE(Exists(into / L"B.WAV"));
    EXPECT_FALSE(Exists(into / L"D.WAV"));
    EXPECT_TRUE(Temporaries(into).empty());
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(fresh, Column::kRecorder), L"removed from the recorder");
    EXPECT_EQ(report->Of(found, Column::kOutcome), kAlreadyImported);
    EXPECT_EQ(report->Of(found, Column::kRecorder), L"removed from the recorder");
    EXPECT_EQ(report->Of(protectedOne, Column::kOutcome), kImported);
    EXPECT_EQ(report->Of(protectedOne, Column::kRecorder), L"kept on the recorder: read-only");
    EXPECT_EQ(report->Of(held, Column::kOutcome), kSkipped);
    EXPECT_NE(report->Of(held, Column::kReason).find(L"held open"), std::wstring::npos);
    EXPECT_EQ(report->Of(held, Column::kRecorder), L"kept on the recorder");
    EXPECT_NE(run.message.find(L"kept on the recorder: read-only"), std::wstring::npos);
}

// A journal that takes no more lines stops the import, and no recording is removed whose copy
// the journal does not hold as made.
TEST_F(ImportTest, AJournalThatTakesNoMoreStopsTheImportAndKeepsTheRecordings) {
    const std::int64_t end = LocalTicks(2000, 1, 1, 9, 10, 12);
    std::vector<std::wstring> recordings;
    for (int i = 0; i < 4; ++i)
        recordings.push_back(Make(L"RECORD\\R" + std::to_wstring(i) + L".WAV", Recorded(end), Noise(3000, 10 + i)));
    const std::string first = Noise(3000, 10);
    std::optional<RunResult> run;
    {
        // The first recording's outcome and its removal, then none.
        ScopedVariable lines(L"TOLLEX_RETIMER_TEST_JOURNAL_LINES", L"2");
        run = Import({L"--remove-from-recorder", L"--folders=none"}, root.Path());
    }
    EXPECT_EQ(run->exitCode, 1u) << Utf8(run->message);
    EXPECT_FALSE(Exists(recordings[0]));
    EXPECT_TRUE(Holds(into / L"R0.WAV", first));
    for (std::size_t i = 1; i < recordings.size(); ++i)
        EXPECT_TRUE(Exists(recordings[i])) << i;
    EXPECT_NE(run->message.find(L"the journal cannot be written"), std::wstring::npos) << Utf8(run->message);
}

TEST_F(ImportTest, NamesInAnyScriptAndPathsLongerThan260CharactersOnBothSides) {
    std::wstring deep = root.Path(), deepInto = into.Path();
    for (int i = 0; deep.size() <= 300; ++i) {
        deep += L"\\" + std::wstring(40, static_cast<wchar_t>(L'a' + i)) + L"录音";
        deepInto += L"\\" + std::wstring(40, static_cast<wchar_t>(L'a' + i)) + L"导入";
        ASSERT_TRUE(MakeFolder(deep));
    }
    const std::wstring names[] = {L"录音 早会.WAV", L"ﾎﾞｲｽﾒﾓ 会議の録音.wav", L"\U0001F399\uFE0F memo \U0001F600.mp3"};
    std::vector<std::wstring> sources;
    for (int i = 0; i < 3; ++i) {
        sources.push_back(deep + L"\\" + names[i]);
        ASSERT_TRUE(MakeFile(sources.back(), Noise(4000, i)) && WriteTimes(sources.back(), FactoryTimes()));
    }
    const RunResult run = Retime({L"--import-to=" + deepInto, L"--folders=none", ReportArgument(), deep});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Holds(deepInto + L"\\" + names[i], Noise(4000, i)));
        EXPECT_EQ(ReadTimes(deepInto + L"\\" + names[i]).value_or(Times{}).lastWrite, FactoryTimes().lastWrite);
    }
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report) << "the report is missing or not UTF-8";
    EXPECT_EQ(report->Of(sources[2], Column::kDestination), deepInto + L"\\" + names[2]);
}

// Killed while a copy is in the making: no name holds a part of a recording, the next import
// removes the temporary file and copies the rest, and undo of the killed import removes only
// the copy it recorded as made.
TEST_F(ImportTest, KilledInTheMiddleOfACopyThenImportedAgainThenUndone) {
    constexpr std::size_t kSize = 1536 * 1024; // a block and a half
    std::vector<std::wstring> sources;
    for (unsigned i = 1; i <= 4; ++i)
        sources.push_back(Make(L"RECORD\\REC00" + std::to_wstring(i) + L".WAV",
                               Recorded(LocalTicks(2000, 1, 1, 9, 0, 0)), Noise(kSize, i)));
    const Snapshot recorder = Take(sources);
    std::wstring killedJournal;
    {
        ScopedVariable pause(L"TOLLEX_RETIMER_TEST_COPY_DELAY", L"2000");
        RetimerRun run = StartImport({L"--folders=none"}, root.Path());
        ASSERT_TRUE(run.Started());
        // The second copy in the making: the first has its name, the second a temporary one.
        const bool inTheMiddle = driver::WaitFor(
            [&] { return !run.Running() || (Finals(into).size() == 1 && Temporaries(into).size() == 1); }, 60000);
        ASSERT_TRUE(inTheMiddle && run.Running()) << "the import ended before it could be killed";
        run.Kill();
        ASSERT_EQ(Journals().size(), 1u);
        killedJournal = Journals()[0];
    }
    ASSERT_EQ(Finals(into).size(), 1u);
    EXPECT_TRUE(Holds(into / L"REC001.WAV", recorder.at(sources[0]).bytes));
    EXPECT_EQ(Temporaries(into).size(), 1u);
    EXPECT_TRUE(Unchanged(recorder));

    RunResult again = Import({L"--folders=none", ReportArgument()}, root.Path());
    EXPECT_EQ(again.exitCode, 0u) << Utf8(again.message);
    EXPECT_TRUE(Temporaries(into).empty()) << "the killed import's temporary file is left";
    ASSERT_EQ(Finals(into).size(), 4u) << "a recording was copied twice, or not at all";
    for (const std::wstring& s : sources)
        EXPECT_TRUE(Holds(into / NameOf(s), recorder.at(s).bytes));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(sources[0], Column::kOutcome), kAlreadyImported);
    EXPECT_EQ(report->Of(sources[1], Column::kOutcome), kImported);

    // The killed import made only the first copy; the others are the second import's.
    RunResult undo = Retime({L"--undo=" + killedJournal});
    EXPECT_EQ(undo.exitCode, 0u) << Utf8(undo.message);
    EXPECT_FALSE(Exists(into / L"REC001.WAV"));
    EXPECT_EQ(Finals(into).size(), 3u);
    undo = Retime({L"--undo"});
    EXPECT_EQ(undo.exitCode, 0u) << Utf8(undo.message);
    EXPECT_TRUE(into.Files().empty());
    EXPECT_TRUE(Unchanged(recorder));
}

TEST_F(ImportTest, UndoKeepsACopyChangedSinceAndTheOnlyCopyOfARecordingNoLongerOnTheRecorder) {
    const std::int64_t end = LocalTicks(2000, 1, 1, 9, 10, 12);
    const std::wstring a = Make(L"RECORD\\A.WAV", Recorded(end), Noise(3000, 1));
    const std::wstring b = Make(L"RECORD\\B.WAV", Recorded(end), Noise(3000, 2));
    const std::wstring c = Make(L"RECORD\\C.WAV", Recorded(end), Noise(3000, 3));
    RunResult run = Import({L"--folders=none"}, root.Path());
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    // B's copy edited since; C deleted from the recorder by its user.
    ASSERT_TRUE(MakeFile(into / L"B.WAV", Noise(3001, 2)));
    ASSERT_TRUE(Remove(c));
    const Snapshot recorder = Take({a, b});
    run = Retime({L"--undo", ReportArgument()});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_FALSE(Exists(into / L"A.WAV"));
    EXPECT_TRUE(Holds(into / L"B.WAV", Noise(3001, 2)));
    EXPECT_TRUE(Holds(into / L"C.WAV", Noise(3000, 3)));
    EXPECT_TRUE(Unchanged(recorder));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(a, Column::kOutcome), L"removed");
    EXPECT_EQ(report->Of(b, Column::kOutcome), L"kept");
    EXPECT_NE(report->Of(b, Column::kReason).find(L"changed since"), std::wstring::npos);
    EXPECT_EQ(report->Of(c, Column::kOutcome), L"kept");
    EXPECT_NE(report->Of(c, Column::kReason).find(L"only copy"), std::wstring::npos);

    // Removed from the recorder by the import itself: its copy is all there is.
    ThrowawayFolder more(L"more", root.Path());
    const std::wstring d = more / L"D.WAV";
    ASSERT_TRUE(MakeFile(d, Noise(3000, 4)));
    run = Import({L"--folders=none", L"--remove-from-recorder"}, more.Path());
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    ASSERT_FALSE(Exists(d));
    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_TRUE(Holds(into / L"D.WAV", Noise(3000, 4)));
    EXPECT_FALSE(Exists(d)) << "undo made something on the recorder";
}

TEST_F(ImportTest, BadArgumentsCopyNothing) {
    const std::wstring recording = Make(L"RECORD\\A.WAV", Recorded(LocalTicks(2000, 1, 1, 9, 0, 0)));
    const std::wstring file = work / L"a file";
    ASSERT_TRUE(MakeFile(file));
    const std::vector<std::wstring> cases[] = {
        {L"--import-to=" + root / L"RECORD\\in", root.Path()}, // FOLDER in a SOURCE
        {L"--import-to=" + root.Path(), root / L"RECORD"},     // a SOURCE in FOLDER
        {L"--import-to=" + into.Path(), root / L"missing"},
        {L"--import-to=" + file, root.Path()},
        {L"--import-to=" + into.Path(), L"--name={name}:{time}", root.Path()},
        {L"--import-to=" + into.Path(), L"--name={title}", root.Path()},
        {L"--import-to=" + into.Path(), L"--name=COM1", root.Path()},
        {L"--import-to=" + into.Path(), L"--folders=month", root.Path()},
        {L"--import-to=" + into.Path(), L"--reference=" + root / L"X.WAV@2026-01-01 00:00:00", root.Path()},
        {L"--undo", L"--import-to=" + into.Path()},
        {L"--remove-from-recorder", L"--shift=01:00:00", root.Path()},
    };
    for (const auto& arguments : cases) {
        const RunResult run = Retime(arguments);
        EXPECT_EQ(run.exitCode, 2u) << Utf8(arguments[0]) << " " << Utf8(arguments[1]) << "\n";
    }
    EXPECT_TRUE(into.Files().empty());
    EXPECT_TRUE(Journals().empty());
    EXPECT_EQ(root.Files(), std::vector<std::wstring>{recording});
}

// The recorder is a FUSE-mounted FAT16 image (fat_volume.sh), laid out as a recorder lays out
// its disk; what is copied to is a local folder, or in the last suite a small FAT12 image. That
// file system takes no names outside ASCII, keeps no creation time, reports the last access as
// the last write and takes no read-only attribute (the read-only cases are on local folders).
class Recorder : public ImportTest {
protected:
    void SetUp() override {
        disk = Environment(L"TOLLEX_FAT_RECORDER_WINDIR");
        if (disk.empty())
            disk = Environment(L"TOLLEX_FAT_WINDIR");
        if (disk.empty())
            GTEST_SKIP() << "no FAT volume: run through tests/fat/fat_volume.sh";
    }
    // A file on the recorder, folders on the way made, with an even-second time the volume holds.
    std::wstring Lay(const std::wstring& name, const std::string& bytes, std::int64_t lastWrite) {
        const std::wstring path = disk + L"\\" + name;
        for (size_t slash = name.find(L'\\'); slash != std::wstring::npos; slash = name.find(L'\\', slash + 1))
            MakeFolder(disk + L"\\" + name.substr(0, slash));
        if (!MakeFile(path, bytes) || !WriteTimes(path, {lastWrite, lastWrite, lastWrite}))
            ADD_FAILURE() << "cannot make " << Utf8(path);
        return path;
    }
    std::wstring disk;
};

using ImportFromFat = Recorder;

TEST_F(ImportFromFat, ARecorderIsImportedVerifiedThenFoundImportedThenFreed) {
    std::wstring from;
    const std::vector<Recording> recordings = Recordings(from);
    if (from.empty())
        GTEST_SKIP() << "no recordings: run through retimer/cli/e2e/with_recordings.sh";
    std::vector<std::wstring> sources;
    int n = 0;
    for (const Recording& r : recordings) {
        wchar_t name[64];
        std::swprintf(name, 64, L"RECORD\\FOLDER_%c\\REC%03d", n % 2 ? L'B' : L'A', n + 1);
        const std::optional<std::string> bytes = ReadShared(from + L"\\" + r.name);
        ASSERT_TRUE(bytes) << Utf8(r.name);
        sources.push_back(Lay(name + r.name.substr(r.name.rfind(L'.')), *bytes, LocalTicks(2000, 1, 1, 9, 0, 2 * n)));
        ++n;
    }
    const std::wstring other = Lay(L"RECORD\\SYSTEM.DAT", "settings", LocalTicks(2000, 1, 1, 0, 0, 0));
    std::vector<std::wstring> all = sources;
    all.push_back(other);
    const Snapshot recorder = Take(all);

    RunResult run = Import({kShift, L"--start-from-length", ReportArgument()}, disk + L"\\");
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(Unchanged(recorder));
    std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    for (const std::wstring& s : sources) {
        SCOPED_TRACE(Utf8(s));
        EXPECT_EQ(report->Of(s, Column::kOutcome), kImported);
        const std::wstring copy = report->Of(s, Column::kDestination);
        EXPECT_EQ(copy.rfind(into.Path() + L"\\2026-01-01\\", 0), 0u) << Utf8(copy);
        EXPECT_TRUE(Holds(copy, recorder.at(s).bytes));
        EXPECT_EQ(ReadTimes(copy).value_or(Times{}).lastWrite, recorder.at(s).times.lastWrite + kShiftTo2026);
    }
    const std::vector<std::wstring> made = into.Files();
    EXPECT_EQ(made.size(), sources.size());
    const Snapshot copies = Take(made);

    run = Import({kShift, L"--start-from-length", ReportArgument()}, disk + L"\\");
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(Unchanged(copies));
    EXPECT_EQ(into.Files(), made);
    EXPECT_TRUE(Unchanged(recorder));

    // Freed: each recording removed once its copy is found the same again; the rest stays.
    run = Import({kShift, L"--start-from-length", L"--remove-from-recorder", ReportArgument()}, disk + L"\\");
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(Unchanged(recorder, sources));
    EXPECT_TRUE(Unchanged(copies));
    report = ReadReport();
    ASSERT_TRUE(report);
    for (const std::wstring& s : sources)
        EXPECT_EQ(report->Of(s, Column::kRecorder), L"removed from the recorder") << Utf8(s);
}

// Run on its own (retimer_e2e_import_unplugged): the volume is gone after it.
using ImportUnplugged = Recorder;

TEST_F(ImportUnplugged, InTheMiddleOfACopyTheImportStopsWithNothingLeftBehind) {
    const std::wstring unplug = Environment(L"TOLLEX_FAT_UNPLUG");
    ASSERT_FALSE(unplug.empty());
    constexpr std::size_t kSize = 1536 * 1024;
    std::vector<std::wstring> sources;
    for (unsigned i = 1; i <= 3; ++i)
        sources.push_back(Lay(L"RECORD\\FOLDER_A\\REC00" + std::to_wstring(i) + L".WAV", Noise(kSize, i),
                              LocalTicks(2000, 1, 1, 9, 0, 0)));
    ScopedVariable pause(L"TOLLEX_RETIMER_TEST_COPY_DELAY", L"2000");
    RetimerRun run = StartImport({L"--language=zh-Hans", L"--folders=none", ReportArgument()}, disk + L"\\");
    ASSERT_TRUE(run.Started());
    const bool inTheMiddle = driver::WaitFor(
        [&] { return !run.Running() || (Finals(into).size() == 1 && Temporaries(into).size() == 1); }, 60000);
    ASSERT_TRUE(inTheMiddle && run.Running()) << "the import ended before the recorder could be unplugged";
    ASSERT_TRUE(MakeFile(unplug, ""));
    const RunResult result = run.Wait();
    EXPECT_EQ(result.exitCode, 1u) << Utf8(result.message);
    EXPECT_NE(result.message.find(L"导入中止了：录音读不出来了"), std::wstring::npos) << Utf8(result.message);
    EXPECT_NE(result.message.find(L"录音笔已拔下，导入到此为止"), std::wstring::npos) << Utf8(result.message);
    EXPECT_FALSE(Exists(sources[0])) << "the recorder is still there";
    EXPECT_TRUE(Temporaries(into).empty()) << "the copy in the making was left";
    ASSERT_EQ(Finals(into).size(), 1u);
    EXPECT_TRUE(Holds(into / L"REC001.WAV", Noise(kSize, 1)));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(sources[0], Column::kOutcome), kImported);
    EXPECT_EQ(report->Of(sources[1], Column::kOutcome), L"failed");
    const std::wstring reason = report->Of(sources[1], Column::kReason);
    EXPECT_NE(reason.find(L"录音笔已拔下"), std::wstring::npos) << Utf8(reason);
    EXPECT_EQ(reason.find(L"文件已不在了"), std::wstring::npos) << Utf8(reason); // the recorder is gone, not the file
    EXPECT_EQ(EnglishLeft(reason, {}), L"") << Utf8(reason);
    EXPECT_TRUE(report->Of(sources[1], Column::kCode).ends_with(L",recorder-gone"))
        << Utf8(report->Of(sources[1], Column::kCode));
    EXPECT_EQ(report->Of(sources[2], Column::kOutcome), L"not reached");
}

// What is copied to is a 2 MiB FAT12 image (retimer_e2e_import_full_volume) that holds two of the
// three recordings.
class ImportToAFullVolume : public Recorder {
protected:
    void SetUp() override {
        Recorder::SetUp();
        if (IsSkipped())
            return;
        small = Environment(L"TOLLEX_FAT_SMALL_WINDIR");
        if (small.empty())
            GTEST_SKIP() << "no small FAT volume: run through tests/fat/fat_volume.sh --as SMALL";
    }
    std::wstring small;
};

TEST_F(ImportToAFullVolume, StopsWithTheCopyInTheMakingRemovedAndTheCopiesBeforeItWhole) {
    constexpr std::size_t kSize = 800 * 1024;
    std::vector<std::wstring> sources;
    for (unsigned i = 1; i <= 3; ++i)
        sources.push_back(
            Lay(L"RECORD\\REC00" + std::to_wstring(i) + L".WAV", Noise(kSize, i), LocalTicks(2000, 1, 1, 9, 0, 0)));
    const Snapshot recorder = Take(sources);
    ThrowawayFolder target(L"target", small);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first import" : "second import");
        // The second in Chinese: the reason has no English left.
        const RunResult run =
            Retime({round == 0 ? L"--language=en" : L"--language=zh-Hans", L"--import-to=" + target.Path(),
                    L"--folders=none", ReportArgument(), disk + L"\\"});
        EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
        EXPECT_NE(run.message.find(round == 0 ? L"the destination is full" : L"目标磁盘已满"), std::wstring::npos)
            << Utf8(run.message);
        EXPECT_TRUE(Unchanged(recorder));
        EXPECT_TRUE(Holds(target / L"REC001.WAV", Noise(kSize, 1)));
        EXPECT_TRUE(Holds(target / L"REC002.WAV", Noise(kSize, 2)));
        EXPECT_FALSE(Exists(target / L"REC003.WAV"));
        EXPECT_TRUE(Temporaries(target).empty()) << "a part of a copy was left";
        EXPECT_EQ(Finals(target).size(), 2u);
        const std::optional<Report> report = ReadReport();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Of(sources[2], Column::kOutcome), L"failed");
        EXPECT_NE(report->Of(sources[2], Column::kCode).find(L"destination-full"), std::wstring::npos);
        if (round == 1)
            EXPECT_EQ(EnglishLeft(report->Of(sources[2], Column::kReason), {target.Path()}), L"")
                << Utf8(report->Of(sources[2], Column::kReason));
        EXPECT_EQ(report->Of(sources[0], Column::kOutcome), round == 0 ? kImported : kAlreadyImported);
    }
}

} // namespace
} // namespace tollex::retimer_test
