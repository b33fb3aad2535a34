// The whole job on the recorder's own disk (a FUSE-mounted FAT image, tests/fat/fat_volume.sh):
// recordings saved under a clock that fell back to 2000-01-01, sent to the window as Explorer's
// "发送到" sends them, the last one set as a reference with the time it really ended, the
// preview read, "开始修正", every file's last write read from outside; then "撤销上次修正" and
// every file back as it was. That file system keeps the last write to 2 s and reports the last
// access and creation as the last write, so the last write is what is compared.
#include "retimer/logic/journal.h"
#include "tests/driver/list_view.h"
#include "retimer/batch_window/e2e/session.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "tests/driver/wide_text.h"

namespace tollex::batch_window_test {
namespace {

using namespace tollex::driver;
using test_support::LocalTicks;
using test_support::ThrowawayFolder;
using test_support::Utf8;

class OnFat : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_support::MakeOnFatVolume(fat_))
            GTEST_SKIP() << test_support::kNoFatVolume;
        ASSERT_FALSE(fat_->Path().empty());
    }
    std::optional<ThrowawayFolder> fat_;
    ThrowawayFolder journals_;
    Session window_;
};

TEST_F(OnFat, AResetClockIsCorrectedFromOneReferenceAndPutBack) {
    // Six recordings of one morning under the reset clock (even seconds: what FAT keeps).
    struct Recording {
        std::wstring path;
        std::int64_t old;
    };
    std::vector<Recording> recordings;
    const int minutes[] = {3, 41, 135, 182, 330, 432};
    for (int i = 0; i < 6; ++i) {
        const std::int64_t t = LocalTicks(2000, 1, 1, 0, 0, 12) + minutes[i] * test_support::kMinute;
        wchar_t name[16];
        std::swprintf(name, 16, L"REC%03d.WAV", i + 1);
        recordings.push_back({*fat_ / name, t});
        ASSERT_TRUE(test_support::MakeFile(recordings.back().path)) << Utf8(recordings.back().path);
        ASSERT_TRUE(test_support::WriteTimes(recordings.back().path, {t, t, t}));
        ASSERT_EQ(test_support::ReadTimes(recordings.back().path)->lastWrite, t) << "the volume does not hold it";
    }
    ASSERT_TRUE(window_.Start(journals_.Path(), {fat_->Path()}, 6));

    // The last recording really ended at 2026-12-18 17:12:00.
    const LocalTime real{2026, 12, 18, 17, 12, 0};
    const std::int64_t offset = LocalTicks(2026, 12, 18, 17, 12, 0) - recordings.back().old;
    const std::vector<std::wstring> names = ListColumn(window_.List(), ids::kName);
    ASSERT_EQ(names.size(), 6u);
    ASSERT_EQ(names.back(), L"REC006.WAV");
    ASSERT_TRUE(window_.SetReference(5, real));

    // The preview: every recording moved by the same offset, before anything is written.
    EXPECT_EQ(window_.Text(ids::kSummaryLabel), retimer::batch_texts::Summary(6, 6));
    const std::vector<Row> preview = window_.Rows();
    for (const Recording& r : recordings) {
        SCOPED_TRACE(Utf8(r.path));
        EXPECT_EQ(test_support::ReadTimes(r.path)->lastWrite, r.old) << "written before it was asked";
        const Row* shown = FindRow(preview, r.path);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ((*shown)[ids::kLastWrite], Stamp(r.old));
        EXPECT_EQ((*shown)[ids::kNewLastWrite], Stamp(r.old + offset));
    }

    const RunBoxes applied = window_.Run(ids::kApplyButton);
    EXPECT_EQ(applied.confirm, retimer::batch_texts::Confirm(6));
    EXPECT_EQ(applied.summary, retimer::batch_texts::Corrected(6));
    for (const Recording& r : recordings)
        EXPECT_EQ(test_support::ReadTimes(r.path)->lastWrite, r.old + offset) << Utf8(r.path);

    const RunBoxes undone = window_.Run(ids::kUndoButton);
    EXPECT_EQ(undone.summary, retimer::batch_texts::Corrected(6)) << Utf8(undone.summary);
    for (const Recording& r : recordings)
        EXPECT_EQ(test_support::ReadTimes(r.path)->lastWrite, r.old) << Utf8(r.path);
}

// On FAT the list shows the even second at or below and a run writes that second: a shift of
// an odd number of seconds is shown, written, journalled and read back as the same time.
TEST_F(OnFat, WritesTheEvenSecondTheListShows) {
    // Wine names this volume NTFS; the program is told it is FAT, as Windows tells it.
    ScopedVariable fat(L"TOLLEX_RETIMER_TEST_VOLUME", L"FAT");
    const std::int64_t old = LocalTicks(2000, 1, 1, 0, 3, 12);
    const std::wstring path = *fat_ / L"REC001.WAV";
    ASSERT_TRUE(test_support::MakeFile(path) && test_support::WriteTimes(path, {old, old, old}));
    ASSERT_TRUE(window_.Start(journals_.Path(), {fat_->Path()}, 1));
    ASSERT_TRUE(window_.TypeNumber(ids::kSecondsEdit, 3));
    ASSERT_TRUE(window_.Settled());
    const std::vector<Row> preview = window_.Rows();
    ASSERT_EQ(preview.size(), 1u);
    EXPECT_EQ(preview[0][ids::kNewLastWrite], StampOnFat(old + 2 * test_support::kSecond));
    const RunBoxes boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(1));
    const std::int64_t written = test_support::ReadTimes(path)->lastWrite;
    EXPECT_EQ(preview[0][ids::kNewLastWrite], StampOnFat(written));
    EXPECT_EQ(written, old + 2 * test_support::kSecond);
    const retime::JournalContents journal =
        retime::ReadJournal(test_support::ReadShared(window_.NewestJournal()).value_or(""));
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_EQ(journal.entries[0].newTimes.lastWrite, written);
}

} // namespace
} // namespace tollex::batch_window_test
