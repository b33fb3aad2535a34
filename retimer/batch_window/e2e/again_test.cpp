// "开始修正" pressed again in the real window after a run that did not do every file: stopped by
// "取消" for each way of finding the offset, or held back by a reference that could not be
// written. The same correction again finishes the files not reached and leaves the done ones as
// they are ("已修正", not counted in the question); every file's times are read from outside
// after each run, and each has moved exactly once. Also: start from length pressed while the
// lengths are still being read waits for them, and what is written is what the list shows.
#include "retimer/logic/journal.h"
#include "tests/driver/list_view.h"
#include "retimer/batch_window/e2e/session.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "win32/unique_handle.h"
#include "tests/driver/wide_text.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

namespace tollex::batch_window_test {
namespace {

using namespace tollex::driver;
using test_support::kDay;
using test_support::kHour;
using test_support::kMinute;
using test_support::kSecond;
using test_support::LocalTicks;
using test_support::ThrowawayFolder;
using test_support::Utf8;

// A WAV of exactly one second: 8000 samples of 8-bit mono at 8 kHz.
std::string OneSecondWav() {
    std::string wav = "RIFF";
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            wav.push_back(static_cast<char>(v >> (8 * i)));
    };
    const auto put16 = [&](std::uint16_t v) {
        wav.push_back(static_cast<char>(v));
        wav.push_back(static_cast<char>(v >> 8));
    };
    put32(36 + 8000);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);    // PCM
    put16(1);    // mono
    put32(8000); // samples a second
    put32(8000); // bytes a second
    put16(1);
    put16(8);
    wav += "data";
    put32(8000);
    wav.append(8000, '\x80');
    return wav;
}

struct File {
    std::wstring path;
    Times old;
};

class Again : public ::testing::Test {
protected:
    // `n` one-second recordings REC01.WAV..., ten minutes apart, each last write with a
    // fraction of a second.
    void Make(int n) {
        for (int i = 0; i < n; ++i) {
            wchar_t name[16];
            std::swprintf(name, 16, L"REC%02d.WAV", i + 1);
            const std::int64_t write = LocalTicks(2000, 1, 1, 8, 0, 11) + i * 10 * kMinute + 1234567;
            File f{root_ / name, {write - kHour, write, LocalTicks(2000, 1, 3, 10, 0, 0)}};
            ASSERT_TRUE(test_support::MakeFile(f.path, OneSecondWav()) && test_support::WriteTimes(f.path, f.old))
                << Utf8(f.path);
            f.old = *test_support::ReadTimes(f.path); // the creation as the platform keeps it
            files_.push_back(f);
        }
    }
    std::int64_t Moved(const File& f) const { return test_support::ReadTimes(f.path)->lastWrite - f.old.lastWrite; }
    int CountMoved() const {
        int moved = 0;
        for (const File& f : files_)
            moved += Moved(f) != 0;
        return moved;
    }
    // The status cells that start with `text`, after a reference's own words.
    int StatusesSaying(const std::wstring& text) const {
        int count = 0;
        for (const std::wstring& status : ListColumn(window_.List(), ids::kStatus)) {
            const auto own = status.find(L"；");
            const std::wstring word = status.starts_with(retimer::texts::kReferenceIs) && own != std::wstring::npos
                                          ? status.substr(own + 1)
                                          : status;
            count += word.starts_with(text);
        }
        return count;
    }

    ThrowawayFolder root_, journals_;
    std::vector<File> files_;
    Session window_;
};

enum class How { kShift, kReference, kRecorder, kStartFromLength };

class StoppedThenAgain : public Again, public ::testing::WithParamInterface<How> {};

TEST_P(StoppedThenAgain, FinishesTheFilesNotReachedAndMovesNoneTwice) {
    // Each file takes a while to write, so that "取消" comes in the middle.
    ScopedVariable slow(L"TOLLEX_RETIMER_TEST_WRITE_DELAY", L"150");
    constexpr int kFiles = 12;
    Make(kFiles);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, kFiles));
    std::int64_t offset = 0, earliest = 0, latest = 0;
    switch (GetParam()) {
    case How::kShift:
        ASSERT_TRUE(window_.TypeNumber(ids::kDaysEdit, 1));
        offset = kDay;
        break;
    case How::kReference:
        ASSERT_TRUE(window_.SetReference(5, {2026, 12, 18, 17, 12, 3}));
        offset = LocalTicks(2026, 12, 18, 17, 12, 3) - files_[5].old.lastWrite;
        break;
    case How::kRecorder: {
        ASSERT_TRUE(window_.Press(ids::kRecorderRadio));
        const LocalTime shows{2001, 2, 3, 4, 5, 6};
        const std::int64_t showsTicks = LocalTicks(2001, 2, 3, 4, 5, 6);
        earliest = test_support::NowTicks() / kSecond * kSecond - showsTicks;
        ASSERT_TRUE(window_.TypeIntoPicker(window_.Control(ids::kRecorderPicker), shows));
        latest = test_support::NowTicks() / kSecond * kSecond - showsTicks;
        break;
    }
    case How::kStartFromLength:
        ASSERT_TRUE(window_.Press(ids::kStartFromLengthCheck));
        ASSERT_TRUE(window_.TypeNumber(ids::kHoursEdit, 1));
        ASSERT_TRUE(window_.WaitForLengths());
        offset = kHour;
        break;
    }
    ASSERT_TRUE(window_.Settled());
    ASSERT_EQ(window_.Text(ids::kSummaryLabel), retimer::batch_texts::Summary(kFiles, kFiles));

    // The first run, stopped after a few files.
    std::vector<HWND> before = Dialogs(window_.Id());
    HWND question = window_.PressForBox(ids::kApplyButton);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(WideMessageBoxText(question), retimer::batch_texts::Confirm(kFiles));
    ASSERT_TRUE(Answer(question, IDYES));
    HWND progress = window_.Control(ids::kProgressBar);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(progress) && SendMessageW(progress, PBM_GETPOS, 0, 0) >= 3; }));
    ASSERT_TRUE(window_.Press(ids::kCancelButton));
    HWND summary = WaitForNewDialog(window_.Id(), before, 60000);
    ASSERT_NE(summary, nullptr);
    const int done = CountMoved();
    EXPECT_EQ(WideMessageBoxText(summary),
              retimer::batch_texts::Corrected(done) + L"\n" + retimer::batch_texts::CancelledLeft(kFiles - done));
    ASSERT_TRUE(Answer(summary, IDOK));
    ASSERT_TRUE(window_.Settled());
    ASSERT_GE(done, 3);
    ASSERT_LT(done, kFiles) << "the run ended before it could be stopped";

    // Again: the question counts the files still to do, and the list says which are done.
    before = Dialogs(window_.Id());
    question = window_.PressForBox(ids::kApplyButton);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(WideMessageBoxText(question), retimer::batch_texts::Confirm(kFiles - done));
    EXPECT_EQ(StatusesSaying(retimer::texts::kDone.str()), done);
    EXPECT_EQ(StatusesSaying(retimer::texts::kWillChange.str()), kFiles - done);
    ASSERT_TRUE(Answer(question, IDYES));
    summary = WaitForNewDialog(window_.Id(), before, 60000);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(WideMessageBoxText(summary), retimer::batch_texts::Corrected(kFiles - done));
    ASSERT_TRUE(Answer(summary, IDOK));
    ASSERT_TRUE(window_.Settled());

    // Every file moved once, by the one offset.
    if (GetParam() == How::kRecorder) {
        offset = Moved(files_[0]);
        EXPECT_TRUE(offset >= earliest && offset <= latest) << offset << " not in " << earliest << ".." << latest;
    }
    for (const File& f : files_)
        EXPECT_EQ(Moved(f), offset) << Utf8(f.path);
    // The second run's journal holds only the files it wrote; with start from length their
    // creation is their new end less the one second.
    const retime::JournalContents journal =
        retime::ReadJournal(test_support::ReadShared(window_.NewestJournal()).value_or(""));
    ASSERT_TRUE(journal.valid);
    EXPECT_EQ(journal.entries.size(), static_cast<std::size_t>(kFiles - done));
    if (GetParam() == How::kStartFromLength) {
        for (const auto& e : journal.entries)
            EXPECT_EQ(e.newTimes.creation, e.newTimes.lastWrite - kSecond)
                << Utf8(std::wstring(e.path.begin(), e.path.end()));
    }
    // Now the correction is made: the shift's fields go back to none.
    if (GetParam() == How::kShift) {
        EXPECT_EQ(window_.Text(ids::kDaysEdit), L"0");
    }
}

INSTANTIATE_TEST_SUITE_P(EachWay, StoppedThenAgain,
                         ::testing::Values(How::kShift, How::kReference, How::kRecorder, How::kStartFromLength),
                         [](const auto& info) {
                             switch (info.param) {
                             case How::kShift:
                                 return "Shift";
                             case How::kReference:
                                 return "Reference";
                             case How::kRecorder:
                                 return "RecorderNow";
                             case How::kStartFromLength:
                                 return "StartFromLength";
                             }
                             return "?";
                         });

// A reference held open by another program: the files of its stretch are left alone, saying
// why; once it is free, the same correction moves every file once, and then there is nothing
// left to do.
TEST_F(Again, AReferenceThatCannotBeWrittenHoldsItsStretchBack) {
    Make(4);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, 4));
    ASSERT_TRUE(window_.SetReference(1, {2026, 12, 18, 17, 12, 3}));
    const std::int64_t offset = LocalTicks(2026, 12, 18, 17, 12, 3) - files_[1].old.lastWrite;
    win::UniqueFile held(CreateFileW(files_[1].path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    RunBoxes boxes = window_.Run(ids::kApplyButton);
    held.reset();
    EXPECT_EQ(boxes.confirm, retimer::batch_texts::Confirm(4));
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(0) + L"\n" + retimer::batch_texts::NotCorrected(4))
        << Utf8(boxes.summary);
    EXPECT_EQ(CountMoved(), 0);
    EXPECT_EQ(StatusesSaying(std::wstring(retimer::texts::kFailed) + L"参照录音没能修正：" + files_[1].path), 3);

    boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.confirm, retimer::batch_texts::Confirm(4));
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(4));
    for (const File& f : files_)
        EXPECT_EQ(Moved(f), offset) << Utf8(f.path);
    HWND box = window_.PressForBox(ids::kApplyButton);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WideMessageBoxText(box), retimer::batch_texts::kNothingToDo);
    ASSERT_TRUE(Answer(box, IDOK));
    for (const File& f : files_)
        EXPECT_EQ(Moved(f), offset) << Utf8(f.path);
}

// Start from length pressed while the lengths are still being read: the run waits for them
// (the progress bar counts them), so that every creation time is its recording's start; a file
// whose length cannot be read keeps its creation time and says why.
TEST_F(Again, StartFromLengthWaitsForTheLengthsStillBeingRead) {
    ScopedVariable slow(L"TOLLEX_RETIMER_TEST_LENGTH_DELAY", L"100");
    constexpr int kFiles = 20;
    Make(kFiles);
    if (HasFatalFailure())
        return;
    const std::wstring memo = root_ / L"MEMO.WAV"; // no recording inside
    ASSERT_TRUE(test_support::MakeFile(memo, "voice memo") && test_support::WriteTimes(memo, files_[0].old));
    ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, kFiles + 1));
    ASSERT_TRUE(window_.Press(ids::kStartFromLengthCheck));
    ASSERT_TRUE(window_.TypeNumber(ids::kHoursEdit, 1));
    const std::vector<HWND> before = Dialogs(window_.Id());
    ASSERT_TRUE(Click(window_.Control(ids::kApplyButton)));
    EXPECT_TRUE(WaitFor([&] { return window_.Text(ids::kCurrentFileLabel).starts_with(L"正在读取录音长度… "); }))
        << Utf8(window_.Text(ids::kCurrentFileLabel));
    HWND question = WaitForNewDialog(window_.Id(), before, 60000);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(WideMessageBoxText(question), retimer::batch_texts::Confirm(kFiles + 1));
    const std::vector<Row> preview = window_.Rows();
    ASSERT_TRUE(Answer(question, IDYES));
    HWND summary = WaitForNewDialog(window_.Id(), before, 60000);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(WideMessageBoxText(summary), retimer::batch_texts::Corrected(kFiles + 1));
    ASSERT_TRUE(Answer(summary, IDOK));

    const retime::JournalContents journal =
        retime::ReadJournal(test_support::ReadShared(window_.NewestJournal()).value_or(""));
    ASSERT_TRUE(journal.valid);
    ASSERT_EQ(journal.entries.size(), static_cast<std::size_t>(kFiles + 1));
    for (const auto& e : journal.entries) {
        const std::wstring path(e.path.begin(), e.path.end());
        SCOPED_TRACE(Utf8(path));
        EXPECT_EQ(e.newTimes.lastWrite, e.oldTimes.lastWrite + kHour);
        if (path == memo)
            EXPECT_EQ(e.newTimes.creation, e.oldTimes.creation);
        else
            EXPECT_EQ(e.newTimes.creation, e.newTimes.lastWrite - kSecond);
    }
    const Row* memoRow = FindRow(preview, memo);
    ASSERT_NE(memoRow, nullptr);
    EXPECT_EQ((*memoRow)[ids::kStatus],
              std::wstring(retimer::texts::kWillChange) +
                  L"（读不出录音长度，创建时间没有按长度推算：不是本程序能读的录音（认不出它的格式））");
}

// "开始修正" pressed while the lengths (only shown here) are still being read: reading a length
// puts back the last access it found, so a read that overlapped the write of its file would put
// back the old times of a file reported done. None does: every file has its new last write and
// its own last access.
TEST_F(Again, ARunAndTheLengthReaderNeverTouchAFileAtOnce) {
    ScopedVariable slow(L"TOLLEX_RETIMER_TEST_LENGTH_DELAY", L"150");
    constexpr int kFiles = 10;
    Make(kFiles);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, kFiles));
    ASSERT_TRUE(window_.TypeNumber(ids::kHoursEdit, 1));
    EXPECT_FALSE(window_.Rows().empty());
    const std::vector<std::wstring> lengths = ListColumn(window_.List(), ids::kLength);
    ASSERT_TRUE(std::count(lengths.begin(), lengths.end(), retimer::batch_texts::kLengthReading) > 2)
        << "the lengths were read before the run";
    const RunBoxes boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.confirm, retimer::batch_texts::Confirm(kFiles));
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(kFiles));
    ASSERT_TRUE(window_.WaitForLengths());
    for (const File& f : files_) {
        const Times now = *test_support::ReadTimes(f.path);
        EXPECT_EQ(now.lastWrite, f.old.lastWrite + kHour) << Utf8(f.path);
        EXPECT_EQ(now.lastAccess, f.old.lastAccess) << Utf8(f.path);
    }
}

// What "开始修正" writes is what the list showed, to the second, on a volume that keeps every
// second (the local disk): an odd second is shown as it is.
TEST_F(Again, WritesExactlyWhatTheListShows) {
    Make(3);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, 3));
    ASSERT_TRUE(window_.TypeNumber(ids::kSecondsEdit, 4)); // 11 s to 15 s
    ASSERT_TRUE(window_.Settled());
    const std::vector<Row> preview = window_.Rows();
    const RunBoxes boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(3));
    for (const File& f : files_) {
        const Row* shown = FindRow(preview, f.path);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ((*shown)[ids::kLastWrite], Stamp(f.old.lastWrite));
        EXPECT_TRUE((*shown)[ids::kNewLastWrite].ends_with(L"15秒")) << Utf8((*shown)[ids::kNewLastWrite]);
        EXPECT_EQ((*shown)[ids::kNewLastWrite], Stamp(test_support::ReadTimes(f.path)->lastWrite));
    }
}

} // namespace
} // namespace tollex::batch_window_test
