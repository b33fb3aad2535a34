// The undo of an import and the journals it goes by: a copy is removed only where it and the
// recording at its path both hold the bytes the import recorded, never the only copy of a
// recording the recorder replaced under the same name or one the import removed; a journal that
// names files outside its FOLDER is refused whole, an old one's copies are all kept; the newest
// journal is the one that says it started last, a bare name is the journal folder's; and only
// temporary files a journal names are removed by the next import.
#include "retimer/cli/e2e/fixture.h"

#include "tests/driver/driver.h"
#include "retimer/logic/journal.h"
#include "retimer/logic/sha256.h"

#include <cstdio>

namespace tollex::retimer_test {
namespace {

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

// A recording's times: its last access ahead of now, which a Linux read leaves as it is (see
// import_test.cpp).
Times Recorded() {
    const std::int64_t t = LocalTicks(2000, 1, 1, 9, 0, 0);
    return {t, t, NowTicks() + kHour};
}

std::u16string U16(const std::wstring& text) { return {text.begin(), text.end()}; }

std::string HashOf(const std::string& bytes) {
    retime::Sha256 hash;
    hash.Update(bytes.data(), bytes.size());
    return retime::HexDigest(hash.Finish());
}

retime::JournalContents ReadJournalAt(const std::wstring& path) {
    return retime::ReadJournal(ReadShared(path).value_or(""));
}

// A line as every journal seals it, in the form of version 1.
std::string Sealed(const std::string& line) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", retime::Crc32(line));
    return line + "\t" + crc + "\n";
}

// The journal again with its header saying it started at `started`; its other lines as they were.
bool RestampJournal(const std::wstring& path, std::int64_t started) {
    const std::string bytes = ReadShared(path).value_or("");
    const retime::JournalContents journal = retime::ReadJournal(bytes);
    if (!journal.valid || bytes.find('\n') == std::string::npos)
        return false;
    retime::JournalHeader header = journal.header;
    header.started = started;
    return MakeFile(path, retime::JournalHeaderLine(header, journal.folder) + bytes.substr(bytes.find('\n') + 1));
}

// A Unix symbolic link at `link` to `target`, made by Linux's own ln: Wine runs a Unix program
// given to CreateProcess (its CreateSymbolicLinkW makes no link on the disk).
bool UnixLink(const std::wstring& target, const std::wstring& link) {
    using UnixName = char*(__cdecl*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!unixName)
        return false;
    const auto quoted = [&](const std::wstring& path) {
        char* name = unixName(path.c_str());
        const std::string text = name ? name : "";
        ::HeapFree(::GetProcessHeap(), 0, name);
        return L"\"" + Wide(text) + L"\"";
    };
    std::wstring command = L"Z:\\bin\\ln -s " + quoted(target) + L" " + quoted(link);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    // The handle of a Unix program is no handle to wait on: its link is.
    return driver::WaitFor([&] { return Attributes(link) != INVALID_FILE_ATTRIBUTES; }, 10000);
}

class ImportUndoTest : public RetimerTest {
protected:
    RunResult Import(const std::wstring& source, std::vector<std::wstring> more = {}) {
        more.insert(more.begin(), {L"--import-to=" + into.Path(), L"--folders=none"});
        more.push_back(source);
        return Retime(more);
    }
    // A journal in the journal folder, as this program writes one.
    std::wstring WriteJournal(const std::string& text,
                              const wchar_t* name = L"retimer-20260101-090000-000-00.journal") {
        const std::wstring path = journals / name;
        return MakeFile(path, text) ? path : L"";
    }

    ThrowawayFolder into{L"into"};
};

// Recorders number their recordings from REC001 again once emptied, and PCM recordings of one
// length have one size: the recording at a copy's path now is another with the same size. Its
// copy is the only one of the first recording; so is the copy of one the import removed, even
// where the same bytes have been put back.
// The hash the journal records, as this build computes it under Wine: the processor's SHA
// extensions where it has them, the portable rounds otherwise.
TEST(ImportUndoHash, IsSha256AsBuiltForWindows) {
    for (const bool portable : {false, true}) {
        SCOPED_TRACE(portable ? "portable" : retime::Sha256::HasExtensions() ? "extensions" : "no extensions");
        const auto hashOf = [&](const std::string& bytes) {
            retime::Sha256 hash = portable ? retime::Sha256(retime::Sha256::Portable::kYes) : retime::Sha256();
            hash.Update(bytes.data(), bytes.size());
            return retime::HexDigest(hash.Finish());
        };
        EXPECT_EQ(hashOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        EXPECT_EQ(hashOf(std::string(1000000, 'a')),
                  "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    }
}

TEST_F(ImportUndoTest, KeepsTheOnlyCopyWhenTheRecordersFileThereHoldsOtherBytes) {
    const std::wstring a = Make(L"RECORD\\REC001.WAV", Recorded(), Noise(3000, 1));
    const std::wstring b = Make(L"RECORD\\REC002.WAV", Recorded(), Noise(3000, 2));
    RunResult run = Import(root / L"RECORD");
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    ASSERT_EQ(Journals().size(), 1u);
    // The journal holds FOLDER and, beside each copy's outcome, the SHA-256 of its bytes.
    const retime::JournalContents journal = ReadJournalAt(Journals()[0]);
    ASSERT_TRUE(journal.valid && journal.problems.empty());
    EXPECT_EQ(journal.folder, U16(into.Path()));
    ASSERT_EQ(journal.copies.size(), 2u);
    for (const retime::CopyEntry& c : journal.copies) {
        EXPECT_EQ(journal.imported.at(c.index).sha256, HashOf(Noise(3000, c.source == U16(a) ? 1 : 2)));
        EXPECT_NE(c.temporary.find(u"~tollex-import-"), std::u16string::npos);
    }

    // The recorder emptied, then a new REC001.WAV of the same size and times.
    ASSERT_TRUE(Remove(a));
    ASSERT_TRUE(MakeFile(a, Noise(3000, 9)));
    ASSERT_TRUE(WriteTimes(a, Recorded()));
    run = Retime({L"--undo", ReportArgument()});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_TRUE(ReadShared(into / L"REC001.WAV") == Noise(3000, 1)) << "the only copy of the first REC001.WAV is gone";
    EXPECT_FALSE(Exists(into / L"REC002.WAV")) << "a copy whose recording is still there is kept";
    EXPECT_NE(run.message.find(L"kept: the recording at " + a + L" now holds other bytes, this is its only copy"),
              std::wstring::npos)
        << Utf8(run.message);
    EXPECT_TRUE(ReadShared(a) == Noise(3000, 9));
    EXPECT_TRUE(ReadShared(b) == Noise(3000, 2));

    // Removed from the recorder by the import; the same bytes put back at its path since.
    const std::wstring d = Make(L"more\\REC003.WAV", Recorded(), Noise(3000, 3));
    run = Import(root / L"more", {L"--remove-from-recorder"});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    ASSERT_FALSE(Exists(d));
    ASSERT_TRUE(MakeFile(d, Noise(3000, 3)));
    ASSERT_TRUE(WriteTimes(d, Recorded()));
    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_TRUE(ReadShared(into / L"REC003.WAV") == Noise(3000, 3));
    EXPECT_NE(run.message.find(L"kept: its recording was removed from the recorder, this is its only copy"),
              std::wstring::npos)
        << Utf8(run.message);
}

// CRC-32 is no seal: anyone can write a journal this program reads. One whose copy and recording
// both name a file of the user's, or whose copies lie outside its FOLDER, is refused whole; one
// of the first version, which held no hashes, keeps every copy.
TEST_F(ImportUndoTest, AForgedJournalRemovesNothing) {
    const std::wstring thesis = work / L"thesis.doc";
    const std::string bytes = Noise(2000, 5);
    ASSERT_TRUE(MakeFile(thesis, bytes));
    const std::wstring copyInFolder = into / L"REC001.WAV";
    ASSERT_TRUE(MakeFile(copyInFolder, bytes));
    const Times times = *ReadTimes(thesis);
    const auto copyLine = [&](const std::wstring& source, const std::wstring& destination) {
        return retime::JournalCopyLine({0,
                                        retime::VolumeKind::kExact,
                                        bytes.size(),
                                        {times.creation, times.lastAccess, times.lastWrite},
                                        U16(source),
                                        U16(destination),
                                        u""},
                                       retime::Clock{});
    };
    const std::string imported =
        retime::JournalImportLine(0, {retime::ImportOutcome::kImported, retime::Removal::kNotAsked, "", HashOf(bytes)});
    const auto header = [](const std::wstring& folder) {
        return retime::JournalHeaderLine({retime::RunKind::kImport, NowTicks() - kHour, 0, u""}, U16(folder));
    };
    const struct {
        const char* what;
        std::string journal;
    } forged[] = {
        {"copy and recording the same file", header(into.Path()) + copyLine(thesis, thesis) + imported},
        {"a copy outside FOLDER", header(into.Path()) + copyLine(copyInFolder, thesis) + imported},
        {"a recording in FOLDER", header(into.Path()) + copyLine(into / L"other.wav", copyInFolder) + imported},
        {"FOLDER the whole drive, the copy the recording",
         header(thesis.substr(0, 2)) + copyLine(thesis, thesis) + imported},
        {"of version 1", Sealed("tollex-retimer-journal\t1\timport\t1\t0\t") +
                             Sealed("C\t0\tE\t" + std::to_string(bytes.size()) + "\t" + std::to_string(times.creation) +
                                    "\t" + std::to_string(times.lastAccess) + "\t" + std::to_string(times.lastWrite) +
                                    "\t-\t-\t-\t" + Utf8(thesis) + "\t" + Utf8(thesis)) +
                             Sealed("I\t0\timported\t-\t")},
    };
    for (const auto& f : forged) {
        const std::wstring journal = WriteJournal(f.journal);
        ASSERT_FALSE(journal.empty());
        const RunResult run = Retime({L"--undo=" + journal});
        EXPECT_EQ(run.exitCode, 1u) << f.what << ": " << Utf8(run.message);
        EXPECT_TRUE(ReadShared(thesis) == bytes) << f.what << ": the user's file was removed";
        EXPECT_TRUE(ReadShared(copyInFolder) == bytes) << f.what;
        if (&f != &forged[4]) {
            EXPECT_NE(run.message.find(L"is not undone"), std::wstring::npos) << f.what << ": " << Utf8(run.message);
        }
        EXPECT_TRUE(Remove(journal));
    }
    const RunResult old = Retime({L"--undo=" + WriteJournal(forged[4].journal)});
    EXPECT_NE(old.message.find(L"earlier version"), std::wstring::npos) << Utf8(old.message);

    // A copy in FOLDER by its path, reached through a link out of it; its recording holds the
    // same bytes. The journal is refused whole.
    ASSERT_TRUE(UnixLink(work.Path(), into / L"link"));
    const std::wstring recording = Make(L"REC001.WAV", FactoryTimes(), bytes);
    const RunResult linked = Retime(
        {L"--undo=" + WriteJournal(header(into.Path()) + copyLine(recording, into / L"link\\thesis.doc") + imported)});
    EXPECT_EQ(linked.exitCode, 1u) << Utf8(linked.message);
    EXPECT_TRUE(ReadShared(thesis) == bytes) << "removed through a link out of FOLDER";
    EXPECT_NE(linked.message.find(L"is reached through a link out of the folder it names; no file was touched"),
              std::wstring::npos)
        << Utf8(linked.message);
}

// "Newest" is the start each journal holds, not its name; a journal that says it starts in the
// future is passed over, and still undone when named. A bare name is looked for in the journal
// folder only.
TEST_F(ImportUndoTest, TheNewestJournalIsTheOneThatStartedLastAndABareNameIsTheJournalFolders) {
    const std::wstring a = Make(L"A\\REC001.WAV", Recorded(), Noise(3000, 1));
    const std::wstring b = Make(L"B\\REC002.WAV", Recorded(), Noise(3000, 2));
    RunResult run = Import(root / L"A");
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    ASSERT_EQ(Journals().size(), 1u);
    const std::wstring first = Journals()[0];
    run = Import(root / L"B");
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    ASSERT_EQ(Journals().size(), 2u);
    // The first journal under a name that sorts after every other.
    const std::wstring renamed = journals / L"retimer-99991231-235959-999-00.journal";
    ASSERT_TRUE(::MoveFileW(first.c_str(), renamed.c_str()));

    // A bare name that is a file of the current folder, not of the journal folder.
    wchar_t current[MAX_PATH];
    ASSERT_GT(::GetCurrentDirectoryW(MAX_PATH, current), 0u);
    ASSERT_TRUE(CopyInto(renamed, work / L"mine.journal"));
    ASSERT_TRUE(::SetCurrentDirectoryW(work.Path().c_str()));
    run = Retime({L"--undo=mine.journal"});
    ::SetCurrentDirectoryW(current);
    EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
    EXPECT_TRUE(Exists(into / L"REC001.WAV")) << "a journal of the current folder was undone";

    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(Exists(into / L"REC001.WAV")) << "the journal with the greatest name was taken for the newest";
    EXPECT_FALSE(Exists(into / L"REC002.WAV"));

    // The first import's journal says now that it starts tomorrow: passed over, then named.
    ASSERT_TRUE(RestampJournal(renamed, NowTicks() + kDay));
    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(Exists(into / L"REC001.WAV"));
    run = Retime({L"--undo=retimer-99991231-235959-999-00.journal"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_FALSE(Exists(into / L"REC001.WAV"));
    EXPECT_TRUE(ReadShared(a) == Noise(3000, 1));
    EXPECT_TRUE(ReadShared(b) == Noise(3000, 2));
}

// A file with a temporary copy's name that no journal names is someone's: the import leaves it
// and says so (a killed import's own temporary file is removed: import_test.cpp).
TEST_F(ImportUndoTest, ATemporaryNameNoJournalNamesIsLeft) {
    Make(L"RECORD\\REC001.WAV", Recorded(), Noise(3000, 1));
    const std::wstring users = into / L"2026\\~tollex-import-1-0.tmp";
    ASSERT_TRUE(MakeFolder(into / L"2026") && MakeFile(users, "a user's own"));
    const RunResult run = Import(root / L"RECORD");
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(ReadShared(users) == "a user's own");
    EXPECT_NE(run.message.find(L"left as it is: " + users), std::wstring::npos) << Utf8(run.message);
    EXPECT_TRUE(Exists(into / L"REC001.WAV"));
}

// FOLDER a drive's root, as the command line writes it ("M:") and as the import window does
// ("M:\"): the copies there are undone all the same.
TEST_F(ImportUndoTest, AnImportToADrivesRootIsUndone) {
    wchar_t prefix[MAX_PATH];
    const DWORD n = ::GetEnvironmentVariableW(L"WINEPREFIX", prefix, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        GTEST_SKIP() << "no WINEPREFIX to map a drive in";
    ThrowawayFolder drive(L"drive");
    const std::wstring letter = L"q:";
    std::wstring dosdevices = std::wstring(L"Z:") + prefix + L"\\dosdevices\\";
    for (wchar_t& c : dosdevices)
        c = c == L'/' ? L'\\' : c;
    // A drive is a link in the prefix's dosdevices (the test run's own prefix); its name is no
    // Windows name, so the drive tells that it is there.
    UnixLink(drive.Path(), dosdevices + letter);
    ASSERT_TRUE(driver::WaitFor([] { return Attributes(L"Q:\\") != INVALID_FILE_ATTRIBUTES; }, 10000));
    Make(L"RECORD\\REC001.WAV", Recorded(), Noise(3000, 1));
    RunResult run = Retime({L"--import-to=Q:\\", L"--folders=none", root / L"RECORD"});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    ASSERT_TRUE(Exists(drive / L"REC001.WAV"));
    ASSERT_EQ(Journals().size(), 1u);
    const std::wstring journal = Journals()[0];
    const std::string bytes = ReadShared(journal).value_or("");
    EXPECT_EQ(ReadJournalAt(journal).folder, u"Q:");
    for (const char16_t* folder : {u"Q:\\", u"Q:"}) {
        const retime::JournalContents read = retime::ReadJournal(bytes);
        ASSERT_TRUE(
            MakeFile(journal, retime::JournalHeaderLine(read.header, folder) + bytes.substr(bytes.find('\n') + 1)));
        run = Retime({L"--undo", L"--dry-run"});
        EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
        EXPECT_NE(run.message.find(L"would remove: Q:\\REC001.WAV"), std::wstring::npos) << Utf8(run.message);
    }
    run = Retime({L"--undo"});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_FALSE(Exists(drive / L"REC001.WAV"));
}

} // namespace
} // namespace tollex::retimer_test
