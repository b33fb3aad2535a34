// The per-file write in process, on real files: what it must leave alone, read-only handling,
// and the byte source the length readers read through.
#include "retimer/engine/apply.h"
#include "retimer/engine/tests/engine_times.h"
#include "retimer/engine/file_byte_source.h"
#include "tests/support/file_times.h"
#include "tests/support/test_files.h"
#include "tests/support/throwaway_folder.h"
#include "win32/unique_handle.h"
#include "tests/support/wav_bytes.h"
#include "retimer/logic/tests/reason_english.h"

#include <gtest/gtest.h>

namespace tollex::retimer::testing {
namespace {

using retime::English;
using test_support::Attributes;
using test_support::LocalTicks;
using test_support::OffsetNow;
using test_support::ThrowawayFolder;
using test_support::Wav;

constexpr Ticks kHour = 3600 * retime::kSecond;

retime::PlanEntry EntryFor(const std::wstring& path) {
    retime::PlanEntry e;
    e.file.path = std::u16string(path.begin(), path.end());
    e.file.times = TimesOf(path);
    e.file.attributes = Attributes(path);
    e.newTimes = e.file.times;
    e.newTimes.lastWrite += kHour;
    e.newTimes.creation += kHour;
    return e;
}

TEST(Apply, LeavesAloneWhatItMustNotTouch) {
    ThrowawayFolder dir;
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    const std::wstring gone = dir.File(L"gone.wav", t), held = dir.File(L"held.wav", t),
                       edited = dir.File(L"edited.wav", t), folder = dir.Path() + L"\\folder.wav";
    const auto goneEntry = EntryFor(gone), heldEntry = EntryFor(held), editedEntry = EntryFor(edited);
    auto folderEntry = EntryFor(dir.File(L"placeholder", t));
    folderEntry.file.path = std::u16string(folder.begin(), folder.end());
    ASSERT_TRUE(DeleteFileW(gone.c_str()));
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    win::UniqueFile holder(CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    ASSERT_TRUE(SetTimes(edited, {t, t, t + 5 * retime::kSecond}));

    struct Case {
        const retime::PlanEntry& entry;
        const char* reason;
    } cases[] = {
        {goneEntry, "gone"}, {heldEntry, "held open"}, {editedEntry, "changed since"}, {folderEntry, "folder"}};
    for (const Case& c : cases) {
        const std::wstring path(c.entry.file.path.begin(), c.entry.file.path.end());
        const FileTimes before = TimesOf(path);
        const Applied applied = ApplyEntry(c.entry, retime::Clock{0, OffsetNow()});
        EXPECT_EQ(applied.outcome, retime::Outcome::kSkipped) << c.reason;
        EXPECT_NE(English(applied.reason).find(c.reason), std::string::npos) << applied.reason;
        EXPECT_EQ(TimesOf(path), before) << c.reason;
    }
    holder.reset();
    EXPECT_EQ(TimesOf(held).lastWrite, t);
}

TEST(Apply, ClearsReadOnlyForTheWriteAndPutsEveryAttributeBack) {
    ThrowawayFolder dir;
    const std::wstring path = dir.File(L"ro.wav", LocalTicks(2000, 1, 1, 0, 0, 0));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    const DWORD before = Attributes(path);
    if (_wgetenv(L"TOLLEX_EXPECT_UNPRIVILEGED")) {
        // As an ordinary user a read-only file refuses even an open to change its times.
        win::UniqueFile direct(
            CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_FALSE(direct);
    }
    const auto entry = EntryFor(path);
    const Applied applied = ApplyEntry(entry, retime::Clock{0, OffsetNow()});
    EXPECT_EQ(applied.outcome, retime::Outcome::kDone) << applied.reason;
    EXPECT_EQ(Attributes(path), before);
    EXPECT_EQ(TimesOf(path).lastWrite, entry.newTimes.lastWrite);
}

TEST(Apply, ByteSourceReadsAtOffsetsWithinTheFile) {
    ThrowawayFolder dir;
    const std::wstring path = dir.File(L"rec.wav", LocalTicks(2000, 1, 1, 0, 0, 0), Wav(2500));
    win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    FileByteSource source(file.get());
    EXPECT_EQ(source.Size(), 44u + 20000u);
    char bytes[8] = {};
    EXPECT_EQ(source.Read(8, bytes, 4), 4u);
    EXPECT_EQ(std::string(bytes, 4), "WAVE");
    EXPECT_EQ(source.Read(source.Size() - 2, bytes, 8), 2u);
    EXPECT_EQ(source.Read(source.Size(), bytes, 8), 0u);
    const auto length = media::ReadRecordingLength(source);
    EXPECT_EQ(length.status, media::LengthStatus::kOk);
    EXPECT_EQ(length.ticks, 25'000'000);
}

} // namespace
} // namespace tollex::retimer::testing
