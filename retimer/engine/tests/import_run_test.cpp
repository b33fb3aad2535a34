// The import's run in process, as a window runs it: progress by files and by bytes, and a stop
// between files that leaves the recordings not reached as they were and the journal without
// its end.
#include "retimer/engine/tests/engine_times.h"
#include "tests/support/file_times.h"
#include "retimer/engine/import_memo.h"
#include "retimer/engine/import_run.h"
#include "retimer/engine/journal_file.h"
#include "retimer/engine/system_zone.h"
#include "tests/support/test_files.h"
#include "tests/support/throwaway_folder.h"
#include "retimer/engine/volume_kinds.h"

#include <gtest/gtest.h>

namespace tollex::retimer::testing {
namespace {

using test_support::FilesBelow;
using test_support::LocalTicks;
using test_support::ReadFileBytes;
using test_support::ThrowawayFolder;

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

std::string Bytes(std::size_t size, char seed) {
    std::string bytes(size, seed);
    for (std::size_t i = 0; i < size; i += 4096)
        bytes[i] = static_cast<char>(i / 4096);
    return bytes;
}

struct Prepared {
    PreparedImport import;
    retime::Clock clock;
};

Prepared Prepare(const ThrowawayFolder& recorder, const ThrowawayFolder& into, bool hold = true,
                 ImportMemo* memo = nullptr) {
    retime::ImportOptions options;
    options.folder = U16(into.Path());
    options.folders = retime::FolderScheme::kNone;
    VolumeKinds volumes;
    const retime::Clock clock = ClockNow();
    return {PrepareImport({U16(recorder.Path())}, {}, options, clock, volumes, hold, memo), clock};
}

TEST(ImportRun, ReportsProgressByFilesAndBytes) {
    ThrowawayFolder recorder(L"recorder"), into(L"into"), journals(L"journals");
    const Ticks t = LocalTicks(2000, 1, 1, 9, 0, 0);
    const std::size_t sizes[] = {10, 1536 * 1024, 2560 * 1024};
    for (int i = 0; i < 3; ++i)
        recorder.File(L"REC" + std::to_wstring(i + 1) + L".WAV", t, Bytes(sizes[i], static_cast<char>('a' + i)));
    Prepared p = Prepare(recorder, into);
    ASSERT_TRUE(p.import.ok) << p.import.error;
    const std::uint64_t total = sizes[0] + sizes[1] + sizes[2];
    ASSERT_EQ(p.import.plan.BytesToCopy(), total);

    std::vector<std::vector<std::size_t>> starts;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> copied;
    std::size_t finished = 0;
    ImportHooks hooks;
    hooks.starting = [&](std::size_t index, std::size_t done, std::size_t files) {
        starts.push_back({index, done, files});
    };
    hooks.copied = [&](std::uint64_t done, std::uint64_t of) { copied.emplace_back(done, of); };
    hooks.finished = [&](std::size_t) { ++finished; };
    const ImportRun run = RunImport(p.import, p.clock, {retime::RunKind::kImport, p.clock.utcNow, p.clock.offset, u""},
                                    journals.Path(), hooks);
    ASSERT_TRUE(run.journalled) << run.error;
    EXPECT_EQ(starts, (std::vector<std::vector<std::size_t>>{{0, 0, 3}, {1, 1, 3}, {2, 2, 3}}));
    EXPECT_EQ(finished, 3u);
    // A call a block: one for the small file, two and three for the others.
    ASSERT_EQ(copied.size(), 6u);
    for (std::size_t i = 0; i < copied.size(); ++i) {
        EXPECT_EQ(copied[i].second, total);
        if (i > 0) {
            EXPECT_GT(copied[i].first, copied[i - 1].first);
        }
    }
    EXPECT_EQ(copied[0].first, sizes[0]);
    EXPECT_EQ(copied[1].first, sizes[0] + (1u << 20));
    EXPECT_EQ(copied.back().first, total);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.import.plan.entries[i].outcome, retime::ImportOutcome::kImported);
        EXPECT_EQ(ReadFileBytes(into.Path() + L"\\REC" + std::to_wstring(i + 1) + L".WAV"),
                  Bytes(sizes[i], static_cast<char>('a' + i)));
    }
    const retime::JournalContents journal = retime::ReadJournal(ReadWholeFile(run.journal, 1 << 20).value_or(""));
    EXPECT_TRUE(journal.complete);
    EXPECT_EQ(journal.copies.size(), 3u);
}

TEST(ImportRun, AStopBetweenFilesLeavesTheRestAsItWas) {
    ThrowawayFolder recorder(L"recorder"), into(L"into"), journals(L"journals");
    const Ticks t = LocalTicks(2000, 1, 1, 9, 0, 0);
    for (int i = 0; i < 3; ++i)
        recorder.File(L"REC" + std::to_wstring(i + 1) + L".WAV", t, Bytes(1000, static_cast<char>('a' + i)));
    Prepared p = Prepare(recorder, into);
    ASSERT_TRUE(p.import.ok) << p.import.error;
    int asked = 0;
    ImportHooks hooks;
    hooks.cancelled = [&] { return ++asked > 1; };
    const ImportRun run = RunImport(p.import, p.clock, {retime::RunKind::kImport, p.clock.utcNow, p.clock.offset, u""},
                                    journals.Path(), hooks);
    ASSERT_TRUE(run.journalled) << run.error;
    EXPECT_TRUE(run.cancelled);
    EXPECT_EQ(p.import.plan.entries[0].outcome, retime::ImportOutcome::kImported);
    EXPECT_EQ(p.import.plan.entries[1].outcome, retime::ImportOutcome::kToCopy);
    EXPECT_EQ(p.import.plan.entries[2].outcome, retime::ImportOutcome::kToCopy);
    EXPECT_EQ(FilesBelow(into.Path()).size(), 1u);
    const retime::JournalContents journal = retime::ReadJournal(ReadWholeFile(run.journal, 1 << 20).value_or(""));
    EXPECT_FALSE(journal.complete);
    EXPECT_EQ(journal.copies.size(), 3u);
    EXPECT_EQ(journal.imported.size(), 1u);
}

// A file held by another program without sharing: nothing of it can be read while it is.
win::UniqueFile Locked(const std::wstring& path) {
    return win::UniqueFile(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

std::vector<retime::ImportOutcome> Outcomes(const PreparedImport& p) {
    std::vector<retime::ImportOutcome> outcomes;
    for (const auto& e : p.plan.entries)
        outcomes.push_back(e.outcome);
    return outcomes;
}

TEST(ImportRun, APlanWithTheWindowsMemoReadsAgainOnlyWhatChanged) {
    ThrowawayFolder recorder(L"recorder"), into(L"into");
    const Ticks t = LocalTicks(2000, 1, 1, 9, 0, 0);
    const std::string first = Bytes(300 * 1024, 'a'), second = Bytes(300 * 1024, 'b');
    const std::wstring a = recorder.File(L"REC1.WAV", t, first), b = recorder.File(L"REC2.WAV", t, second);
    const std::wstring copy = into.File(L"2000-01-01\\earlier REC1.WAV", t + 3600 * retime::kSecond, first);
    using retime::ImportOutcome;
    const std::vector<ImportOutcome> seen{ImportOutcome::kAlreadyImported, ImportOutcome::kToCopy};

    ImportMemo memo;
    Prepared p = Prepare(recorder, into, false, &memo);
    ASSERT_TRUE(p.import.ok) << p.import.error;
    ASSERT_EQ(Outcomes(p.import), seen);
    {
        // Nothing can be read now: with the memo the plan is the same, without it the
        // recording's copy is not found.
        const win::UniqueFile lockA = Locked(a), lockB = Locked(b), lockCopy = Locked(copy);
        ASSERT_TRUE(lockA && lockB && lockCopy);
        p = Prepare(recorder, into, false, &memo);
        EXPECT_EQ(Outcomes(p.import), seen);
        p = Prepare(recorder, into, false);
        EXPECT_EQ(Outcomes(p.import), (std::vector<ImportOutcome>{ImportOutcome::kToCopy, ImportOutcome::kToCopy}));
        // A plan for a run reads its recordings again, and opens them to hold them.
        p = Prepare(recorder, into, true, &memo);
        EXPECT_EQ(p.import.held.size(), 0u);
    }
    // The copy changed since, to the same size: it is read again and no longer the recording's.
    into.File(L"2000-01-01\\earlier REC1.WAV", t + 7200 * retime::kSecond, second);
    p = Prepare(recorder, into, false, &memo);
    EXPECT_EQ(Outcomes(p.import),
              (std::vector<ImportOutcome>{ImportOutcome::kToCopy, ImportOutcome::kAlreadyImported}));
}

} // namespace
} // namespace tollex::retimer::testing
