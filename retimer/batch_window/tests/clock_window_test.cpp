// The batch window's clock check in process, on real files: the line above the list for a
// recorder reset (and none without), the list moved down for it, the stretch column and its
// band, the recorder's time proposed with its picker focused, an older wrong stretch's first
// recording selected, and the reference dialog refusing a time outside the neighbours' range.
#include "retimer/batch_window/batch_window.h"
#include "retimer/ui/reference_menu.h"

#include "retimer/ui/clock_line_view.h"
#include "retimer/ui/model/clock_texts.h"
#include "win32/control_views.h"
#include "tests/support/file_times.h"
#include "retimer/ui/reference_dialog.h"
#include "tests/support/scoped_variable.h"
#include "retimer/ui/model/texts.h"
#include "tests/support/throwaway_folder.h"
#include "tests/support/utf8.h"
#include "retimer/ui/window_dlls.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <thread>

namespace tollex::retimer::batch_window {
namespace {

using retime::Ticks;
constexpr Ticks kHour = 3600 * retime::kSecond;
using test_support::LocalTicks;

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 20000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

struct BoxSearch {
    const wchar_t* caption;
    const std::function<bool(HWND)>* has;
    HWND found;
};

BOOL CALLBACK FindBoxStep(HWND hwnd, LPARAM data) {
    auto* s = reinterpret_cast<BoxSearch*>(data);
    // InternalGetWindowText sends no message: the window's thread may be waiting for this one.
    wchar_t text[128] = {}, cls[16] = {};
    ::GetClassNameW(hwnd, cls, 16);
    ::InternalGetWindowText(hwnd, text, 128);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hwnd, &process);
    if (process == ::GetCurrentProcessId() && std::wstring(cls) == L"#32770" && std::wstring(text) == s->caption &&
        ::IsWindowVisible(hwnd) && (*s->has)(hwnd)) {
        s->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog of this process with `caption` that `has` tells from the others.
HWND FindBox(const wchar_t* caption, const std::function<bool(HWND)>& has) {
    BoxSearch search{caption, &has, nullptr};
    ::EnumWindows(&FindBoxStep, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class ClockWindowTest : public ::testing::Test {
protected:
    void Open() {
        ASSERT_TRUE(ui::dll::InitCommonControls());
        WindowOptions options;
        options.endsProgram = false;
        options.journalFolder = journals_.Path();
        window_ = std::make_unique<BatchWindow>(std::move(options));
        ASSERT_TRUE(window_->Create(::GetModuleHandleW(nullptr)));
        list_ = window_->Control(kFileList);
    }
    void TearDown() override { window_.reset(); }

    // REC001.. with their last writes an hour apart from each start given.
    void Lay(const std::vector<std::pair<int, Ticks>>& starts, int count) {
        for (int i = 1; i <= count; ++i) {
            std::size_t k = 0;
            while (k + 1 < starts.size() && starts[k + 1].first <= i)
                ++k;
            wchar_t name[16];
            std::swprintf(name, 16, L"REC%03d.WAV", i);
            const Ticks end = starts[k].second + (i - starts[k].first) * kHour;
            ASSERT_TRUE(test_support::WriteTimes(files_.File(name, "x"), {end, end, end}));
        }
    }
    void List() {
        window_->AddPaths({files_.Path()}, false);
        Settle();
    }
    // The lengths and the check read on the reader's worker, and the messages they posted taken.
    void Settle() {
        ASSERT_TRUE(PumpUntil([&] { return !window_->LengthsPending(); }));
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    HWND Line() const { return window_->Control(kClockLine); }
    std::wstring LineText() const { return win::ControlView(Line()).Text(); }
    bool LineShown() const { return ::IsWindowVisible(Line()) != FALSE; }
    RECT Place(int id) const {
        RECT r{};
        ::GetWindowRect(window_->Control(id), &r);
        return r;
    }
    std::wstring Cell(int row, int column) const {
        wchar_t text[512] = {};
        ListView_GetItemText(list_, row, column, text, 512);
        return text;
    }
    // The background the window gives a cell, asked as the list asks it.
    COLORREF Background(int row, int column) {
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.hdr = {list_, static_cast<UINT_PTR>(kFileList), static_cast<UINT>(NM_CUSTOMDRAW)};
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
        draw.iSubItem = column;
        ::SendMessageW(window_->Handle(), WM_NOTIFY, kFileList, reinterpret_cast<LPARAM>(&draw));
        return draw.clrTextBk;
    }
    bool Selected(int row) const { return ListView_GetItemState(list_, row, LVIS_SELECTED) != 0; }

    test_support::ThrowawayFolder files_{L"clock-window"}, journals_{L"clock-journals"};
    std::unique_ptr<BatchWindow> window_;
    HWND list_ = nullptr;
};

TEST_F(ClockWindowTest, AResetIsShownAboveTheListWithItsStretchesAndTheRecordersTimeProposed) {
    // The files' folder taken for a recorder plugged in: the recorder's time can be read off it.
    const std::wstring drives = journals_.File(L"drives.txt", test_support::Utf8(files_.Path()) + "\r\n");
    test_support::ScopedVariable removable(L"TOLLEX_RETIMER_TEST_REMOVABLE", drives.c_str());
    Open();
    const RECT listBefore = Place(kFileList);
    EXPECT_FALSE(LineShown());
    Lay({{1, LocalTicks(2026, 1, 2, 9, 0, 0)}, {5, LocalTicks(2000, 1, 1, 0, 0, 0)}}, 12);
    List();
    ASSERT_TRUE(PumpUntil([&] { return LineShown(); }));
    EXPECT_EQ(LineText(), L"录音笔的时钟可能不对：REC005 起的 8 个录音比前一个录音早了 26 年，时钟可能被重置过"
                          L"。已选“按录音笔当前显示的时间”，请填上录音笔此刻显示的时间"
                          L"。只修正 REC005 起的 8 个录音，其余录音的时间不变");
    // The list moved down under the line, its bottom where it was.
    const RECT line = Place(kClockLine), list = Place(kFileList);
    EXPECT_LE(line.bottom, list.top);
    EXPECT_GT(list.top, listBefore.top);
    EXPECT_EQ(list.bottom, listBefore.bottom);
    // The stretches, the reset one banded.
    EXPECT_EQ(Cell(0, kStretch), L"1");
    EXPECT_EQ(Cell(4, kStretch), L"2");
    EXPECT_EQ(Cell(11, kStretch), L"2");
    EXPECT_EQ(Background(3, kStretch), ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Background(4, kStretch), ui::BandBackground(ui::Band::kWrongNext));
    EXPECT_EQ(Background(11, kStretch), ui::BandBackground(ui::Band::kWrongNext));
    // Proposed, not done: the recorder's time chosen, its picker focused, the files as they were.
    EXPECT_TRUE(win::ButtonView(window_->Control(kRecorderRadio)).Checked());
    EXPECT_EQ(::GetFocus(), window_->Control(kRecorderPicker));
    EXPECT_EQ(test_support::ReadTimes(files_.Path() + L"\\REC005.WAV")->lastWrite, LocalTicks(2000, 1, 1, 0, 0, 0));
    // Once for the finding: another way chosen stays chosen as the check runs again.
    ::SendMessageW(window_->Control(kShiftRadio), BM_CLICK, 0, 0);
    ListView_SetItemState(list_, 0, LVIS_SELECTED, LVIS_SELECTED);
    ::SendMessageW(window_->Control(kRemoveButton), BM_CLICK, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return LineText().find(L"REC005 起的 8 个录音") != std::wstring::npos; }));
    Settle(); // the check of the rows left
    EXPECT_TRUE(win::ButtonView(window_->Control(kShiftRadio)).Checked());

    // The reset recordings gone, the line goes and the list moves back up.
    for (int i = 0; i < 8; ++i)
        ListView_SetItemState(list_, 3 + i, LVIS_SELECTED, LVIS_SELECTED);
    ::SendMessageW(window_->Control(kRemoveButton), BM_CLICK, 0, 0);
    ASSERT_EQ(ListView_GetItemCount(list_), 3);
    ASSERT_TRUE(PumpUntil([&] { return !LineShown(); }));
    EXPECT_EQ(Place(kFileList).top, listBefore.top);
    EXPECT_EQ(Cell(0, kStretch), L"");
}

// The recorder's time proposed and given corrects the newest stretch alone: REC001..REC004,
// right, stay unchanged in the preview (the plan "开始修改" writes is made the same way).
TEST_F(ClockWindowTest, TheProposedRecordersTimeCorrectsItsStretchAlone) {
    const std::wstring drives = journals_.File(L"drives.txt", test_support::Utf8(files_.Path()) + "\r\n");
    test_support::ScopedVariable removable(L"TOLLEX_RETIMER_TEST_REMOVABLE", drives.c_str());
    Open();
    Lay({{1, LocalTicks(2026, 1, 2, 9, 0, 0)}, {5, LocalTicks(2000, 1, 1, 0, 0, 0)}}, 12);
    List();
    ASSERT_TRUE(PumpUntil([&] { return LineShown(); }));
    ASSERT_TRUE(win::ButtonView(window_->Control(kRecorderRadio)).Checked());
    // The recorder shows 2000-01-01 20:00: its clock is some 26 years behind.
    SYSTEMTIME shows{2000, 1, 0, 1, 20, 0, 0, 0};
    HWND picker = window_->Control(kRecorderPicker);
    ::SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&shows));
    NMDATETIMECHANGE change{};
    change.nmhdr = {picker, static_cast<UINT_PTR>(kRecorderPicker), static_cast<UINT>(DTN_DATETIMECHANGE)};
    change.dwFlags = GDT_VALID;
    change.st = shows;
    ::SendMessageW(window_->Handle(), WM_NOTIFY, kRecorderPicker, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(LineText(), L"录音笔的时钟可能不对：REC005 起的 8 个录音比前一个录音早了 26 年，时钟可能被重置过"
                          L"。已选“按录音笔当前显示的时间”，请填上录音笔此刻显示的时间"
                          L"。只修正 REC005 起的 8 个录音，其余录音的时间不变");
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        if (row < 4)
            EXPECT_EQ(Cell(row, kNewLastWrite), Cell(row, kLastWrite));
        else
            EXPECT_NE(Cell(row, kNewLastWrite).substr(0, 4), L"2000");
    }
}

TEST_F(ClockWindowTest, AWayChosenBeforeTheCheckComesStaysChosen) {
    const std::wstring drives = journals_.File(L"drives.txt", test_support::Utf8(files_.Path()) + "\r\n");
    test_support::ScopedVariable removable(L"TOLLEX_RETIMER_TEST_REMOVABLE", drives.c_str());
    Open();
    Lay({{1, LocalTicks(2026, 1, 2, 9, 0, 0)}, {5, LocalTicks(2000, 1, 1, 0, 0, 0)}}, 12);
    window_->AddPaths({files_.Path()}, false);
    // Typed before the lengths are read, so before the check.
    win::ControlView(window_->Control(kHoursEdit)).SetText(L"1");
    List();
    ASSERT_TRUE(PumpUntil([&] { return LineShown(); }));
    EXPECT_TRUE(win::ButtonView(window_->Control(kShiftRadio)).Checked());
    EXPECT_FALSE(win::ButtonView(window_->Control(kRecorderRadio)).Checked());
    // The hour typed is for the wrong stretch alone.
    EXPECT_EQ(LineText(), L"录音笔的时钟可能不对：REC005 起的 8 个录音比前一个录音早了 26 年，时钟可能被重置过"
                          L"。只修正 REC005 起的 8 个录音，其余录音的时间不变");
}

TEST_F(ClockWindowTest, OffTheRecorderTheNewestResetAsksForAReference) {
    Open();
    Lay({{1, LocalTicks(2026, 1, 2, 9, 0, 0)}, {5, LocalTicks(2000, 1, 1, 0, 0, 0)}}, 12);
    List();
    ASSERT_TRUE(PumpUntil([&] { return LineShown(); }));
    EXPECT_EQ(LineText(), L"录音笔的时钟可能不对：REC005 起的 8 个录音比前一个录音早了 26 年，时钟可能被重置过"
                          L"。请右击 REC005，选“设为参照录音…”");
    EXPECT_TRUE(win::ButtonView(window_->Control(kShiftRadio)).Checked());
    EXPECT_TRUE(Selected(4));
    EXPECT_EQ(::GetFocus(), list_);
}

TEST_F(ClockWindowTest, NothingFoundShowsNoLine) {
    Open();
    Lay({{1, LocalTicks(2025, 6, 1, 9, 0, 0)}}, 4);
    // A file beside them that is no recording, of the factory date: not the recorder's clock.
    ASSERT_TRUE(test_support::WriteTimes(
        files_.File(L"说明.txt", "x"),
        {LocalTicks(2000, 1, 1, 8, 0, 0), LocalTicks(2000, 1, 1, 8, 0, 0), LocalTicks(2000, 1, 1, 8, 0, 0)}));
    List();
    EXPECT_FALSE(LineShown());
    EXPECT_EQ(LineText(), L"");
    EXPECT_EQ(Cell(0, kStretch), L"");
    EXPECT_FALSE(win::ButtonView(window_->Control(kRecorderRadio)).Checked());
}

TEST_F(ClockWindowTest, AnOlderResetAsksForAReferenceThatMustKeepItBetweenItsNeighbours) {
    Open();
    // Right, reset at REC005, put right at REC009.
    Lay({{1, LocalTicks(2026, 1, 1, 9, 0, 0)},
         {5, LocalTicks(2000, 1, 1, 0, 0, 0)},
         {9, LocalTicks(2026, 1, 2, 9, 0, 0)}},
        10);
    List();
    ASSERT_TRUE(PumpUntil([&] { return LineShown(); }));
    EXPECT_NE(LineText().find(L"。请右击 REC005，选“设为参照录音…”"), std::wstring::npos);
    EXPECT_FALSE(win::ButtonView(window_->Control(kRecorderRadio)).Checked());
    EXPECT_TRUE(Selected(4));
    EXPECT_FALSE(Selected(3));
    EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), 4);

    // The row menu's dialog, answered from another thread while this one runs its loop: a day
    // too late is refused with the range in words and the dialog stays; then a time inside is taken.
    std::wstring refused;
    bool answered = false;
    std::atomic<bool> over{false};
    std::thread answering([&] {
        struct Over {
            std::atomic<bool>& flag;
            ~Over() { flag = true; }
        } marks{over};
        const auto isDialog = [](HWND box) { return ::GetDlgItem(box, ui::kReferencePickerId) != nullptr; };
        const auto isMessage = [](HWND box) {
            return ::GetDlgItem(box, 0xFFFF) != nullptr && !::GetDlgItem(box, ui::kReferencePickerId);
        };
        const auto wait = [](const std::function<HWND()>& find) {
            for (int i = 0; i < 750; ++i, ::Sleep(20))
                if (HWND found = find())
                    return found;
            return HWND{};
        };
        const auto give = [&](SYSTEMTIME st) {
            HWND dialog = wait([&] { return FindBox(texts::kReferenceTitle, isDialog); });
            if (!dialog)
                return false;
            ::SendDlgItemMessageW(dialog, ui::kReferencePickerId, DTM_SETSYSTEMTIME, GDT_VALID,
                                  reinterpret_cast<LPARAM>(&st));
            ::PostMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
            return true;
        };
        if (!give(SYSTEMTIME{2026, 1, 0, 2, 15, 0, 0, 0})) // REC005 at 15:00 the next day: REC008 after REC009
            return;
        HWND box = wait([&] { return FindBox(texts::kReferenceTitle, isMessage); });
        if (!box)
            return;
        wchar_t text[512] = {};
        ::GetDlgItemTextW(box, 0xFFFF, text, 512);
        refused = text;
        ::PostMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        if (!wait([&] { return FindBox(texts::kReferenceTitle, isMessage) ? HWND{} : box; }))
            return;
        answered = give(SYSTEMTIME{2026, 1, 0, 1, 15, 0, 0, 0});
    });
    ::SendMessageW(window_->Handle(), WM_COMMAND, ui::kSetReferenceCommand, 0);
    // This thread's messages go on while the other waits (a box it missed must not hang both).
    PumpUntil([&] { return over.load(); }, 40000);
    answering.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(refused, L"这个时间不对：按它修正，REC005 所在的这段录音会落在前后两段之外。这段录音应在 "
                       L"2026年01月01日 12时00分00秒 之后、2026年01月02日 09时00分00秒 之前。");
    ASSERT_TRUE(window_->Table().Rows()[4].reference.has_value());
    EXPECT_EQ(window_->Table().Rows()[4].reference->day, 1);
    EXPECT_TRUE(win::ButtonView(window_->Control(kReferenceRadio)).Checked());
}

} // namespace
} // namespace tollex::retimer::batch_window
