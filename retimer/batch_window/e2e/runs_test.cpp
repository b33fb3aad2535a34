// Runs through the real window: stopped while the progress bar moves, by the cancel button, Esc
// or closing the window (every file then has exactly its old or its new times, as the summary,
// the list and the journal say, and undo puts back those changed), undo of the last run and
// of an earlier one from the runs list, undo on FAT after a clock change, undo of a file played
// since the run, and a run whose journal could not be written, which the runs list never offers.
#include "retimer/logic/journal.h"
#include "retimer/cli/e2e/journals.h"
#include "tests/driver/list_view.h"
#include "retimer/batch_window/e2e/session.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "win32/unique_handle.h"
#include "tests/driver/wide_text.h"

#include <commctrl.h>

#include <cwchar>

namespace tollex::batch_window_test {
namespace {

using namespace tollex::driver;
using test_support::kDay;
using test_support::kHour;
using test_support::LocalTicks;
using test_support::ThrowawayFolder;
using test_support::Utf8;

const Times kOld{LocalTicks(2000, 1, 1, 8, 0, 0), LocalTicks(2000, 1, 1, 9, 10, 11) + 1234567,
                 LocalTicks(2000, 1, 3, 10, 0, 0)};

Times LaterBy(Times t, std::int64_t by) { // the last write, as the window's default times
    t.lastWrite += by;
    return t;
}

class Runs : public ::testing::Test {
protected:
    // `n` files REC0001.WAV... with times kOld (read back, as Wine keeps them); each written
    // and given its times through one handle, as thousands are made.
    void Make(int n) {
        const auto filetime = [](std::int64_t t) {
            return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(static_cast<std::uint64_t>(t) >> 32)};
        };
        const FILETIME c = filetime(kOld.creation), a = filetime(kOld.lastAccess), w = filetime(kOld.lastWrite);
        for (int i = 1; i <= n; ++i) {
            wchar_t name[32];
            std::swprintf(name, 32, L"REC%04d.WAV", i);
            files_.push_back(root_ / name);
            win::UniqueFile file(CreateFileW(files_.back().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                             FILE_ATTRIBUTE_NORMAL, nullptr));
            DWORD written = 0;
            ASSERT_TRUE(file && WriteFile(file.get(), "RIFF", 4, &written, nullptr) &&
                        SetFileTime(file.get(), &c, &a, &w))
                << Utf8(files_.back());
        }
        old_ = *test_support::ReadTimes(files_[0]);
        ASSERT_EQ(old_.lastWrite, kOld.lastWrite);
    }
    // How many files have `t` (write and access), and the first one that has neither it nor `other`.
    int CountWith(const Times& t, const Times& other, std::wstring* neither = nullptr) const {
        int count = 0;
        for (const std::wstring& f : files_) {
            const Times now = test_support::ReadTimes(f).value_or(Times{});
            const bool is = now.lastWrite == t.lastWrite && now.lastAccess == t.lastAccess;
            const bool isOther = now.lastWrite == other.lastWrite && now.lastAccess == other.lastAccess;
            count += is;
            if (!is && !isOther && neither && neither->empty())
                *neither = f + L" has " + test_support::Wide(test_support::Describe(now));
        }
        return count;
    }
    void Shift(long long days, long long hours) {
        ASSERT_TRUE(window_.TypeNumber(ids::kDaysEdit, days));
        ASSERT_TRUE(window_.TypeNumber(ids::kHoursEdit, hours));
    }

    ThrowawayFolder root_, journals_;
    std::vector<std::wstring> files_;
    Times old_;
    Session window_;
};

// How a run is stopped in the middle: the cancel button, Esc, or closing the window (which
// finishes the file being written and the journal, then ends the program without a summary).
enum class Stop { kCancelButton, kEscape, kCloseWindow };

class StopInTheMiddle : public Runs, public ::testing::WithParamInterface<Stop> {};

TEST_P(StopInTheMiddle, LeavesEachFileOldOrNewAsTheJournalSaysAndUndoPutsBackTheChangedOnes) {
    const Stop stop = GetParam();
    constexpr int kFiles = 2000;
    Make(kFiles);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, kFiles));
    Shift(0, 1);
    const Times shifted = LaterBy(old_, kHour);
    ASSERT_EQ(window_.Text(ids::kSummaryLabel), retimer::batch_texts::Summary(kFiles, kFiles));

    const std::vector<HWND> before = Dialogs(window_.Id());
    HWND question = window_.PressForBox(ids::kApplyButton);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(WideMessageBoxText(question), retimer::batch_texts::Confirm(kFiles));
    ASSERT_TRUE(Answer(question, IDYES));
    // The progress bar moves, the current file is named; then the run is stopped.
    HWND progress = window_.Control(ids::kProgressBar);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(progress) && SendMessageW(progress, PBM_GETPOS, 0, 0) >= 40; }))
        << "the run did not start";
    const auto position = SendMessageW(progress, PBM_GETPOS, 0, 0);
    ASSERT_LT(position, kFiles) << "the run ended before it could be stopped";
    const std::wstring current = window_.Text(ids::kCurrentFileLabel);
    EXPECT_NE(current.find(L" / " + retimer::texts::Count(kFiles) + L"  " + root_.Path() + L"\\REC"),
              std::wstring::npos)
        << Utf8(current);
    EXPECT_FALSE(IsWindowEnabled(window_.Control(ids::kAddFilesButton)));
    std::wstring summary;
    switch (stop) {
    case Stop::kCancelButton:
    case Stop::kEscape: {
        if (stop == Stop::kCancelButton) {
            ASSERT_TRUE(window_.Press(ids::kCancelButton));
        } else {
            HWND focus = FocusOf(window_.Window());
            ASSERT_EQ(focus, window_.Control(ids::kCancelButton));
            PressKey(focus, VK_ESCAPE);
        }
        EXPECT_TRUE(WaitFor([&] { return window_.Text(ids::kCancelButton) == retimer::texts::kCancelling; }, 10000));
        HWND summaryBox = WaitForNewDialog(window_.Id(), before, 60000);
        ASSERT_NE(summaryBox, nullptr);
        summary = WideMessageBoxText(summaryBox);
        ASSERT_TRUE(Answer(summaryBox, IDOK));
        ASSERT_TRUE(window_.Settled());
        break;
    }
    case Stop::kCloseWindow:
        ASSERT_TRUE(PostMessageW(window_.Window(), WM_CLOSE, 0, 0));
        ASSERT_EQ(window_.WaitForExit(60000), std::optional<DWORD>(0));
        break;
    }

    // Every file has exactly its old or its new times (read once the window reads no length).
    if (stop != Stop::kCloseWindow) {
        ASSERT_TRUE(window_.WaitForLengths());
    }
    std::wstring odd;
    const int changed = CountWith(shifted, old_, &odd);
    EXPECT_EQ(odd, L"") << Utf8(odd);
    EXPECT_GE(changed, position);
    EXPECT_LT(changed, kFiles);
    const int left = kFiles - changed;
    if (stop != Stop::kCloseWindow) {
        EXPECT_EQ(summary, retimer::batch_texts::Corrected(changed) + L"\n" + retimer::batch_texts::CancelledLeft(left))
            << Utf8(summary);
        // The list says the same.
        int listedDone = 0, listedLeft = 0;
        for (const std::wstring& status : ListColumn(window_.List(), ids::kStatus)) {
            listedDone += status.starts_with(retimer::texts::kDone);
            listedLeft += status == retimer::texts::kNotReached;
        }
        EXPECT_EQ(listedDone, changed);
        EXPECT_EQ(listedLeft, left);
    }

    // So does the journal: every planned file, an outcome of done for exactly the changed ones.
    const retime::JournalContents journal =
        retime::ReadJournal(test_support::ReadShared(window_.NewestJournal()).value_or(""));
    ASSERT_TRUE(journal.valid);
    EXPECT_EQ(journal.entries.size(), static_cast<std::size_t>(kFiles));
    EXPECT_TRUE(journal.problems.empty());
    int journalledDone = 0, wrong = 0;
    for (const auto& e : journal.entries) {
        const auto outcome = journal.outcomes.find(e.index);
        const bool done = outcome != journal.outcomes.end() && outcome->second.first == retime::Outcome::kDone;
        journalledDone += done;
        const std::wstring path(e.path.begin(), e.path.end());
        const Times now = test_support::ReadTimes(path).value_or(Times{});
        if ((now.lastWrite == shifted.lastWrite) != done && ++wrong <= 3)
            ADD_FAILURE() << Utf8(path)
                          << (done ? " journalled done but not changed" : " changed but not journalled done");
    }
    EXPECT_EQ(journalledDone, changed);

    // Undo of that run (in a new window when the first was closed): the changed files only,
    // each back to its old times.
    Session again;
    Session& undoing = stop == Stop::kCloseWindow ? again : window_;
    if (stop == Stop::kCloseWindow) {
        ASSERT_TRUE(again.Start(journals_.Path()));
    }
    ASSERT_EQ(SendMessageW(undoing.Control(ids::kRunsCombo), CB_GETCURSEL, 0, 0), 0);
    const RunBoxes undo = undoing.Run(ids::kUndoButton);
    EXPECT_EQ(undo.confirm, retimer::batch_texts::Confirm(changed));
    EXPECT_EQ(undo.summary, retimer::batch_texts::Corrected(changed));
    // A length being read moves the file's last access until it is put back: the times are
    // read from outside once the window reads none.
    ASSERT_TRUE(undoing.WaitForLengths());
    odd.clear();
    EXPECT_EQ(CountWith(old_, shifted, &odd), kFiles) << Utf8(odd);
}

INSTANTIATE_TEST_SUITE_P(EachWay, StopInTheMiddle,
                         ::testing::Values(Stop::kCancelButton, Stop::kEscape, Stop::kCloseWindow),
                         [](const auto& info) {
                             return info.param == Stop::kCancelButton ? "CancelButton"
                                    : info.param == Stop::kEscape     ? "Escape"
                                                                      : "CloseWindow";
                         });

TEST_F(Runs, UndoOfTheLastRunThenOfAnEarlierOneChosenFromTheRunsList) {
    Make(3);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, 3));
    EXPECT_FALSE(IsWindowEnabled(window_.Control(ids::kUndoButton)));
    EXPECT_EQ(window_.Runs(), std::vector<std::wstring>{retimer::batch_texts::kNoRuns.str()});

    const std::wstring apply = std::wstring(L"  ") + retimer::batch_texts::kRunApply;
    const std::wstring undo = std::wstring(L"  ") + retimer::batch_texts::kRunUndo;
    Shift(0, 1);
    RunBoxes boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(3));
    Shift(2, 0);
    boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(3));
    const Times first = LaterBy(old_, kHour), second = LaterBy(old_, kHour + 2 * kDay);
    ASSERT_EQ(CountWith(second, old_), 3);
    std::vector<std::wstring> runs = window_.Runs();
    ASSERT_EQ(runs.size(), 2u) << Utf8(Joined(runs));
    EXPECT_TRUE(runs[0].ends_with(apply) && runs[1].ends_with(apply)) << Utf8(Joined(runs));
    EXPECT_GE(runs[0], runs[1]) << "newest first";

    // The last run, chosen from the start.
    ASSERT_EQ(SendMessageW(window_.Control(ids::kRunsCombo), CB_GETCURSEL, 0, 0), 0);
    boxes = window_.Run(ids::kUndoButton);
    EXPECT_EQ(boxes.confirm, retimer::batch_texts::Confirm(3));
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(3));
    EXPECT_EQ(CountWith(first, old_), 3);
    runs = window_.Runs();
    ASSERT_EQ(runs.size(), 3u) << Utf8(Joined(runs));
    EXPECT_TRUE(runs[0].ends_with(undo)) << Utf8(runs[0]);

    // The first run, chosen from the list by the keyboard.
    ASSERT_TRUE(window_.ChooseRun(2));
    EXPECT_EQ(window_.Text(ids::kRunsCombo), runs[2]);
    boxes = window_.Run(ids::kUndoButton);
    EXPECT_EQ(boxes.confirm, retimer::batch_texts::Confirm(3));
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(3));
    EXPECT_EQ(CountWith(old_, first), 3);
    EXPECT_EQ(window_.Runs().size(), 4u);
}

// Playing a recording moves its last access: undo puts back its other times, leaves the access
// and says so in the status column.
TEST_F(Runs, UndoOfAFilePlayedSinceTheRunLeavesItsAccessAndSaysSo) {
    Make(2);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, 2));
    ASSERT_TRUE(window_.Press(ids::kLastAccessCheck));
    Shift(0, 1);
    RunBoxes boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(2));
    Times played = *test_support::ReadTimes(files_[0]);
    ASSERT_EQ(played.lastAccess, old_.lastAccess + kHour);
    played.lastAccess = LocalTicks(2026, 12, 1, 20, 0, 0);
    ASSERT_TRUE(test_support::WriteTimes(files_[0], played));

    boxes = window_.Run(ids::kUndoButton);
    EXPECT_EQ(boxes.confirm, retimer::batch_texts::Confirm(2));
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(2));
    const Times now = *test_support::ReadTimes(files_[0]);
    EXPECT_EQ(now.lastWrite, old_.lastWrite);
    EXPECT_EQ(now.lastAccess, played.lastAccess);
    EXPECT_EQ(CountWith(old_, played), 1);
    const std::vector<Row> rows = window_.Rows();
    const Row* row = FindRow(rows, files_[0]);
    ASSERT_NE(row, nullptr);
    const std::wstring status = (*row)[ids::kStatus];
    EXPECT_TRUE(status.starts_with(std::wstring(retimer::texts::kDone) + L"（修正后文件又被打开过，访问时间保持现状"))
        << Utf8(status);
}

// A run in summer undone in winter on FAT (named so through TOLLEX_RETIMER_TEST_VOLUME; its
// journal written again an hour ahead of the offset now, the files read moved by that hour as a
// FAT disk reads them after the change): the window puts back the old wall times.
TEST_F(Runs, UndoOnFatAfterTheClockChangedPutsBackTheOldWallTimes) {
    Make(2);
    if (HasFatalFailure())
        return;
    {
        const test_support::ScopedVariable volume(L"TOLLEX_RETIMER_TEST_VOLUME", L"FAT");
        ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, 2));
    }
    Shift(0, 1);
    RunBoxes boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(2));
    // On FAT the run writes the even second at or below.
    const Times shifted = *test_support::ReadTimes(files_[0]);
    ASSERT_LE(shifted.lastWrite, old_.lastWrite + kHour);
    ASSERT_GT(shifted.lastWrite, old_.lastWrite + kHour - 2 * test_support::kSecond);
    ASSERT_EQ(CountWith(shifted, old_), 2);
    ASSERT_TRUE(retimer_test::RewriteAtOffset(window_.NewestJournal(), test_support::OffsetNow() + kHour));
    for (const std::wstring& f : files_)
        ASSERT_TRUE(test_support::WriteTimes(f, test_support::Moved(shifted, kHour)));

    boxes = window_.Run(ids::kUndoButton);
    EXPECT_EQ(boxes.confirm, retimer::batch_texts::Confirm(2));
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(2));
    std::wstring odd;
    EXPECT_EQ(CountWith(test_support::Moved(old_, kHour), shifted, &odd), 2) << Utf8(odd);
}

// The journal folder on a small FAT volume that fills up while a run writes its journal (run
// through tests/fat/fat_volume.sh --fat 12). That run changes nothing, and the runs list, even
// of a window opened later, offers only the run before it.
class FullJournalVolume : public Runs {
protected:
    void SetUp() override {
        if (!test_support::MakeOnFatVolume(fatJournals_))
            GTEST_SKIP() << test_support::kNoFatVolume;
        mount_ = test_support::FatVolume();
        ASSERT_FALSE(fatJournals_->Path().empty());
    }
    std::wstring mount_;
    std::optional<ThrowawayFolder> fatJournals_;
};

TEST_F(FullJournalVolume, ARunWhoseJournalCouldNotBeWrittenIsNotOffered) {
    // Enough files that their journal lines cannot fit where the header can.
    constexpr int kFiles = 40;
    Make(kFiles);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(window_.Start(fatJournals_->Path(), {root_.Path()}, kFiles));
    Shift(0, 1);
    RunBoxes boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(kFiles));
    const Times first = LaterBy(old_, kHour);

    const std::wstring filler = mount_ + L"\\FILLER.BIN";
    ASSERT_TRUE(test_support::FillVolume(filler, 4096));
    Shift(2, 0);
    boxes = window_.Run(ids::kApplyButton);
    EXPECT_TRUE(boxes.summary.starts_with(retimer::batch_texts::kJournalFailed)) << Utf8(boxes.summary);
    EXPECT_EQ(CountWith(first, old_), kFiles);
    ASSERT_TRUE(PostMessageW(window_.Window(), WM_CLOSE, 0, 0));
    ASSERT_EQ(window_.WaitForExit(60000), std::optional<DWORD>(0));
    ASSERT_TRUE(test_support::Remove(filler));

    Session again;
    ASSERT_TRUE(again.Start(fatJournals_->Path()));
    const std::vector<std::wstring> runs = again.Runs();
    ASSERT_EQ(runs.size(), 1u) << Utf8(Joined(runs));
    EXPECT_TRUE(runs[0].ends_with(std::wstring(L"  ") + retimer::batch_texts::kRunApply)) << Utf8(runs[0]);
    boxes = again.Run(ids::kUndoButton);
    EXPECT_EQ(boxes.confirm, retimer::batch_texts::Confirm(kFiles));
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(kFiles));
    EXPECT_EQ(CountWith(old_, first), kFiles);
}

} // namespace
} // namespace tollex::batch_window_test
