// Input refused before anything is done, with exit code 2 and a message saying why: a journal
// larger than any journal, a SOURCE that is a file but no recording, and a report that would be
// written over what the run reads, changes or makes.
#include "retimer/cli/e2e/fixture.h"

#include "retimer/logic/journal.h"
#include "win32/unique_handle.h"

#include <algorithm>
#include <cwctype>

namespace tollex::retimer_test {
namespace {

constexpr std::uint64_t kMiB = 1 << 20;

// A journal's header line, then nothing (zeros) up to `size` bytes: sparse, so made at once.
bool MakeSparseJournal(const std::wstring& path, std::uint64_t size) {
    const std::string header = retime::JournalHeaderLine({retime::RunKind::kApply, 630000000000000000, 0, u""});
    win::UniqueFile file(::CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    DWORD written = 0;
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(size);
    return file && ::WriteFile(file.get(), header.data(), static_cast<DWORD>(header.size()), &written, nullptr) &&
           ::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.get());
}

std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

// 256 MiB, the most a journal is read with, is read in this 32-bit process; anything larger is
// refused unread (a file of 600 MiB to 1 GiB could not be held, and the program ended with exit
// code 3, saying nothing).
TEST_F(RetimerTest, AJournalLargerThanAnyJournalIsRefusedUnread) {
    const struct {
        std::uint64_t size;
        DWORD exitCode;
        const wchar_t* says;
    } cases[] = {
        {1024 * kMiB, 2, L"larger than any journal"},
        {700 * kMiB, 2, L"larger than any journal"},
        {256 * kMiB + 1, 2, L"larger than any journal"},
        {256 * kMiB, 0, L"retimer: undoing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const std::wstring journal = work / (L"big-" + std::to_wstring(c.size) + L".journal");
        ASSERT_TRUE(MakeSparseJournal(journal, c.size));
        const RunResult run = Retime({L"--undo=" + journal});
        EXPECT_EQ(run.exitCode, c.exitCode) << Utf8(run.message);
        EXPECT_NE(run.message.find(c.says), std::wstring::npos) << Utf8(run.message);
        EXPECT_TRUE(Journals().empty());
        Remove(journal);
    }
}

TEST_F(RetimerTest, ASourceThatIsAFileButNoRecordingIsABadArgument) {
    const std::wstring notes = Make(L"RECORD\\notes.txt"), recording = Make(L"RECORD\\A.WAV");
    ThrowawayFolder into(L"into");
    for (const std::wstring& source : {notes, root / L"RECORD\\A.wav.txt"}) {
        if (!Exists(source)) {
            ASSERT_TRUE(MakeFile(source));
        }
        const RunResult run = Retime({L"--import-to=" + into.Path(), source});
        EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
        EXPECT_NE(run.message.find(L"\"" + source + L"\": not a folder or a recording"), std::wstring::npos)
            << Utf8(run.message);
    }
    EXPECT_TRUE(into.Files().empty());
    EXPECT_TRUE(Journals().empty());
    // A recording named by itself is imported.
    const RunResult run = Retime({L"--import-to=" + into.Path(), L"--folders=none", recording});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_EQ(into.Files(), std::vector<std::wstring>{into / L"A.WAV"});
}

// The report is written last: over a recording, a copy, a file corrected or the journal undone
// it would replace it. Judged by the full path, whatever the case and form it is typed in.
TEST_F(RetimerTest, AReportOverWhatTheRunReadsOrInsideASourceIsABadArgument) {
    // The last access an hour ahead: a Linux disk mounted relatime moves an older one when the
    // listing reads the file.
    const Times recorded{FactoryTimes().creation, FactoryTimes().lastWrite, NowTicks() + kHour};
    const std::wstring recording = Make(L"RECORD\\A.WAV", recorded, "recording A");
    const std::wstring source = root / L"RECORD";
    ThrowawayFolder into(L"into");
    const std::wstring importTo = L"--import-to=" + into.Path();
    const std::wstring shift = L"--shift=+01:00:00";
    const struct {
        std::vector<std::wstring> arguments;
        const wchar_t* says;
    } cases[] = {
        {{importTo, L"--report=" + recording, source}, L"which this run reads or writes"},
        {{importTo, L"--report=" + Lower(root.Path()) + L"\\record\\.\\a.wav", source},
         L"which this run reads or writes"},
        {{importTo, L"--report=" + source + L"\\report.tsv", source}, L"which this run only reads"},
        {{importTo, L"--report=" + source + L"\\sub\\..\\REPORT.TSV", Lower(source)}, L"which this run only reads"},
        {{importTo, L"--folders=none", L"--report=" + into / L"a.wav", source}, L"which this run reads or writes"},
        {{shift, L"--report=" + Lower(recording), source}, L"which this run reads or writes"},
        {{shift, L"--dry-run", L"--report=" + root.Path() + L"/RECORD/A.WAV", recording},
         L"which this run reads or writes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.arguments[1]));
        const RunResult run = Retime(c.arguments);
        EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
        EXPECT_NE(run.message.find(c.says), std::wstring::npos) << Utf8(run.message);
        EXPECT_EQ(ReadShared(recording), "recording A");
        EXPECT_TRUE(HasWriteAndAccess(recording, recorded));
        EXPECT_EQ(root.Files(), std::vector<std::wstring>{recording});
        EXPECT_TRUE(into.Files().empty());
        EXPECT_TRUE(Journals().empty());
    }

    // A recording's short (8.3) name is the same file.
    const std::wstring longName = Make(L"SHORT\\A long recording name.WAV", recorded, "recording B");
    wchar_t shortName[MAX_PATH] = {};
    ASSERT_GT(::GetShortPathNameW(longName.c_str(), shortName, MAX_PATH), 0u);
    ASSERT_NE(std::wstring(shortName), longName);
    const RunResult viaShortName = Retime({shift, L"--report=" + std::wstring(shortName), longName});
    EXPECT_EQ(viaShortName.exitCode, 2u) << Utf8(viaShortName.message) << Utf8(shortName);
    EXPECT_EQ(ReadShared(longName), "recording B");
    EXPECT_TRUE(Journals().empty());
    Remove(longName);

    // An undo's report over the journal it undoes, or over a file it puts back.
    ASSERT_EQ(Retime({shift, source}).exitCode, 0u);
    ASSERT_EQ(Journals().size(), 1u);
    const std::wstring journal = Journals()[0];
    const std::optional<std::string> journalBytes = ReadShared(journal);
    const Times shifted = ReadTimes(recording).value_or(Times{});
    for (const std::wstring& report : {journal, Lower(recording)}) {
        SCOPED_TRACE(Utf8(report));
        const RunResult run = Retime({L"--undo=" + journal, L"--report=" + report});
        EXPECT_EQ(run.exitCode, 2u) << Utf8(run.message);
        EXPECT_EQ(ReadShared(journal), journalBytes);
        EXPECT_EQ(ReadShared(recording), "recording A");
        EXPECT_TRUE(HasWriteAndAccess(recording, shifted));
        EXPECT_EQ(Journals().size(), 1u);
    }
    // A report anywhere else is written.
    const RunResult run = Retime({importTo, ReportArgument(), source});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(ReadReport());
}

} // namespace
} // namespace tollex::retimer_test
