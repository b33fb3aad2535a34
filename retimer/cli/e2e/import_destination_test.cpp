// Where the copies go, and that they arrive whole: a FOLDER that is the recorder (or lies in a
// SOURCE, or holds one) by another path is refused; a copy that reads back different from its
// recording fails and leaves nothing; copies to a FUSE FAT volume arrive whole and keep their
// times through the rename; a destination whose volume goes in the middle stops the import.
#include "retimer/cli/e2e/fixture.h"

#include "tests/driver/driver.h"

#include <windows.h>

namespace tollex::retimer_test {
namespace {

constexpr wchar_t kImported[] = L"imported";

// Bytes of `size` that no two files share.
std::string Noise(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned x = seed * 2654435761u + 7;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

::testing::AssertionResult Holds(const std::wstring& copy, const std::string& bytes) {
    const std::optional<std::string> now = ReadShared(copy);
    if (!now)
        return ::testing::AssertionFailure() << Utf8(copy) << " is not there";
    if (*now != bytes)
        return ::testing::AssertionFailure() << Utf8(copy) << " holds other bytes than its recording (" << now->size()
                                             << " of " << bytes.size() << ")";
    return ::testing::AssertionSuccess();
}

// A whole even second: every volume here keeps it as it is.
std::int64_t Recorded() { return LocalTicks(2000, 1, 1, 9, 10, 12); }

class ImportDestination : public RetimerTest {
protected:
    // Recordings of these sizes under root\RECORD, each of its own bytes; their paths.
    std::vector<std::wstring> Recordings(const std::vector<std::size_t>& sizes) {
        std::vector<std::wstring> paths;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const std::int64_t t = Recorded();
            paths.push_back(Make(L"RECORD\\REC00" + std::to_wstring(i + 1) + L".WAV", {t, t, t},
                                 Noise(sizes[i], static_cast<unsigned>(i + 1))));
        }
        return paths;
    }
    ThrowawayFolder into{L"into"};
};

// The copy's writing flips a byte (TOLLEX_RETIMER_TEST_FLIP_BYTE): only the read-back from the
// disk can tell, and that copy fails, its recording kept, nothing of it left in FOLDER.
TEST_F(ImportDestination, ACopyThatReadsBackDifferentFailsAndItsRecordingStays) {
    const std::vector<std::wstring> sources = Recordings({1536 * 1024, 3000});
    ScopedVariable flip(L"TOLLEX_RETIMER_TEST_FLIP_BYTE", L"1100000"); // in the first one's second block
    const RunResult run = Retime({L"--import-to=" + into.Path(), L"--folders=none", L"--remove-from-recorder",
                                  ReportArgument(), root / L"RECORD"});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_TRUE(Holds(sources[0], Noise(1536 * 1024, 1))) << "the recording of the bad copy was removed";
    EXPECT_FALSE(Exists(sources[1])) << "the good copy's recording was not removed";
    EXPECT_EQ(into.Files(), std::vector<std::wstring>{into / L"REC002.WAV"});
    EXPECT_TRUE(Holds(into / L"REC002.WAV", Noise(3000, 2)));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(sources[0], Column::kOutcome), L"failed");
    EXPECT_NE(report->Of(sources[0], Column::kReason).find(L"differs"), std::wstring::npos)
        << Utf8(report->Of(sources[0], Column::kReason));
    EXPECT_EQ(report->Of(sources[0], Column::kRecorder), L"kept on the recorder");
    EXPECT_EQ(report->Of(sources[1], Column::kOutcome), kImported);
}

// with_drive_links.sh makes TOLLEX_LINK_LOCAL a drive letter of a local folder and, inside
// fat_volume.sh, TOLLEX_LINK_FAT one of the FAT volume (retimer_e2e_import_by_another_path).
class ImportByAnotherPath : public ImportDestination {
protected:
    void SetUp() override {
        local = Environment(L"TOLLEX_LINK_LOCAL");
        localDir = Environment(L"TOLLEX_LINK_LOCAL_WINDIR");
        if (local.empty() || localDir.empty())
            GTEST_SKIP() << "no drive link: run through retimer/cli/e2e/with_drive_links.sh";
    }
    // Nothing imported, nothing removed, no journal: refused as a bad argument naming `said`.
    void ExpectRefused(const std::wstring& folder, const std::wstring& source, const std::wstring& said,
                       const std::vector<std::wstring>& recordings) {
        SCOPED_TRACE("--import-to=" + Utf8(folder) + " " + Utf8(source));
        std::vector<std::string> before;
        for (const std::wstring& r : recordings)
            before.push_back(ReadShared(r).value_or("(gone)"));
        const RunResult run = Retime({L"--import-to=" + folder, L"--remove-from-recorder", L"--folders=none", source});
        EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
        EXPECT_NE(run.message.find(said), std::wstring::npos) << Utf8(run.message);
        for (std::size_t i = 0; i < recordings.size(); ++i)
            EXPECT_TRUE(ReadShared(recordings[i]).value_or("(gone)") == before[i]) << Utf8(recordings[i]) << " changed";
        EXPECT_FALSE(Exists(folder)) << "FOLDER was made";
        EXPECT_TRUE(Journals().empty());
    }
    std::wstring local, localDir;
};

TEST_F(ImportByAnotherPath, AFolderInASourceOrASourceInTheFolderIsRefusedThroughADriveLetter) {
    ASSERT_TRUE(MakeFolder(localDir + L"\\RECORD"));
    const std::wstring recording = localDir + L"\\RECORD\\REC001.WAV";
    ASSERT_TRUE(MakeFile(recording, Noise(3000, 1)));
    const std::wstring l = local + L"\\";
    const struct {
        std::wstring folder, source, said;
    } cases[] = {
        {l + L"IN\\deeper", localDir, L"lies in the SOURCE " + localDir},
        {localDir + L"\\IN", l, L"lies in the SOURCE " + l},
        {l + L"RECORD\\IN", localDir + L"\\RECORD\\", L"lies in the SOURCE " + localDir + L"\\RECORD"},
        {localDir + L"\\RECORD\\x\\y", l + L"RECORD", L"lies in the SOURCE " + l + L"RECORD"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.folder, c.source, c.said, {recording});

    // A SOURCE in a FOLDER that is there: the folder holds it by either path.
    const struct { std::wstring folder, source; } holding[] = {{localDir, l + L"RECORD"}, {l, localDir + L"\\RECORD"}};
    for (const auto& h : holding) {
        SCOPED_TRACE("--import-to=" + Utf8(h.folder) + " " + Utf8(h.source));
        const RunResult run = Retime({L"--import-to=" + h.folder, L"--remove-from-recorder", h.source});
        EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
        EXPECT_NE(run.message.find(L"lies in the folder imported to"), std::wstring::npos) << Utf8(run.message);
        EXPECT_TRUE(Holds(recording, Noise(3000, 1)));
    }
    EXPECT_TRUE(Journals().empty());

    // Beside the recordings on the same drive is not in them.
    const RunResult run = Retime({L"--import-to=" + l + L"IMPORTED", L"--folders=none", localDir + L"\\RECORD"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(Holds(localDir + L"\\IMPORTED\\REC001.WAV", Noise(3000, 1)));
}

// The recorder is a FUSE FAT volume and has a drive letter of its own; FOLDER on it by the mount
// folder's path is the recorder still, and both say serial 0: the final paths tell.
TEST_F(ImportByAnotherPath, TheRecorderByItsMountFolderIsRefused) {
    const std::wstring fat = Environment(L"TOLLEX_LINK_FAT"), mount = Environment(L"TOLLEX_FAT_WINDIR");
    if (fat.empty() || mount.empty())
        GTEST_SKIP() << "no FAT volume with a drive letter: run inside tests/fat/fat_volume.sh";
    ASSERT_TRUE(MakeFolder(mount + L"\\RECORD"));
    std::vector<std::wstring> recordings;
    for (unsigned i = 1; i <= 2; ++i) {
        recordings.push_back(mount + L"\\RECORD\\REC00" + std::to_wstring(i) + L".WAV");
        ASSERT_TRUE(MakeFile(recordings.back(), Noise(5000, i)));
    }
    ExpectRefused(mount + L"\\IMPORTED", fat + L"\\", L"lies in the SOURCE " + fat + L"\\", recordings);
    ExpectRefused(fat + L"\\RECORD\\IMPORTED", mount + L"\\RECORD", L"lies in the SOURCE " + mount + L"\\RECORD",
                  recordings);
}

// What is copied to is a FUSE FAT16 volume (retimer_e2e_import_to_fat16); the recorder a local
// folder.
class ImportToFat : public ImportDestination {
protected:
    void SetUp() override {
        disk = Environment(L"TOLLEX_FAT_WINDIR");
        if (disk.empty())
            GTEST_SKIP() << "no FAT volume: run through tests/fat/fat_volume.sh";
    }
    std::wstring disk;
};

// Sizes over 128 KiB that are not whole 4 KiB pages read back wrong through the handle that
// wrote them on that volume; read back from the disk they are whole.
TEST_F(ImportToFat, RecordingsOfOrdinarySizesArriveWhole) {
    const std::vector<std::size_t> sizes = {160044, 600044, 65580, 1536 * 1024 + 44};
    const std::vector<std::wstring> sources = Recordings(sizes);
    ThrowawayFolder target(L"target", disk);
    const RunResult run =
        Retime({L"--import-to=" + target.Path(), L"--folders=none", ReportArgument(), root / L"RECORD"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        SCOPED_TRACE(std::to_string(sizes[i]) + " bytes");
        EXPECT_EQ(report->Of(sources[i], Column::kOutcome), kImported) << Utf8(report->Of(sources[i], Column::kReason));
        EXPECT_TRUE(Holds(target / (L"REC00" + std::to_wstring(i + 1) + L".WAV"),
                          Noise(sizes[i], static_cast<unsigned>(i + 1))));
    }
    EXPECT_EQ(target.Files().size(), sizes.size());
}

// fusefat sets a file's last write to now when it is renamed: the copy gets its time back.
TEST_F(ImportToFat, TheCopiesKeepTheirLastWriteThroughTheRename) {
    const std::vector<std::wstring> sources = Recordings({3000, 70000});
    ThrowawayFolder target(L"target", disk);
    const RunResult run =
        Retime({L"--import-to=" + target.Path(), L"--folders=none", ReportArgument(), root / L"RECORD"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    for (const std::wstring& s : sources)
        EXPECT_EQ(report->Of(s, Column::kOutcome), kImported) << Utf8(report->Of(s, Column::kReason));
    for (const wchar_t* name : {L"REC001.WAV", L"REC002.WAV"}) {
        SCOPED_TRACE(Utf8(name));
        const std::optional<Times> got = ReadTimes(target / name);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->lastWrite, Recorded()) << Utf8(WideLocalStamp(got->lastWrite));
    }
}

// Run on its own (retimer_e2e_import_destination_unplugged): the volume is gone after it.
using ImportDestinationUnplugged = ImportToFat;

TEST_F(ImportDestinationUnplugged, InTheMiddleOfARunTheImportStopsAndWritesNothingBelowTheMount) {
    const std::wstring unplug = Environment(L"TOLLEX_FAT_UNPLUG");
    ASSERT_FALSE(unplug.empty());
    constexpr std::size_t kSize = 1536 * 1024;
    const std::vector<std::wstring> sources = Recordings({kSize, kSize, kSize, kSize});
    const std::wstring target = disk + L"\\IMPORTED";
    ASSERT_TRUE(MakeFolder(target));
    ScopedVariable pause(L"TOLLEX_RETIMER_TEST_COPY_DELAY", L"2000");
    RetimerRun run = StartRetime(
        {L"--import-to=" + target, L"--folders=none", L"--remove-from-recorder", ReportArgument(), root / L"RECORD"});
    ASSERT_TRUE(run.Started());
    const auto names = [&] {
        std::size_t finals = 0, temporaries = 0;
        for (const std::wstring& f : FilesBelow(target))
            ++(f.find(L"~tollex-import-") != std::wstring::npos ? temporaries : finals);
        return std::pair{finals, temporaries};
    };
    const bool inTheMiddle = driver::WaitFor(
        [&] {
            return !run.Running() || names() == std::pair<std::size_t, std::size_t>{1, 1};
        },
        60000);
    ASSERT_TRUE(inTheMiddle && run.Running()) << "the import ended before the destination could be unplugged";
    ASSERT_TRUE(MakeFile(unplug, ""));
    const RunResult result = run.Wait();
    EXPECT_EQ(result.exitCode, 1u) << Utf8(result.message);
    EXPECT_NE(result.message.find(L"the import stopped"), std::wstring::npos) << Utf8(result.message);
    EXPECT_TRUE(FilesBelow(disk).empty()) << "copies were made in the bare mount folder: " << Utf8(FilesBelow(disk)[0]);
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(sources[0], Column::kOutcome), kImported);
    EXPECT_EQ(report->Of(sources[1], Column::kOutcome), L"failed");
    EXPECT_NE(report->Of(sources[2], Column::kReason).find(L"is gone"), std::wstring::npos)
        << Utf8(report->Of(sources[2], Column::kReason));
    EXPECT_EQ(report->Of(sources[3], Column::kOutcome), L"not reached");
    EXPECT_FALSE(Exists(sources[0])) << "the imported recording was not removed";
    for (std::size_t i = 1; i < sources.size(); ++i)
        EXPECT_TRUE(Holds(sources[i], Noise(kSize, static_cast<unsigned>(i + 1))));
}

} // namespace
} // namespace tollex::retimer_test
