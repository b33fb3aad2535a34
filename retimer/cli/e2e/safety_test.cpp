// Per file, all or nothing: attributes put back or left as they were, a file held open or
// deleted while the run goes is skipped and left exactly as it was while the others are done,
// and names of any script and paths beyond 260 characters are found and corrected.
#include "retimer/cli/e2e/fixture.h"

#include "tests/driver/driver.h"
#include "win32/unique_handle.h"

namespace tollex::retimer_test {
namespace {

constexpr wchar_t kShift[] = L"--shift=+1.02:03:04";
constexpr std::int64_t kOffset = kDay + 2 * kHour + 3 * kMinute + 4 * kSecond;

Times Shifted(Times t, std::int64_t offset = kOffset) {
    t.lastWrite += offset;
    return t;
}

// Run as an ordinary user too (retimer_readonly_unprivileged), where a read-only file really
// refuses to be opened for writing.
TEST_F(RetimerTest, ReadOnlyAndHiddenFilesAreCorrectedAndKeepTheirAttributes) {
    const struct {
        const wchar_t* name;
        DWORD attributes;
    } files[] = {
        {L"REC1.WAV", FILE_ATTRIBUTE_READONLY},
        {L"REC2.WAV", FILE_ATTRIBUTE_HIDDEN},
        {L"REC3.WAV", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM},
    };
    std::vector<DWORD> before;
    for (const auto& f : files) {
        const std::wstring path = Make(f.name);
        // Hidden and system first: as an ordinary user under Wine they cannot be added to a
        // file that is already read-only.
        ASSERT_TRUE(SetAttributes(path, (f.attributes & ~FILE_ATTRIBUTE_READONLY) | FILE_ATTRIBUTE_ARCHIVE));
        ASSERT_TRUE(SetAttributes(path, f.attributes));
        before.push_back(Attributes(path));
        ASSERT_EQ(before.back() & f.attributes, f.attributes);
    }
    const RunResult run = Retime({kShift, root.Path()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    for (size_t i = 0; i < std::size(files); ++i) {
        const std::wstring path = root / files[i].name;
        EXPECT_TRUE(HasWriteAndAccess(path, Shifted(FactoryTimes())));
        EXPECT_EQ(Attributes(path), before[i]) << Utf8(path);
    }
    if (!Environment(L"TOLLEX_EXPECT_UNPRIVILEGED").empty()) {
        // The fixture means something only where the read-only attribute is enforced.
        win::UniqueFile probe(
            CreateFileW(Long(root / files[0].name).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(probe);
    }
}

TEST_F(RetimerTest, AFileHeldOpenWithoutSharingIsSkippedUntouchedAndTheOthersAreDone) {
    const std::wstring a = Make(L"REC1.WAV"), held = Make(L"REC2.WAV"), c = Make(L"REC3.WAV");
    const Times heldBefore = *ReadTimes(held);
    win::UniqueFile lock(CreateFileW(Long(held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);
    const RunResult run = Retime({kShift, ReportArgument(), root.Path()});
    lock.reset();
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_TRUE(HasTimes(held, heldBefore));
    EXPECT_TRUE(HasWriteAndAccess(a, Shifted(FactoryTimes())));
    EXPECT_TRUE(HasWriteAndAccess(c, Shifted(FactoryTimes())));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(held, Column::kOutcome), kSkipped);
    EXPECT_NE(report->Of(held, Column::kReason), L"");
    EXPECT_EQ(report->Of(a, Column::kOutcome), kDone);
}

TEST_F(RetimerTest, AFileDeletedAfterTheListingIsSkippedAndNotMadeAgain) {
    // Enough files that the run is still at the first ones when the journal holds its plan.
    constexpr int kFiles = 1500;
    std::vector<std::wstring> files;
    for (int i = 1; i <= kFiles; ++i)
        files.push_back(Make(L"REC" + std::to_wstring(i) + L".WAV"));
    const std::wstring last = files.back();
    RetimerRun run = StartRetime({kShift, ReportArgument(), root.Path()});
    ASSERT_TRUE(run.Started());
    // The plan is in the journal before the first file is touched: the last file's name in it
    // means the listing is over.
    const std::string lastName = "REC" + std::to_string(kFiles) + ".WAV";
    bool planned = driver::WaitFor(
        [&] {
            for (const std::wstring& j : Journals())
                if (ReadShared(j).value_or("").find(lastName) != std::string::npos)
                    return true;
            return !run.Running();
        },
        60000);
    ASSERT_TRUE(planned && run.Running()) << "the run ended before its plan was seen";
    ASSERT_TRUE(Remove(last));
    const RunResult result = run.Wait();
    EXPECT_EQ(result.exitCode, 1u) << Utf8(result.message);
    EXPECT_FALSE(Exists(last)) << "a gone file was made again";
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(last, Column::kOutcome), kSkipped);
    EXPECT_NE(report->Of(last, Column::kReason), L"");
    for (int i = 0; i + 1 < kFiles; i += 97)
        EXPECT_TRUE(HasWriteAndAccess(files[i], Shifted(FactoryTimes())));
}

bool InCodePage936(const std::wstring& text) {
    BOOL lost = FALSE;
    WideCharToMultiByte(936, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                        &lost);
    return !lost;
}

TEST_F(RetimerTest, NamesInAnyScriptAreCorrectedAndReportedInUtf8) {
    const std::wstring names[] = {
        L"录音 2000-01-01 早会.WAV",             // Chinese, in GBK too
        L"ﾎﾞｲｽﾒﾓ 会議の録音.wav",                // half-width katakana: not in GBK
        L"\U0001F399\uFE0F memo \U0001F600.mp3", // emoji outside the BMP
    };
    EXPECT_TRUE(InCodePage936(names[0]));
    EXPECT_FALSE(InCodePage936(names[1]));
    EXPECT_FALSE(InCodePage936(names[2]));
    std::vector<std::wstring> paths;
    for (const std::wstring& n : names)
        paths.push_back(Make(n));
    // Named one by one and as a reference, so the names go through the command line too.
    const std::wstring real = WideLocalStamp(FactoryTimes().lastWrite + kOffset);
    const RunResult run =
        Retime({L"--reference=" + paths[1] + L"@" + real, ReportArgument(), paths[0], paths[1], paths[2]});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report) << "the report is missing or not UTF-8";
    for (const std::wstring& p : paths) {
        // All three had the same last write: each now ends when the reference really did.
        EXPECT_EQ(ReadTimes(p).value_or(Times{}).lastWrite, StampTicks(real)) << Utf8(p);
        EXPECT_EQ(report->Of(p, Column::kOutcome), kDone) << Utf8(p);
        EXPECT_EQ(report->Of(p, Column::kNewLastWrite), real) << Utf8(p);
    }
}

TEST_F(RetimerTest, FilesInAFolderWhosePathIsLongerThan260CharactersAreCorrected) {
    std::wstring folder = root.Path();
    for (int i = 0; folder.size() <= 300; ++i) {
        folder += L"\\" + std::wstring(40, static_cast<wchar_t>(L'a' + i)) + L"录音";
        ASSERT_TRUE(MakeFolder(folder));
    }
    const std::wstring file = folder + L"\\REC001.WAV";
    ASSERT_TRUE(MakeFile(file) && WriteTimes(file, FactoryTimes()));
    ASSERT_GT(file.size(), 300u);
    const RunResult run = Retime({kShift, ReportArgument(), folder});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_TRUE(HasWriteAndAccess(file, Shifted(FactoryTimes())));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(file, Column::kOutcome), kDone);
}

} // namespace
} // namespace tollex::retimer_test
