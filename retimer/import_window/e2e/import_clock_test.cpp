// The import window's clock check, from outside the real retimer.exe: a recorder reset to its
// factory date shows the line above the list (and a recorder without one shows none), the list
// moved down, the stretches, the recorder's time proposed with its picker focused; an older
// reset asks for a reference that the dialog keeps between its neighbours; after the import the
// question says how far the clock was off. On a recorder with a memory (a FAT drive with a
// serial, with_recorder_drive.sh): "时间没错" remembered, so that the next import shows no line,
// and the time the clock setter was started remembered.
#include "retimer/import_window/e2e/import_fixture.h"
#include "tests/driver/driver.h"
#include "tests/support/file_times.h"
#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/import_window/model/import_texts.h"
#include "tests/driver/list_view.h"
#include "retimer/ui/reference_dialog.h"
#include "tests/driver/row_menu.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/started_process.h"
#include "tests/support/test_files.h"
#include "retimer/ui/model/texts.h"
#include "tests/support/throwaway_folder.h"
#include "tests/support/utf8.h"
#include "tests/driver/wide_text.h"

#include "core/civil_time.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tollex::import_clock_test {
namespace {

using namespace tollex::driver;
using namespace tollex::test_support;
using namespace tollex::retimer::import_window;
using import_window_e2e::Text;
namespace import_texts = retimer::import_texts;

std::wstring Environment(const wchar_t* name) {
    wchar_t value[512] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, 512);
    return n > 0 && n < 512 ? value : L"";
}

class ImportClockTest : public import_window_e2e::ImportWindowFixture {
protected:
    ImportClockTest() : ImportWindowFixture(L"import-clock", L"into") {}
    // retimer.exe --import with the removable drive `root`, its window and its first plan.
    void Start(const std::wstring& root) {
        Launch({root});
        if (HasFatalFailure())
            return;
        SendMessageW(Control(kFolderEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(dest_.c_str()));
        ASSERT_TRUE(Planned());
    }
    RECT Place(int id) const {
        RECT r{};
        GetWindowRect(Control(id), &r);
        return r;
    }
    // REC001.. below `folder`, their last writes an hour apart from each start given.
    void Lay(const std::wstring& folder, const std::vector<std::pair<int, std::int64_t>>& starts, int count) {
        for (int i = 1; i <= count; ++i) {
            std::size_t k = 0;
            while (k + 1 < starts.size() && starts[k + 1].first <= i)
                ++k;
            wchar_t name[16];
            std::swprintf(name, 16, L"REC%03d.WAV", i);
            const std::int64_t end = starts[k].second + (i - starts[k].first) * kHour;
            const std::wstring path = folder + L"\\" + name;
            ASSERT_TRUE(MakeFile(path, "recording " + std::to_string(i)));
            ASSERT_TRUE(WriteTimes(path, {end, end, end}));
        }
    }
    // What a recorder 26 years, 3 days, 4 hours and 30 seconds behind this PC shows now.
    static PickerTime Behind() {
        LocalDateTime shows = TicksToDateTime(NowTicks() + OffsetNow() - (3 * 24 * kHour + 4 * kHour + 30 * kSecond));
        shows.year -= 26;
        return {shows.year, shows.month, shows.day, shows.hour, shows.minute, shows.second};
    }
    // The import started and answered up to the question after it; that question.
    HWND ImportToTheOffer() {
        HWND question = ClickForBox(kImportButton);
        if (!question)
            return nullptr;
        HWND summary = AnswerForNext(question, IDYES);
        return summary ? AnswerForNext(summary, IDOK) : nullptr;
    }
};

const std::wstring kResetLine = L"录音笔的时钟可能不对：REC005 起的 8 个录音比前一个录音早了 26 年，时钟可能被重置过";
const std::wstring kRecorderChosen = L"。已选“按录音笔当前显示的时间”，请填上录音笔此刻显示的时间";
const std::wstring kOnlyFromFive = L"。只修正 REC005 起的 8 个录音，其余录音的时间不变";

TEST_F(ImportClockTest, AResetShowsTheLineProposesTheRecordersTimeAndTheOffsetIsSaidAfter) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    Lay(a, {{1, LocalTicks(2026, 6, 1, 9, 0, 0)}, {5, LocalTicks(2000, 1, 1, 0, 0, 0)}}, 12);
    Start(a + L"\\");
    ASSERT_EQ(ListColumn(list_, kName).size(), 12u);

    EXPECT_TRUE(IsWindowVisible(Control(kClockLine)));
    EXPECT_EQ(Text(Control(kClockLine)), kResetLine + kRecorderChosen + kOnlyFromFive);
    EXPECT_FALSE(IsWindowVisible(Control(kClockDismissButton))); // a folder of Z: has no memory
    EXPECT_LE(Place(kClockLine).bottom, Place(kFileList).top);
    EXPECT_GE(Place(kClockLine).top, Place(kHowGroup).bottom);
    std::vector<std::wstring> stretches(4, L"1");
    stretches.resize(12, L"2");
    EXPECT_EQ(ListColumn(list_, kStretch), stretches);
    // Proposed, not done: the recorder's time chosen and its picker focused.
    EXPECT_TRUE(IsChecked(Control(kRecorderRadio)));
    EXPECT_FALSE(IsChecked(Control(kNoCorrectionRadio)));
    EXPECT_EQ(FocusOf(window_), Control(kRecorderPicker));
    EXPECT_FALSE(Exists(dest_));

    // Another way chosen: the line no longer says the recorder's time is.
    ASSERT_TRUE(Click(Control(kShiftRadio)));
    ASSERT_TRUE(WaitFor([&] { return IsChecked(Control(kShiftRadio)) && Planned(); }, 10000));
    EXPECT_EQ(Text(Control(kClockLine)), kResetLine);
    EXPECT_FALSE(IsChecked(Control(kRecorderRadio))); // not proposed again
    ASSERT_TRUE(Click(Control(kRecorderRadio)));
    ASSERT_TRUE(WaitFor([&] { return IsChecked(Control(kRecorderRadio)) && Planned(); }, 10000));

    // What the recorder shows typed; after the import the question says how far it was behind.
    ASSERT_TRUE(TypeIntoPicker(Control(kRecorderPicker), Behind()));
    ASSERT_TRUE(Planned());
    HWND offer = ImportToTheOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(WideMessageBoxText(offer), L"录音笔的时钟慢了 26 年 3 天 4 小时。\n" + import_texts::kSetClock.str());
    EXPECT_TRUE(Answer(offer, IDNO));
    EXPECT_EQ(FilesBelow(dest_).size(), 12u);
}

// The recorder's time is the clock of the newest stretch only: accepted as proposed, it corrects
// REC005..REC012, and REC001..REC004, right, are copied with their own times.
TEST_F(ImportClockTest, TheProposedRecordersTimeCorrectsItsStretchAlone) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    const std::int64_t right = LocalTicks(2026, 6, 1, 9, 0, 0), reset = LocalTicks(2000, 1, 1, 0, 0, 0);
    Lay(a, {{1, right}, {5, reset}}, 12);
    Start(a + L"\\");
    ASSERT_TRUE(IsChecked(Control(kRecorderRadio)));
    const PickerTime shows = Behind();
    const std::int64_t offset =
        NowTicks() - LocalTicks(shows.year, shows.month, shows.day, shows.hour, shows.minute, shows.second);
    ASSERT_TRUE(TypeIntoPicker(Control(kRecorderPicker), shows));
    ASSERT_TRUE(Planned());
    EXPECT_EQ(Text(Control(kClockLine)), kResetLine + kRecorderChosen + kOnlyFromFive);
    // The preview: the new times on REC005..REC012's rows only.
    const std::vector<std::wstring> newWrites = ListColumn(list_, kNewLastWrite);
    ASSERT_EQ(newWrites.size(), 12u);
    EXPECT_EQ(newWrites[0], L"2026年06月01日 09时00分00秒");
    EXPECT_EQ(newWrites[3], L"2026年06月01日 12时00分00秒");
    EXPECT_EQ(newWrites[4].substr(0, 4), L"2026");

    HWND offer = ImportToTheOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Answer(offer, IDNO));
    const std::vector<std::wstring> copies = FilesBelow(dest_);
    ASSERT_EQ(copies.size(), 12u);
    std::size_t seen = 0;
    for (const std::wstring& copy : copies) {
        const int n = std::stoi(copy.substr(copy.size() - 7, 3)); // ...\REC0NN.WAV
        ASSERT_TRUE(n >= 1 && n <= 12) << Utf8(copy);
        const auto times = ReadTimes(copy);
        ASSERT_TRUE(times.has_value()) << Utf8(copy);
        SCOPED_TRACE(Utf8(copy));
        if (n < 5) {
            EXPECT_EQ(times->lastWrite, right + (n - 1) * kHour);
        } else {
            const std::int64_t corrected = reset + (n - 5) * kHour + offset;
            EXPECT_LE(std::llabs(times->lastWrite - corrected), 10 * kSecond);
        }
        ++seen;
    }
    EXPECT_EQ(seen, 12u);
}

TEST_F(ImportClockTest, NoFindingNoLine) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    Lay(a, {{1, LocalTicks(2025, 6, 1, 9, 0, 0)}}, 3);
    Start(a + L"\\");
    EXPECT_FALSE(IsWindowVisible(Control(kClockLine)));
    EXPECT_EQ(Text(Control(kClockLine)), L"");
    EXPECT_TRUE(IsChecked(Control(kNoCorrectionRadio)));
    EXPECT_EQ(ListColumn(list_, kStretch), (std::vector<std::wstring>{L"", L"", L""}));
    // The list right under the options, as without the check.
    EXPECT_LE(Place(kFileList).top - Place(kHowGroup).bottom, 20);
}

TEST_F(ImportClockTest, AWayChosenBeforeTheFindingStaysChosen) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    Lay(a, {{1, LocalTicks(2026, 6, 1, 9, 0, 0)}}, 4);
    Start(a + L"\\");
    EXPECT_FALSE(IsWindowVisible(Control(kClockLine)));
    ASSERT_TRUE(Click(Control(kShiftRadio)));
    ASSERT_TRUE(WaitFor([&] { return IsChecked(Control(kShiftRadio)) && Planned(); }, 10000));
    // The recorder records on after a reset; planned again, the finding comes with the shift chosen.
    Lay(a, {{1, LocalTicks(2026, 6, 1, 9, 0, 0)}, {5, LocalTicks(2000, 1, 1, 0, 0, 0)}}, 12);
    ASSERT_TRUE(Click(Control(kDayFoldersCheck)));
    ASSERT_TRUE(WaitFor([&] { return !IsChecked(Control(kDayFoldersCheck)) && Planned(); }, 10000));
    ASSERT_EQ(ListColumn(list_, kName).size(), 12u);
    EXPECT_EQ(Text(Control(kClockLine)), kResetLine);
    EXPECT_TRUE(IsChecked(Control(kShiftRadio)));
    EXPECT_FALSE(IsChecked(Control(kRecorderRadio)));
}

TEST_F(ImportClockTest, AnOlderResetAsksForAReferenceThatMustKeepItBetweenItsNeighbours) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    // Right, reset at REC005, put right at REC009.
    Lay(a,
        {{1, LocalTicks(2026, 1, 1, 9, 0, 0)},
         {5, LocalTicks(2000, 1, 1, 0, 0, 0)},
         {9, LocalTicks(2026, 1, 2, 9, 0, 0)}},
        10);
    Start(a + L"\\");
    EXPECT_EQ(Text(Control(kClockLine)),
              L"录音笔的时钟可能不对：REC005 起的 4 个录音比前一个录音早了 26 年，时钟可能被重置过"
              L"。请右击 REC005，选“设为参照录音…”");
    EXPECT_TRUE(IsChecked(Control(kNoCorrectionRadio)));
    EXPECT_EQ(SendMessageW(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 4);
    EXPECT_EQ(FocusOf(window_), list_);

    // The row menu on the selected row: 15:00 the next day puts REC008 after REC009 and is
    // refused with the range in words; the dialog stays and takes 15:00 the same day.
    const auto before = Dialogs(program_.Id());
    ASSERT_TRUE(ChooseFromRowMenu(list_, window_, 0));
    HWND dialog = WaitForNewDialog(program_.Id(), before);
    ASSERT_NE(dialog, nullptr);
    HWND picker = FindChildById(dialog, retimer::ui::kReferencePickerId);
    ASSERT_TRUE(TypeIntoPicker(picker, {2026, 1, 2, 15, 0, 0}));
    const auto open = Dialogs(program_.Id());
    ASSERT_TRUE(PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0)); // the picker holds an ID 1 too
    HWND refused = WaitForNewDialog(program_.Id(), open, 20000);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(WideMessageBoxText(refused),
              L"这个时间不对：按它修正，REC005 所在的这段录音会落在前后两段之外。这段录音应在 "
              L"2026年01月01日 12时00分00秒 之后、2026年01月02日 09时00分00秒 之前。");
    ASSERT_TRUE(Answer(refused, IDOK));
    ASSERT_TRUE(IsWindow(dialog));
    ASSERT_TRUE(TypeIntoPicker(picker, {2026, 1, 1, 15, 0, 0}));
    ASSERT_TRUE(Answer(dialog, IDOK));
    ASSERT_TRUE(Planned());
    EXPECT_TRUE(IsChecked(Control(kReferenceRadio)));
    EXPECT_EQ(ListColumn(list_, kNewLastWrite)[4], L"2026年01月01日 15时00分00秒");
}

// A FAT recorder with a volume serial (with_recorder_drive.sh) and a memory in a throwaway key.
class ImportClockRecorderTest : public ImportClockTest {
protected:
    void SetUp() override {
        drive_ = Environment(L"TOLLEX_RECORDER_DRIVE");
        if (drive_.empty())
            GTEST_SKIP() << "no recorder's drive: run through retimer/cli/e2e/with_recorder_drive.sh";
        ImportClockTest::SetUp();
        key_ = base_ + L"\\" + Environment(L"TOLLEX_RECORDER_SERIAL") + L"-" + Environment(L"TOLLEX_RECORDER_LABEL");
    }
    void TearDown() override {
        ImportClockTest::TearDown();
        RegDeleteTreeW(HKEY_CURRENT_USER, base_.c_str());
        for (int i = 1; i <= 8; ++i)
            DeleteFileW((drive_ + L"\\RECORD\\REC00" + std::to_wstring(i) + L".WAV").c_str());
        RemoveDirectoryW((drive_ + L"\\RECORD").c_str());
    }
    std::optional<std::int64_t> Qword(const wchar_t* name) const {
        std::int64_t value = 0;
        DWORD size = sizeof value;
        if (RegGetValueW(HKEY_CURRENT_USER, key_.c_str(), name, RRF_RT_REG_QWORD, nullptr, &value, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }

    const std::wstring base_ = L"Software\\Tollex\\Test\\import-clock-" + std::to_wstring(GetCurrentProcessId());
    ScopedVariable seam_{L"TOLLEX_RETIMER_TEST_RECORDERS_KEY", base_.c_str()};
    std::wstring drive_, key_;
};

TEST_F(ImportClockRecorderTest, TheClockSetIsRememberedAndTimesAreRightHidesTheLineNextTime) {
    ASSERT_TRUE(MakeFolder(drive_ + L"\\RECORD"));
    Lay(drive_ + L"\\RECORD", {{1, LocalTicks(2026, 6, 1, 9, 0, 0)}, {5, LocalTicks(2000, 1, 1, 0, 0, 0)}}, 8);
    // tickora.exe beside the program: here this program again, whose batch window shows it started.
    ASSERT_TRUE(CopyFileW(BesideTest(L"retimer.exe").c_str(), (suite_ + L"\\tickora.exe").c_str(), FALSE));
    Start(drive_ + L"\\");
    EXPECT_EQ(Text(Control(kClockLine)),
              L"录音笔的时钟可能不对：REC005 起的 4 个录音比前一个录音早了 26 年，时钟可能被重置过" + kRecorderChosen +
                  L"。只修正 REC005 起的 4 个录音，其余录音的时间不变");
    EXPECT_TRUE(IsWindowVisible(Control(kClockDismissButton)));
    EXPECT_EQ(Text(Control(kClockDismissButton)), L"时间没错");
    EXPECT_LE(Place(kClockLine).right, Place(kClockDismissButton).left);

    // The import with what the recorder shows; yes to the clock setter, and when is remembered.
    ASSERT_TRUE(TypeIntoPicker(Control(kRecorderPicker), Behind()));
    ASSERT_TRUE(Planned());
    HWND offer = ImportToTheOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(WideMessageBoxText(offer), L"录音笔的时钟慢了 26 年 3 天 4 小时。\n" + import_texts::kSetClock.str());
    const std::int64_t asked = NowTicks();
    const auto programsBefore = TopLevelWindows();
    ASSERT_TRUE(Answer(offer, IDYES));
    HWND started = nullptr;
    EXPECT_TRUE(WaitFor([&] {
        for (HWND top : TopLevelWindows())
            if (WideTextOf(top) == L"录音文件时间批量修正")
                started = top;
        return started != nullptr;
    }));
    if (started) {
        Process clockSetter = Process::Attach(ProcessOf(started));
        PostMessageW(started, WM_CLOSE, 0, 0);
        EXPECT_TRUE(clockSetter.WaitForExit(10000));
    }
    const auto set = Qword(L"ClockSet");
    ASSERT_TRUE(set.has_value());
    EXPECT_GE(*set, asked - 2 * kSecond);
    EXPECT_LE(*set, NowTicks());

    // 时间没错: the line goes, the list moves up, and the recorder remembers it.
    const LONG listTop = Place(kFileList).top;
    ASSERT_TRUE(Click(Control(kClockDismissButton)));
    ASSERT_TRUE(
        WaitFor([&] { return !IsWindowVisible(Control(kClockLine)) && Place(kFileList).top < listTop; }, 10000));
    EXPECT_FALSE(IsWindowVisible(Control(kClockDismissButton)));
    DWORD dismissed = 0, size = sizeof dismissed;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, key_.c_str(), L"Dismissed", RRF_RT_REG_DWORD, nullptr, &dismissed, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(dismissed, 1u);

    // The next import of the recorder shows no line and proposes nothing.
    Close();
    Start(drive_ + L"\\");
    EXPECT_FALSE(IsWindowVisible(Control(kClockLine)));
    EXPECT_FALSE(IsWindowVisible(Control(kClockDismissButton)));
    EXPECT_TRUE(IsChecked(Control(kNoCorrectionRadio)));
}

} // namespace
} // namespace tollex::import_clock_test
