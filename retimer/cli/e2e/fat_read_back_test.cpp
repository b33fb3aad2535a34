// The real retimer.exe on a FUSE-mounted FAT volume (TOLLEX_FAT_WINDIR, from
// tests/fat/fat_volume.sh): even seconds are kept, an odd one is not, and the read-back is what
// tells; through the test-only volume name the 2-second rule lets it pass.
#include "retimer/engine/tests/engine_times.h"
#include "tests/support/fat_mount.h"
#include "tests/support/file_times.h"
#include "retimer/cli/e2e/run.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/throwaway_folder.h"
#include "win32/unique_handle.h"
#include "tests/support/utf8.h"

#include <gtest/gtest.h>

namespace tollex::retimer::testing {
namespace {

using retimer_test::RunRetimer;
using test_support::LocalTicks;
using test_support::ScopedVariable;
using test_support::ThrowawayFolder;
using test_support::Utf8;

constexpr Ticks kSecond = retime::kSecond, kHour = 3600 * kSecond;

TEST(FatVolume, ShiftReadBackAndUndo) {
    const std::wstring root = test_support::FatVolume();
    if (root.empty())
        GTEST_SKIP() << test_support::kNoFatVolume;
    const std::wstring voice = root + L"\\VOICE";
    ASSERT_TRUE(CreateDirectoryW(voice.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) << GetLastError();
    ThrowawayFolder journals(L"retimer-fat-journals");
    const std::wstring journalDir = L"--journal-dir=" + journals.Path();
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    std::vector<std::wstring> files;
    // fusefat takes no name outside ASCII.
    for (const wchar_t* name : {L"REC1.WAV", L"REC2.WAV", L"REC 0003.WAV"}) {
        files.push_back(voice + L"\\" + name);
        ASSERT_TRUE(
            win::UniqueFile(CreateFileW(files.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)))
            << GetLastError();
        ASSERT_TRUE(SetTimes(files.back(), {t, t, t}));
        ASSERT_EQ(TimesOf(files.back()).lastWrite, t);
    }

    auto run = RunRetimer({L"--shift=+01:00:00", journalDir, voice});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    for (const auto& file : files)
        EXPECT_EQ(TimesOf(file).lastWrite, t + kHour);
    run = RunRetimer({L"--undo", journalDir});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    for (const auto& file : files)
        EXPECT_EQ(TimesOf(file).lastWrite, t);

    // An odd second is stored as an even one. Wine names this volume NTFS, so the read-back
    // finds the time not kept: failed, and the old time put back.
    run = RunRetimer({L"--shift=+00:00:03", journalDir, voice});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"old times put back"), std::wstring::npos) << Utf8(run.message);
    for (const auto& file : files)
        EXPECT_EQ(TimesOf(file).lastWrite, t);

    // Named FAT, the 2-second rule holds and undo matches at that resolution.
    const ScopedVariable fat(L"TOLLEX_RETIMER_TEST_VOLUME", L"FAT");
    run = RunRetimer({L"--shift=+00:00:03", journalDir, voice});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    for (const auto& file : files) {
        const Ticks w = TimesOf(file).lastWrite;
        EXPECT_TRUE(w == t + 2 * kSecond || w == t + 4 * kSecond) << w - t;
    }
    run = RunRetimer({L"--undo", journalDir});
    ASSERT_EQ(run.exitCode, 0u) << Utf8(run.message);
    for (const auto& file : files)
        EXPECT_EQ(TimesOf(file).lastWrite, t);

    // Past 2107 FAT would wrap the year: refused before anything is written.
    run = RunRetimer({L"--shift=+40000.00:00:00", journalDir, voice});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"refused"), std::wstring::npos) << Utf8(run.message);
    for (const auto& file : files)
        EXPECT_EQ(TimesOf(file).lastWrite, t);
}

} // namespace
} // namespace tollex::retimer::testing
