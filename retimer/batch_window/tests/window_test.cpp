// The batch window in process, on real files in a throwaway folder: listing, each way of
// finding the offset, lengths, sorting, apply with its boxes, cancel and undo, the SendTo
// shortcut; and the real retimer.exe started with paths.
#include "retimer/batch_window/batch_window.h"
#include "retimer/ui/reference_menu.h"
#include "retimer/ui/com_ptr.h"
#include "win32/control_views.h"
#include "retimer/ui/model/display.h"
#include "tests/support/drawn_text.h"
#include "retimer/logic/journal.h"
#include "retimer/engine/journal_file.h"
#include "win32/process_start.h"
#include "retimer/ui/reference_dialog.h"
#include "retimer/batch_window/send_to.h"
#include "retimer/logic/stamp.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "retimer/batch_window/tests/retimer_exe.h"
#include "retimer/engine/tests/engine_times.h"
#include "tests/support/file_times.h"
#include "tests/support/throwaway_folder.h"
#include "win32/unique_handle.h"
#include "tests/support/wav_bytes.h"
#include "retimer/ui/window_dlls.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace tollex::retimer::batch_window {
namespace {

using retime::Ticks;
constexpr Ticks kSecond = retime::kSecond;
constexpr Ticks kHour = 3600 * kSecond;
constexpr Ticks kDay = 24 * kHour;

using retimer::testing::TimesOf;
using test_support::LocalTicks;
using test_support::OffsetNow;
using test_support::Wav;

// The window's files: creation and last write at `t`, the last access a day later.
class TempFolder : public test_support::ThrowawayFolder {
public:
    TempFolder() : ThrowawayFolder(L"retimer-window") {}
    std::wstring File(const std::wstring& name, Ticks t, const std::string& bytes = "x") const {
        const std::wstring p = ThrowawayFolder::File(name, bytes);
        EXPECT_TRUE(test_support::WriteTimes(p, {t, t, t + kDay}));
        return p;
    }
};

// Runs this thread's messages until `done` holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 15000) {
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

// Waits on another thread for a visible box or dialog of this process with `caption`, takes
// its text and presses `button`.
class BoxAnswer {
public:
    BoxAnswer(const wchar_t* caption, int button, std::function<void(HWND)> before = nullptr)
        : thread_([this, caption, button, before] {
              const DWORD start = ::GetTickCount();
              while (::GetTickCount() - start < 15000) {
                  HWND box = ::FindWindowW(L"#32770", caption);
                  if (box && ::IsWindowVisible(box)) {
                      wchar_t text[512] = {};
                      ::GetDlgItemTextW(box, 0xFFFF, text, 512);
                      text_ = text;
                      if (before)
                          before(box);
                      ::PostMessageW(::GetDlgItem(box, button), BM_CLICK, 0, 0);
                      seen_ = true;
                      return;
                  }
                  ::Sleep(20);
              }
          }) {}
    ~BoxAnswer() { Wait(); }
    // The box's text, once it was answered ("" when none came).
    std::wstring Wait() {
        if (thread_.joinable())
            thread_.join();
        return text_;
    }
    bool Seen() const { return seen_; }

private:
    std::wstring text_;
    std::atomic<bool> seen_{false};
    std::thread thread_;
};

class WindowTest : public ::testing::Test {
protected:
    void Open(std::function<void(std::size_t)> beforeEachFile = nullptr) {
        // As the program does before its window: the common controls are not linked.
        ASSERT_TRUE(ui::dll::InitCommonControls());
        WindowOptions options;
        options.program = RetimerExe();
        options.endsProgram = false;
        options.journalFolder = journals_.Path();
        options.beforeEachFile = std::move(beforeEachFile);
        window_ = std::make_unique<BatchWindow>(std::move(options));
        ASSERT_TRUE(window_->Create(::GetModuleHandleW(nullptr)));
        list_ = window_->Control(kFileList);
    }
    void TearDown() override { window_.reset(); }

    int Count() const { return ListView_GetItemCount(list_); }
    std::wstring Cell(int row, int column) const {
        wchar_t text[512] = {};
        ListView_GetItemText(list_, row, column, text, 512);
        return text;
    }
    int RowOf(const std::wstring& name) const {
        for (int i = 0; i < Count(); ++i)
            if (Cell(i, kName) == name)
                return i;
        return -1;
    }
    std::wstring Text(int id) const { return win::ControlView(window_->Control(id)).Text(); }
    void Type(int id, const wchar_t* text) { win::ControlView(window_->Control(id)).SetText(text); }
    void Click(int id) { ::SendMessageW(window_->Control(id), BM_CLICK, 0, 0); }
    const Row& RowData(const std::wstring& name) const {
        for (const Row& r : window_->Table().Rows())
            if (std::wstring(NameOf(r.facts.path).begin(), NameOf(r.facts.path).end()) == name)
                return r;
        static const Row none;
        ADD_FAILURE() << "no row";
        return none;
    }
    // Bounded only so that a hang fails: reading 10,000 files on a busy machine takes a while.
    void WaitForLengths() {
        ASSERT_TRUE(PumpUntil([&] { return !window_->LengthsPending(); }, 90000));
        PumpUntil([] { return true; });
    }
    // Starts a run with 开始修正, answers its confirmation; the confirmation's text.
    std::wstring ApplyConfirmed(std::wstring* summary) {
        BoxAnswer confirm(batch_texts::kTitle, IDYES);
        Click(kApplyButton);
        const std::wstring asked = confirm.Wait();
        BoxAnswer done(batch_texts::kTitle, IDOK);
        EXPECT_TRUE(PumpUntil([&] { return done.Seen(); }));
        *summary = done.Wait();
        PumpUntil([] { return true; });
        return asked;
    }

    TempFolder files_, journals_;
    std::unique_ptr<BatchWindow> window_;
    HWND list_ = nullptr;
};

TEST_F(WindowTest, FilesFoldersAndDropsAreListedOnce) {
    const Ticks t = LocalTicks(2009, 6, 19, 8, 5, 5);
    const std::wstring rec = files_.Folder(L"录音");
    files_.File(L"录音\\REC10.WAV", t);
    files_.File(L"录音\\REC9.WAV", t);
    files_.Folder(L"录音\\子文件夹");
    files_.File(L"录音\\子文件夹\\REC1.WAV", t);
    const std::wstring loose = files_.File(L"会议 🎤.wav", t);
    Open();
    EXPECT_EQ(window_->AddPaths({rec}, false), 2u);
    EXPECT_EQ(window_->AddPaths({rec + L"\\REC9.WAV", rec, files_.Path() + L"\\none.wav"}, false), 0u);
    EXPECT_EQ(window_->AddPaths({rec}, true), 1u);
    // A drop as Explorer makes it: DROPFILES and wide paths, the list ending in two zeros.
    std::wstring paths = loose + L'\0' + rec + L"\\rec10.wav" + L'\0' + L'\0';
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + paths.size() * 2);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(drop + 1, paths.data(), paths.size() * 2);
    ::GlobalUnlock(memory);
    ::SendMessageW(window_->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);

    ASSERT_EQ(Count(), 4);
    // The engine's order: by folder, then by name in natural order.
    EXPECT_EQ(Cell(0, kName), L"会议 🎤.wav");
    EXPECT_EQ(Cell(1, kName), L"REC9.WAV");
    EXPECT_EQ(Cell(2, kName), L"REC10.WAV");
    EXPECT_EQ(Cell(3, kName), L"REC1.WAV");
    EXPECT_EQ(Cell(1, kFolder), rec + L"\\");
    // The local disk keeps every second: 05 is shown as it is (FAT would show the even 04).
    EXPECT_EQ(Cell(1, kLastWrite), L"2009年06月19日 08时05分05秒");
    EXPECT_EQ(Cell(1, kLastAccess), L"2009年06月20日 08时05分05秒");
    EXPECT_EQ(Cell(1, kNewLastWrite), Cell(1, kLastWrite));
    EXPECT_EQ(Cell(1, kStatus), L"无需修正");
    EXPECT_EQ(Text(kSummaryLabel), L"共 4 个文件，0 个将修正");

    ListView_SetItemState(list_, 1, LVIS_SELECTED, LVIS_SELECTED);
    Click(kRemoveButton);
    ASSERT_EQ(Count(), 3);
    EXPECT_EQ(RowOf(L"REC9.WAV"), -1);
    // Removed, it can be added again.
    EXPECT_EQ(window_->AddPaths({rec}, false), 1u);
    Click(kClearButton);
    EXPECT_EQ(Count(), 0);
}

TEST_F(WindowTest, EachWayOfFindingTheOffsetUpdatesThePreview) {
    const Ticks a = LocalTicks(2000, 1, 1, 0, 10, 0), b = LocalTicks(2000, 1, 1, 2, 0, 0),
                c = LocalTicks(2000, 1, 3, 9, 0, 0);
    files_.File(L"REC1.WAV", a);
    files_.File(L"REC2.WAV", b);
    files_.File(L"REC3.WAV", c);
    Open();
    window_->AddPaths({files_.Path()}, false);
    ASSERT_EQ(Count(), 3);

    // Shift: every field as typed, then the sign.
    Type(kDaysEdit, L"3285");
    Type(kHoursEdit, L"4");
    Type(kSecondsEdit, L"30");
    const Ticks shift = 3285 * kDay + 4 * kHour + 30 * kSecond;
    EXPECT_EQ(RowData(L"REC1.WAV").newTimes.lastWrite, a + shift);
    EXPECT_EQ(RowData(L"REC1.WAV").newTimes.creation, a + shift);
    EXPECT_EQ(RowData(L"REC1.WAV").newTimes.lastAccess, a + kDay); // not chosen
    EXPECT_EQ(Cell(RowOf(L"REC1.WAV"), kNewLastWrite),
              ui::StampText(a + shift, OffsetNow(), retime::VolumeKind::kExact));
    EXPECT_EQ(Cell(RowOf(L"REC1.WAV"), kStatus), L"将修正");
    EXPECT_EQ(Text(kSummaryLabel), L"共 3 个文件，3 个将修正");
    // The sign's two choices are a group of their own: choosing one leaves the way chosen.
    Click(kEarlierRadio);
    EXPECT_EQ(RowData(L"REC2.WAV").newTimes.lastWrite, b - shift);
    EXPECT_FALSE(win::ButtonView(window_->Control(kLaterRadio)).Checked());
    EXPECT_TRUE(win::ButtonView(window_->Control(kShiftRadio)).Checked());
    Click(kLaterRadio);
    EXPECT_EQ(RowData(L"REC2.WAV").newTimes.lastWrite, b + shift);
    EXPECT_FALSE(win::ButtonView(window_->Control(kEarlierRadio)).Checked());
    Click(kEarlierRadio);
    // Which times: last write off, last access on.
    Click(kLastWriteCheck);
    Click(kLastAccessCheck);
    EXPECT_EQ(RowData(L"REC2.WAV").newTimes.lastWrite, b);
    EXPECT_EQ(RowData(L"REC2.WAV").newTimes.lastAccess, b + kDay - shift);
    Click(kLastWriteCheck);
    Click(kLastAccessCheck);

    // The recorder's clock: offset = the PC's time when it was typed - what it showed.
    Click(kRecorderRadio);
    SYSTEMTIME shows{2000, 1, 0, 5, 12, 0, 0, 0};
    win::DateTimePickerView(window_->Control(kRecorderPicker)).SetTime(shows);
    NMDATETIMECHANGE change{};
    change.nmhdr = {window_->Control(kRecorderPicker), static_cast<UINT_PTR>(kRecorderPicker),
                    static_cast<UINT>(DTN_DATETIMECHANGE)};
    change.st = shows;
    FILETIME before{};
    ::GetSystemTimeAsFileTime(&before);
    ::SendMessageW(window_->Handle(), WM_NOTIFY, kRecorderPicker, reinterpret_cast<LPARAM>(&change));
    const Ticks pcAt =
        static_cast<Ticks>((static_cast<std::uint64_t>(before.dwHighDateTime) << 32) | before.dwLowDateTime) +
        OffsetNow();
    const Ticks expected = pcAt - retime::LocalToUtc({2000, 1, 5, 12, 0, 0}, 0);
    const Ticks got = RowData(L"REC3.WAV").newTimes.lastWrite - c;
    EXPECT_LE(std::llabs(got - expected), 2 * kSecond) << got / kSecond << " " << expected / kSecond;
    EXPECT_EQ(got % kSecond, 0);

    // References: each file takes the nearest at or before it, the first takes the first's.
    const LocalDateTime real2{2026, 3, 1, 10, 0, 0}, real3{2026, 5, 1, 10, 0, 0};
    window_->SetReference(RowOf(L"REC2.WAV"), real2);
    EXPECT_TRUE(win::ButtonView(window_->Control(kReferenceRadio)).Checked());
    const Ticks off2 = retime::LocalToUtc(real2, OffsetNow()) - b;
    EXPECT_EQ(RowData(L"REC1.WAV").newTimes.lastWrite, a + off2);
    EXPECT_EQ(RowData(L"REC3.WAV").newTimes.lastWrite, c + off2);
    // The second one through the row menu and its box.
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
    ListView_SetItemState(list_, RowOf(L"REC3.WAV"), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    BoxAnswer box(texts::kReferenceTitle, IDOK, [](HWND dialog) {
        SYSTEMTIME st{2026, 5, 0, 1, 10, 0, 0, 0};
        ::SendDlgItemMessageW(dialog, ui::kReferencePickerId, DTM_SETSYSTEMTIME, GDT_VALID,
                              reinterpret_cast<LPARAM>(&st));
    });
    ::SendMessageW(window_->Handle(), WM_COMMAND, ui::kSetReferenceCommand, 0);
    box.Wait();
    ASSERT_TRUE(box.Seen());
    EXPECT_EQ(RowData(L"REC3.WAV").newTimes.lastWrite, retime::LocalToUtc(real3, OffsetNow()));
    EXPECT_EQ(RowData(L"REC2.WAV").newTimes.lastWrite, b + off2);
    EXPECT_EQ(Cell(RowOf(L"REC3.WAV"), kStatus), L"参照录音，真正结束于 2026年05月01日 10时00分00秒；将修正");
    window_->ClearReference(RowOf(L"REC3.WAV"));
    EXPECT_EQ(RowData(L"REC3.WAV").newTimes.lastWrite, c + off2);
}

TEST_F(WindowTest, StartFromLengthUsesEachRecordingsOwnLength) {
    const Ticks t = LocalTicks(2001, 2, 3, 4, 5, 6);
    files_.File(L"A.WAV", t, Wav(2000));
    files_.File(L"B.WAV", t, Wav(125000));
    files_.File(L"notes.txt", t, "not a recording");
    Open();
    window_->AddPaths({files_.Path()}, false);
    WaitForLengths();
    EXPECT_EQ(Cell(RowOf(L"A.WAV"), kLength), L"0:02");
    EXPECT_EQ(Cell(RowOf(L"B.WAV"), kLength), L"2:05");
    EXPECT_EQ(Cell(RowOf(L"notes.txt"), kLength), texts::kLengthUnknown);
    Type(kHoursEdit, L"1");
    Click(kStartFromLengthCheck);
    EXPECT_EQ(RowData(L"A.WAV").newTimes.creation, t + kHour - 2 * kSecond);
    EXPECT_EQ(RowData(L"B.WAV").newTimes.creation, t + kHour - 125 * kSecond);
    EXPECT_EQ(RowData(L"notes.txt").newTimes.creation, RowData(L"notes.txt").facts.times.creation); // left alone
    EXPECT_EQ(Cell(RowOf(L"notes.txt"), kStatus),
              L"将修正（读不出录音长度，创建时间没有按长度推算：不是本程序能读的录音（认不出它的格式））");
}

TEST_F(WindowTest, ColumnClicksSortBothWays) {
    const Ticks t = LocalTicks(2005, 5, 5, 5, 5, 6);
    files_.File(L"REC10.WAV", t, Wav(1000));
    files_.File(L"REC9.WAV", t + kHour, Wav(30000));
    files_.File(L"REC100.WAV", t - kHour, Wav(4000));
    Open();
    window_->AddPaths({files_.Path()}, false);
    WaitForLengths();
    auto click = [&](int column) {
        NMLISTVIEW n{};
        n.hdr = {list_, static_cast<UINT_PTR>(kFileList), static_cast<UINT>(LVN_COLUMNCLICK)};
        n.iItem = -1;
        n.iSubItem = column;
        ::SendMessageW(window_->Handle(), WM_NOTIFY, kFileList, reinterpret_cast<LPARAM>(&n));
    };
    auto names = [&] { return Cell(0, kName) + L" " + Cell(1, kName) + L" " + Cell(2, kName); };
    struct Case {
        int column;
        const wchar_t* order;
    } cases[] = {
        {kName, L"REC9.WAV REC10.WAV REC100.WAV"},      {kName, L"REC100.WAV REC10.WAV REC9.WAV"},
        {kLength, L"REC10.WAV REC100.WAV REC9.WAV"},    {kLength, L"REC9.WAV REC100.WAV REC10.WAV"},
        {kLastWrite, L"REC100.WAV REC10.WAV REC9.WAV"},
    };
    for (const Case& c : cases) {
        click(c.column);
        EXPECT_EQ(names(), c.order) << c.column;
    }
    // The order holds as the preview changes.
    Type(kHoursEdit, L"2");
    EXPECT_EQ(names(), L"REC100.WAV REC10.WAV REC9.WAV");
    click(kNewLastWrite);
    EXPECT_EQ(names(), L"REC100.WAV REC10.WAV REC9.WAV");
}

// Ten thousand rows: listed and previewed, their lengths read on the worker.
TEST_F(WindowTest, TenThousandFilesAreListedAndPreviewed) {
    // Empty files, made as cheaply as Wine allows; their lengths cannot be read.
    for (int i = 0; i < 10000; ++i) {
        const std::wstring path = files_.Path() + L"\\REC" + std::to_wstring(i) + L".WAV";
        win::UniqueFile f(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        ASSERT_TRUE(f);
    }
    Open();
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(window_->AddPaths({files_.Path()}, false), 10000u);
    const DWORD listed = ::GetTickCount();
    ASSERT_EQ(Count(), 10000);
    EXPECT_EQ(Cell(9999, kName), L"REC9999.WAV");
    // Listing did not wait for the lengths: they come in through the window's messages.
    EXPECT_TRUE(window_->LengthsPending());
    EXPECT_EQ(Cell(9999, kLength), batch_texts::kLengthReading);
    Type(kHoursEdit, L"1");
    const DWORD previewed = ::GetTickCount();
    EXPECT_EQ(Text(kSummaryLabel), L"共 10000 个文件，10000 个将修正");
    WaitForLengths();
    EXPECT_EQ(Cell(9999, kLength), texts::kLengthUnknown);
    std::printf("listed in %lu ms, previewed in %lu ms, lengths in %lu ms\n", listed - start, previewed - listed,
                ::GetTickCount() - previewed);
}

TEST_F(WindowTest, ApplyAsksThenSaysWhatItDid) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    const std::wstring a = files_.File(L"A.WAV", t), b = files_.File(L"B.WAV", t), held = files_.File(L"C.WAV", t);
    Open();
    window_->AddPaths({files_.Path()}, false);
    Type(kHoursEdit, L"1");

    BoxAnswer no(batch_texts::kTitle, IDNO);
    Click(kApplyButton);
    EXPECT_EQ(no.Wait(), L"确定修正这 3 个文件的时间吗？");
    EXPECT_EQ(TimesOf(a).lastWrite, t);

    win::UniqueFile holder(::CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    std::wstring summary;
    EXPECT_EQ(ApplyConfirmed(&summary), L"确定修正这 3 个文件的时间吗？");
    EXPECT_EQ(summary, L"已修正 2 个文件。\n1 个文件未能修正，原因见列表。");
    holder.reset();
    EXPECT_EQ(TimesOf(a).lastWrite, t + kHour);
    EXPECT_EQ(TimesOf(b).lastWrite, t + kHour);
    EXPECT_EQ(TimesOf(held).lastWrite, t);
    EXPECT_EQ(Cell(RowOf(L"A.WAV"), kStatus), L"已修正");
    // The list shows the times before and what was written.
    EXPECT_EQ(Cell(RowOf(L"A.WAV"), kLastWrite), ui::StampText(t, OffsetNow(), retime::VolumeKind::kExact));
    EXPECT_EQ(Cell(RowOf(L"A.WAV"), kNewLastWrite), ui::StampText(t + kHour, OffsetNow(), retime::VolumeKind::kExact));
    EXPECT_EQ(Cell(RowOf(L"C.WAV"), kNewLastWrite), ui::StampText(t, OffsetNow(), retime::VolumeKind::kExact));
    EXPECT_EQ(Cell(RowOf(L"C.WAV"), kStatus), L"未能修正：文件正被其他程序使用");
    // A file failed, so the correction is not made yet: the offset stays, and pressing again
    // does the file that failed and leaves the done ones as they are.
    EXPECT_EQ(Text(kHoursEdit), L"1");
    EXPECT_EQ(ApplyConfirmed(&summary), L"确定修正这 1 个文件的时间吗？");
    EXPECT_EQ(summary, L"已修正 1 个文件。");
    for (const std::wstring& path : {a, b, held})
        EXPECT_EQ(TimesOf(path).lastWrite, t + kHour);
    // Done, the offset goes back to none: pressing again does not shift twice.
    EXPECT_EQ(Text(kHoursEdit), L"0");
    BoxAnswer nothing(batch_texts::kTitle, IDOK);
    Click(kApplyButton);
    EXPECT_EQ(nothing.Wait(), batch_texts::kNothingToDo);
    EXPECT_EQ(TimesOf(a).lastWrite, t + kHour);
    EXPECT_EQ(Cell(RowOf(L"A.WAV"), kLastWrite), ui::StampText(t + kHour, OffsetNow(), retime::VolumeKind::kExact));
}

TEST_F(WindowTest, CancelInTheMiddleLeavesJournalAndUndoRight) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    std::vector<std::wstring> paths;
    for (int i = 1; i <= 6; ++i)
        paths.push_back(files_.File(L"REC" + std::to_wstring(i) + L".WAV", t + i * kHour));
    HWND cancel = nullptr;
    // Before the third file is written the user presses 取消; the worker goes on only once
    // the window has taken it.
    Open([&](std::size_t done) {
        if (done != 2)
            return;
        ::PostMessageW(cancel, BM_CLICK, 0, 0);
        const DWORD start = ::GetTickCount();
        while (::IsWindowEnabled(cancel) && ::GetTickCount() - start < 10000)
            ::Sleep(10);
    });
    cancel = window_->Control(kCancelButton);
    window_->AddPaths({files_.Path()}, false);
    Type(kDaysEdit, L"9000");
    std::wstring summary;
    ApplyConfirmed(&summary);
    EXPECT_EQ(summary, L"已修正 3 个文件。\n已取消，3 个文件没有改动。");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TimesOf(paths[i]).lastWrite, t + (i + 1) * kHour + (i < 3 ? 9000 * kDay : 0)) << i;
    EXPECT_EQ(Cell(RowOf(L"REC5.WAV"), kStatus), L"已取消，未改动");

    const auto bytes = ReadWholeFile(window_->LastJournal(), 1 << 20);
    ASSERT_TRUE(bytes);
    const retime::JournalContents journal = retime::ReadJournal(*bytes);
    EXPECT_TRUE(journal.valid);
    EXPECT_EQ(journal.entries.size(), 6u); // every file, before the first was touched
    EXPECT_EQ(journal.outcomes.size(), 3u);
    EXPECT_FALSE(journal.complete);

    // Undo of that run (the newest in the list) puts back the three it changed.
    EXPECT_EQ(win::ComboView(window_->Control(kRunsCombo)).Selection(), 0);
    BoxAnswer confirm(batch_texts::kTitle, IDYES);
    Click(kUndoButton);
    EXPECT_EQ(confirm.Wait(), L"确定修正这 3 个文件的时间吗？");
    BoxAnswer done(batch_texts::kTitle, IDOK);
    ASSERT_TRUE(PumpUntil([&] { return done.Seen(); }));
    EXPECT_EQ(done.Wait(), L"已修正 3 个文件。");
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(TimesOf(paths[i]).lastWrite, t + (i + 1) * kHour) << i;
    EXPECT_EQ(Count(), 6);
    EXPECT_EQ(Cell(RowOf(L"REC5.WAV"), kStatus), batch_texts::kAlreadyOld);
    // The undo is a run of its own, first in the list.
    const win::ComboView runs(window_->Control(kRunsCombo));
    EXPECT_NE(runs.ItemText(0).find(batch_texts::kRunUndo), std::wstring::npos);
    EXPECT_EQ(runs.Count(), 2);
}

// Cells and fields are drawn in the text colour, as enabled ones are; a time that changes and a
// file's outcome stand out by their background alone.
TEST_F(WindowTest, CellsAndFieldsAreDrawnInTheTextColour) {
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    files_.File(L"REC001.WAV", t);
    files_.File(L"REC002.WAV", t);
    Open();
    window_->AddPaths({files_.Path()}, false);
    Type(kDaysEdit, L"9848");
    PumpUntil([] { return true; });
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_EQ(test_support::DarkestPixel(window_->Control(kDaysEdit)), text);
    RECT row{};
    ASSERT_TRUE(ListView_GetItemRect(list_, 0, &row, LVIR_BOUNDS));
    EXPECT_EQ(test_support::DarkestPixel(list_, &row), text);

    // The list's answers for an unchanged cell and a changed one.
    const auto draw = [&](int column) {
        NMLVCUSTOMDRAW cd{};
        cd.nmcd.hdr = {list_, static_cast<UINT_PTR>(kFileList), static_cast<UINT>(NM_CUSTOMDRAW)};
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        cd.nmcd.dwItemSpec = 0;
        cd.iSubItem = column;
        ::SendMessageW(window_->Handle(), WM_NOTIFY, kFileList, reinterpret_cast<LPARAM>(&cd));
        return cd;
    };
    EXPECT_EQ(draw(kLastWrite).clrText, text);
    EXPECT_EQ(draw(kLastWrite).clrTextBk, ::GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(draw(kNewLastWrite).clrText, text);
    EXPECT_NE(draw(kNewLastWrite).clrTextBk, ::GetSysColor(COLOR_WINDOW));
}

// "从录音笔导入…" starts this program again with --import alone, which opens the import window.
TEST_F(WindowTest, TheImportButtonStartsTheImportWindow) {
    struct Starts : win::ProcessStartSeam {
        DWORD Start(const win::ProcessStart& start) override {
            starts.push_back(start);
            return 0;
        }
        std::vector<win::ProcessStart> starts;
    } starts;
    win::SetProcessStartSeam(&starts);
    Open();
    EXPECT_EQ(Text(kImportButton), L"从录音笔导入…");
    Click(kImportButton);
    win::SetProcessStartSeam(nullptr);
    ASSERT_EQ(starts.starts.size(), 1u);
    EXPECT_EQ(starts.starts[0].program, RetimerExe());
    EXPECT_EQ(starts.starts[0].commandLine, L"\"" + RetimerExe() + L"\" --import");
}

TEST(SendTo, OurShortcutIsMadeAndRemovedAndNothingElse) {
    ui::ComApartment com;
    const auto path = SendToShortcutPath();
    ASSERT_TRUE(path);
    const std::wstring folder = path->substr(0, path->find_last_of(L'\\'));
    const std::wstring other = folder + L"\\other.txt";
    { win::UniqueFile f(::CreateFileW(other.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)); }
    RemoveSendToShortcut();
    EXPECT_FALSE(HasSendToShortcut());
    ASSERT_TRUE(MakeSendToShortcut(L"C:\\Tollex\\retimer.exe"));
    EXPECT_TRUE(HasSendToShortcut());
    EXPECT_TRUE(RemoveSendToShortcut());
    EXPECT_FALSE(HasSendToShortcut());
    EXPECT_EQ(::GetFileAttributesW(path->c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW(other.c_str()), INVALID_FILE_ATTRIBUTES);

    // A shortcut of that name to another program is not ours: not removed, not replaced.
    {
        ui::ComPtr<IShellLinkW> link;
        ASSERT_TRUE(SUCCEEDED(ui::dll::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                                        link.put_void())));
        link->SetPath(L"C:\\windows\\notepad.exe");
        ui::ComPtr<IPersistFile> file;
        ASSERT_TRUE(SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put_void())));
        ASSERT_TRUE(SUCCEEDED(file->Save(path->c_str(), TRUE)));
    }
    EXPECT_FALSE(HasSendToShortcut());
    EXPECT_FALSE(MakeSendToShortcut(L"C:\\Tollex\\retimer.exe"));
    RemoveSendToShortcut();
    EXPECT_NE(::GetFileAttributesW(path->c_str()), INVALID_FILE_ATTRIBUTES);
    ::DeleteFileW(path->c_str());
    ::DeleteFileW(other.c_str());
}

TEST_F(WindowTest, SendToButtonSaysWhatItWillDo) {
    ui::ComApartment com;
    RemoveSendToShortcut();
    Open();
    EXPECT_EQ(Text(kSendToButton), batch_texts::kSendToAdd);
    Click(kSendToButton);
    EXPECT_TRUE(HasSendToShortcut());
    EXPECT_EQ(Text(kSendToButton), batch_texts::kSendToRemove);
    Click(kSendToButton);
    EXPECT_FALSE(HasSendToShortcut());
    EXPECT_EQ(Text(kSendToButton), batch_texts::kSendToAdd);
}

// The real program, started as Explorer's "发送到" starts it: with paths and nothing else.
TEST(Program, StartedWithPathsOpensTheWindowWithThemListed) {
    TempFolder files, journals;
    const Ticks t = LocalTicks(2000, 1, 1, 0, 0, 0);
    const std::wstring folder = files.Folder(L"录音");
    files.File(L"录音\\REC1.WAV", t);
    files.File(L"录音\\REC2.WAV", t);
    const std::wstring one = files.File(L"单个.wav", t);
    struct Case {
        std::wstring arguments;
        int rows;
    } cases[] = {
        {L"\"" + folder + L"\" \"" + one + L"\" \"" + folder + L"\\REC1.WAV\"", 3},
        {L"", 0},
    };
    for (const Case& c : cases) {
        std::wstring line = L"\"" + RetimerExe() + L"\" --journal-dir=\"" + journals.Path() + L"\" " + c.arguments;
        if (c.arguments.empty())
            line = L"\"" + RetimerExe() + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi{};
        ASSERT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
        win::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
        HWND window = nullptr;
        auto found = [&] {
            window = nullptr;
            for (HWND w = ::FindWindowW(L"TollexRetimerBatch", batch_texts::kTitle); w && !window;
                 w = ::FindWindowExW(nullptr, w, L"TollexRetimerBatch", batch_texts::kTitle)) {
                DWORD pid = 0;
                ::GetWindowThreadProcessId(w, &pid);
                if (pid == pi.dwProcessId && ::IsWindowVisible(w))
                    window = w;
            }
            return window != nullptr;
        };
        ASSERT_TRUE(PumpUntil(found));
        HWND list = ::GetDlgItem(window, kFileList);
        EXPECT_TRUE(PumpUntil([&] { return ListView_GetItemCount(list) == c.rows; })) << ListView_GetItemCount(list);
        auto summary = [&] {
            wchar_t text[128] = {};
            ::SendMessageW(::GetDlgItem(window, kSummaryLabel), WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
            return std::wstring(text);
        };
        EXPECT_TRUE(PumpUntil([&] { return summary() == batch_texts::Summary(c.rows, 0); })) << summary().size();
        // The keyboard: the focus starts on the first button and Tab goes on to the next.
        auto focus = [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            ::GetGUIThreadInfo(::GetWindowThreadProcessId(window, nullptr), &info);
            return info.hwndFocus;
        };
        EXPECT_TRUE(PumpUntil([&] { return focus() == ::GetDlgItem(window, kAddFilesButton); }));
        ::PostMessageW(focus(), WM_KEYDOWN, VK_TAB, 0x000F0001);
        ::PostMessageW(focus(), WM_KEYUP, VK_TAB, 0xC00F0001);
        EXPECT_TRUE(PumpUntil([&] { return focus() == ::GetDlgItem(window, kAddFolderButton); }));
        // Typing an offset updates the preview there too.
        ::SendMessageW(::GetDlgItem(window, kHoursEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"5"));
        EXPECT_EQ(summary(), batch_texts::Summary(c.rows, c.rows));
        ::PostMessageW(window, WM_CLOSE, 0, 0);
        ASSERT_EQ(::WaitForSingleObject(process.get(), 15000), WAIT_OBJECT_0);
        DWORD code = 99;
        ::GetExitCodeProcess(process.get(), &code);
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(TimesOf(one).lastWrite, t);
    }
}

} // namespace
} // namespace tollex::retimer::batch_window

namespace tollex::retimer::batch_window {
namespace {

// A file in the journal folder larger than any journal is listed by its first line; its undo
// says in a box that it is too large, its bytes never read (700 MiB could not be held: the
// program ended).
TEST_F(WindowTest, UndoOfAJournalLargerThanAnyJournalIsRefusedUnread) {
    const std::wstring path = journals_.Path() + L"\\retimer-20260101-000000-000-00.journal";
    {
        const std::string header =
            retime::JournalHeaderLine({retime::RunKind::kApply, LocalTicks(2026, 1, 1, 0, 0, 0), 0, u""});
        win::UniqueFile file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
        DWORD written = 0;
        LARGE_INTEGER end{};
        end.QuadPart = 700LL << 20; // sparse: made at once
        ASSERT_TRUE(file &&
                    ::WriteFile(file.get(), header.data(), static_cast<DWORD>(header.size()), &written, nullptr) &&
                    ::SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.get()));
    }
    Open();
    const win::ComboView runs(window_->Control(kRunsCombo));
    ASSERT_EQ(runs.Count(), 1);
    ASSERT_EQ(runs.Selection(), 0);
    BoxAnswer box(batch_texts::kTitle, IDOK);
    Click(kUndoButton);
    EXPECT_EQ(box.Wait(), batch_texts::kJournalTooLarge);
    EXPECT_TRUE(::DeleteFileW(path.c_str()));
}

} // namespace
} // namespace tollex::retimer::batch_window
