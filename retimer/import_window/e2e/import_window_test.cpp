// The import window of the real retimer.exe, started with --import from a suite folder of the
// test's own and driven from this process as a user drives it: the recorders' drives (folders
// named removable through TOLLEX_RETIMER_TEST_REMOVABLE) arriving and leaving, the folder and
// the naming, a shift, the preview read from outside, the import with its question, summary
// and the clock setter's offer, a reference set through the row menu and its dialog, cancel in
// the middle with removal from the recorder. Every copy is compared with its recording from
// outside.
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

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <dbt.h>

#include <string>
#include <vector>

namespace tollex::import_window_test {
namespace {

using namespace tollex::driver;
using namespace tollex::test_support;
using namespace tollex::retimer::import_window;
using import_window_e2e::Text;
namespace import_texts = retimer::import_texts;

// A recording with its own bytes, last written at a local time.
void Record(const std::wstring& path, const std::string& bytes, std::int64_t lastWrite) {
    ASSERT_TRUE(MakeFile(path, bytes));
    ASSERT_TRUE(WriteTimes(path, {lastWrite, lastWrite, lastWrite}));
}

class ImportWindowTest : public import_window_e2e::ImportWindowFixture {
protected:
    ImportWindowTest() : ImportWindowFixture(L"import", L"导入") {}
    // Starts retimer.exe --import with the removable drives `roots`, and waits for its window
    // and, unless told not to, for its drive list.
    void Start(const std::vector<std::wstring>& roots, bool waitForDrives = true) {
        Launch(roots);
        if (HasFatalFailure())
            return;
        if (waitForDrives) {
            ASSERT_TRUE(Counted());
        }
    }
    // Clicks a check box or radio button and waits until the window has taken it (the click is
    // posted, and a message sent meanwhile may be answered first) and planned it.
    bool Choose(int id) {
        const LRESULT before = SendMessageW(Control(id), BM_GETCHECK, 0, 0);
        return Click(Control(id)) &&
               WaitFor([&] { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) != before; }, 10000) && Planned();
    }
    // The drives arrive or leave: the seam's file says which there are now, and the window is
    // told as the system tells it, with a volume's broadcast.
    void DrivesChange(const std::vector<std::wstring>& roots, WPARAM event) {
        ASSERT_TRUE(WriteDrives(roots));
        DEV_BROADCAST_VOLUME volume{};
        volume.dbcv_size = sizeof volume;
        volume.dbcv_devicetype = DBT_DEVTYP_VOLUME;
        volume.dbcv_unitmask = 1u << ('Q' - 'A');
        DWORD_PTR result = 0;
        ASSERT_TRUE(SendMessageTimeoutW(window_, WM_DEVICECHANGE, event, reinterpret_cast<LPARAM>(&volume),
                                        SMTO_ABORTIFHUNG, 10000, &result));
        ASSERT_TRUE(Counted());
    }
    int Rows() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }
    bool WaitForRows(int rows) {
        return WaitFor([&] { return Rows() == rows && Planned(); }, 10000);
    }
    void SetField(int id, const std::wstring& text) {
        SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        ASSERT_TRUE(Planned());
    }
};

TEST_F(ImportWindowTest, ChoosesTheDrivePreviewsImportsAndOffersTheClock) {
    const std::wstring a = root_ / L"recorder A", b = root_ / L"recorder B";
    ASSERT_TRUE(MakeFolder(a) && MakeFolder(a + L"\\RECORD") && MakeFolder(b));
    const std::int64_t t = LocalTicks(2000, 1, 1, 8, 0, 0);
    Record(a + L"\\RECORD\\REC001.WAV", "first recording", t);
    Record(a + L"\\RECORD\\REC002.WAV", "second recording", t + kHour);
    Record(b + L"\\REC009.MP3", "another recorder", t);
    ASSERT_TRUE(MakeFile(a + L"\\说明.txt", "not a recording"));
    Start({a + L"\\"});

    // One drive with its two recordings; then the second recorder arrives and can be chosen,
    // and leaves again.
    EXPECT_EQ(SendMessageW(Control(kDriveCombo), CB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(Text(Control(kDriveCombo)), a + L"\\  （2 个录音）");
    ASSERT_TRUE(WaitForRows(2));
    DrivesChange({a + L"\\", b + L"\\"}, DBT_DEVICEARRIVAL);
    EXPECT_EQ(SendMessageW(Control(kDriveCombo), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(Control(kDriveCombo)), a + L"\\  （2 个录音）"); // the one chosen stays chosen
    SetFocus(Control(kDriveCombo));
    PressKey(Control(kDriveCombo), VK_DOWN);
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(ListColumn(list_, kName), std::vector<std::wstring>{L"REC009.MP3"});
    DrivesChange({a + L"\\"}, DBT_DEVICEREMOVECOMPLETE);
    EXPECT_EQ(SendMessageW(Control(kDriveCombo), CB_GETCOUNT, 0, 0), 1);
    ASSERT_TRUE(WaitForRows(2));

    // Where and under what names, with the recorder's clock an hour slow.
    SetField(kFolderEdit, dest_);
    ASSERT_TRUE(Choose(kDatedNameRadio));
    ASSERT_TRUE(Choose(kShiftRadio));
    SetField(kHoursEdit, L"1");
    ASSERT_TRUE(Planned());
    const std::vector<std::wstring> expected = {L"2000-01-01\\2000-01-01 09.00.00 REC001.WAV",
                                                L"2000-01-01\\2000-01-01 10.00.00 REC002.WAV"};
    EXPECT_EQ(ListColumn(list_, kDestination), expected);
    EXPECT_EQ(ListColumn(list_, kStatus), (std::vector<std::wstring>{L"将导入", L"将导入"}));
    EXPECT_EQ(Text(Control(kExampleLabel)), L"例如：" + expected[0]);
    EXPECT_EQ(ListColumn(list_, kNewLastWrite)[0], L"2000年01月01日 09时00分00秒");
    EXPECT_FALSE(Exists(dest_)); // made only when the import starts

    // The question, the summary, the offer to set the clock: no tickora.exe beside the program.
    HWND question = ClickForBox(kImportButton);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(WideMessageBoxText(question), L"确定导入这 2 个录音（31 字节）吗？");
    HWND summary = AnswerForNext(question, IDYES);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(WideMessageBoxText(summary), L"已导入 2 个录音。");
    HWND offer = AnswerForNext(summary, IDOK);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(WideMessageBoxText(offer), import_texts::kSetClock);
    HWND missing = AnswerForNext(offer, IDYES);
    ASSERT_NE(missing, nullptr);
    EXPECT_NE(WideMessageBoxText(missing).find(suite_ + L"\\tickora.exe"), std::wstring::npos)
        << Utf8(WideMessageBoxText(missing));
    EXPECT_TRUE(ReadMessageBox(missing).hasIcon);
    EXPECT_TRUE(Answer(missing, IDOK));
    EXPECT_TRUE(program_.Running());

    // Each copy holds its recording's bytes and the corrected times; the recordings stay.
    for (int i = 0; i < 2; ++i) {
        const std::wstring copy = dest_ + L"\\" + expected[static_cast<std::size_t>(i)];
        const std::wstring recording = a + (i == 0 ? L"\\RECORD\\REC001.WAV" : L"\\RECORD\\REC002.WAV");
        EXPECT_EQ(ReadShared(copy), ReadShared(recording)) << Utf8(copy);
        const auto times = ReadTimes(copy);
        ASSERT_TRUE(times);
        EXPECT_EQ(times->lastWrite, t + (i + 1) * kHour);
    }
    EXPECT_EQ(ListColumn(list_, kStatus), (std::vector<std::wstring>{L"已导入", L"已导入"}));
    // Remembered for the next time.
    wchar_t remembered[MAX_PATH] = {};
    DWORD bytes = sizeof remembered;
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Tollex", L"ImportFolder", RRF_RT_REG_SZ, nullptr, remembered,
                           &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(remembered), dest_);
    // Planned again, both are there already.
    ASSERT_TRUE(Choose(kKeepNameRadio));
    ASSERT_TRUE(Choose(kDatedNameRadio));
    ASSERT_TRUE(Planned());
    EXPECT_EQ(ListColumn(list_, kStatus), (std::vector<std::wstring>{L"已导入过", L"已导入过"}));
    HWND nothing = ClickForBox(kImportButton);
    ASSERT_NE(nothing, nullptr);
    EXPECT_EQ(WideMessageBoxText(nothing), import_texts::kNothingToImport);
    EXPECT_TRUE(Answer(nothing, IDOK));
}

// The engine's plan: a recording whose copy is anywhere under the folder, in another day folder
// under another name, is "already imported" and not copied again. The window's import is
// journalled as the command line's is, so that retimer.exe --undo takes its copies away again
// and leaves the recorder and what was there before as they were.
TEST_F(ImportWindowTest, FindsCopiesAnywhereUnderTheFolderAndIsUndoneByTheCommandLine) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    const std::int64_t t = LocalTicks(2000, 1, 1, 8, 0, 0);
    Record(a + L"\\REC001.WAV", "first recording", t);
    Record(a + L"\\REC002.WAV", "second recording", t + 24 * kHour);
    const std::wstring earlier = dest_ + L"\\1999-12-31\\早上.WAV";
    ASSERT_TRUE(MakeFolder(dest_) && MakeFolder(dest_ + L"\\1999-12-31"));
    Record(earlier, "first recording", t);
    // The journals of this test alone, for the window and the command line.
    const std::wstring local = root_ / L"local";
    ASSERT_TRUE(MakeFolder(local));
    ScopedVariable journals(L"LOCALAPPDATA", local.c_str());
    Start({a + L"\\"});
    SetField(kFolderEdit, dest_);
    ASSERT_TRUE(WaitForRows(2));
    EXPECT_EQ(ListColumn(list_, kStatus), (std::vector<std::wstring>{L"已导入过", L"将导入"}));
    EXPECT_EQ(ListColumn(list_, kDestination),
              (std::vector<std::wstring>{L"1999-12-31\\早上.WAV", L"2000-01-02\\REC002.WAV"}));

    HWND question = ClickForBox(kImportButton);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(WideMessageBoxText(question), L"确定导入这 1 个录音（16 字节）吗？");
    HWND summary = AnswerForNext(question, IDYES);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(WideMessageBoxText(summary), L"已导入 1 个录音。\n1 个以前已导入过，没有再导入。");
    HWND offer = AnswerForNext(summary, IDOK);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Answer(offer, IDNO));
    const std::wstring copy = dest_ + L"\\2000-01-02\\REC002.WAV";
    EXPECT_EQ(FilesBelow(dest_), (std::vector<std::wstring>{earlier, copy}));
    EXPECT_EQ(ReadShared(copy), std::optional<std::string>("second recording"));

    Process undo = Process::Start({L"\"" + suite_ + L"\\retimer.exe\" --undo"});
    ASSERT_TRUE(undo.Started());
    EXPECT_EQ(undo.WaitForExit(), std::optional<DWORD>(0));
    EXPECT_EQ(FilesBelow(dest_), std::vector<std::wstring>{earlier});
    EXPECT_EQ(ReadShared(a + L"\\REC001.WAV"), std::optional<std::string>("first recording"));
    EXPECT_EQ(ReadShared(a + L"\\REC002.WAV"), std::optional<std::string>("second recording"));
}

// After an import without a correction, one with a shift: the copy's row says it gets the new
// times and where it goes, and the import gives them to it and moves it to the day they name.
TEST_F(ImportWindowTest, AShiftAfterAnImportGivesTheCopyTheNewTimesAndItsDay) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    const std::int64_t t = LocalTicks(2000, 1, 1, 23, 30, 0);
    Record(a + L"\\REC001.WAV", "first recording", t);
    const std::wstring local = root_ / L"local";
    ASSERT_TRUE(MakeFolder(local));
    ScopedVariable journals(L"LOCALAPPDATA", local.c_str());
    Process first = Process::Start({L"\"" + suite_ + L"\\retimer.exe\" \"--import-to=" + dest_ + L"\" \"" + a + L"\""});
    ASSERT_TRUE(first.Started());
    ASSERT_EQ(first.WaitForExit(), std::optional<DWORD>(0));
    const std::wstring old = dest_ + L"\\2000-01-01\\REC001.WAV";
    ASSERT_EQ(ReadShared(old), std::optional<std::string>("first recording"));

    Start({a + L"\\"});
    SetField(kFolderEdit, dest_);
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(ListColumn(list_, kStatus), std::vector<std::wstring>{L"已导入过"});
    ASSERT_TRUE(Choose(kShiftRadio));
    SetField(kHoursEdit, L"1");
    EXPECT_EQ(ListColumn(list_, kDestination), std::vector<std::wstring>{L"2000-01-02\\REC001.WAV"});
    EXPECT_EQ(ListColumn(list_, kStatus),
              std::vector<std::wstring>{L"已导入过，副本的时间将改为 2000-01-02 00:30:00（创建时间）、2000-01-02 "
                                        L"00:30:00（修改时间）；副本原来在 " +
                                        old});
    EXPECT_EQ(Text(Control(kSummaryLabel)),
              L"共 1 个录音，0 个将导入（0 字节），1 个已导入过（其中 1 个副本将改时间）");

    HWND question = ClickForBox(kImportButton);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(WideMessageBoxText(question), import_texts::ConfirmRetime(1));
    HWND summary = AnswerForNext(question, IDYES);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(WideMessageBoxText(summary),
              L"已导入 0 个录音。\n1 个以前已导入过，没有再导入。\n其中 1 个副本已改为修正后的时间。");
    EXPECT_TRUE(Answer(summary, IDOK));
    const std::wstring moved = dest_ + L"\\2000-01-02\\REC001.WAV";
    EXPECT_EQ(FilesBelow(dest_), std::vector<std::wstring>{moved});
    EXPECT_EQ(ReadShared(moved), std::optional<std::string>("first recording"));
    EXPECT_EQ(ReadTimes(moved).value_or(Times{}).lastWrite, t + kHour);
    EXPECT_EQ(ReadTimes(a + L"\\REC001.WAV").value_or(Times{}).lastWrite, t) << "the recording was touched";
}

// A file under the folder named as a temporary copy of this program, which no journal names, is
// someone's: the import leaves it and its summary says so.
TEST_F(ImportWindowTest, LeavesAFileNamedAsATemporaryCopyThatNoJournalNamesAndSaysSo) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    Record(a + L"\\REC001.WAV", "first recording", LocalTicks(2000, 1, 1, 8, 0, 0));
    const std::wstring strange = dest_ + L"\\~tollex-import-7-0.tmp";
    ASSERT_TRUE(MakeFolder(dest_) && MakeFile(strange, "the user's own file"));
    const std::wstring local = root_ / L"local";
    ASSERT_TRUE(MakeFolder(local));
    ScopedVariable journals(L"LOCALAPPDATA", local.c_str());
    Start({a + L"\\"});
    SetField(kFolderEdit, dest_);
    ASSERT_TRUE(WaitForRows(1));

    HWND question = ClickForBox(kImportButton);
    ASSERT_NE(question, nullptr);
    HWND summary = AnswerForNext(question, IDYES);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(WideMessageBoxText(summary), L"已导入 1 个录音。" + import_texts::LeftTemporaries(1) + L"\n" + strange);
    HWND offer = AnswerForNext(summary, IDOK);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Answer(offer, IDNO));
    EXPECT_EQ(ReadShared(strange), std::optional<std::string>("the user's own file"));
    EXPECT_EQ(ReadShared(dest_ + L"\\2000-01-01\\REC001.WAV"), std::optional<std::string>("first recording"));
}

// A reference: the middle recording really ended 30 minutes 17 seconds after its own time, and
// every copy is moved by that; the recorder keeps its recordings as they were.
TEST_F(ImportWindowTest, CopiesTakeTheOffsetOfAReferenceSetByTheRowMenu) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    const std::int64_t t = LocalTicks(2000, 1, 1, 8, 0, 0);
    const wchar_t* names[] = {L"REC001.WAV", L"REC002.WAV", L"REC003.WAV"};
    for (int i = 0; i < 3; ++i)
        Record(a + L"\\" + names[i], "recording " + std::to_string(i), t + i * kHour);
    Start({a + L"\\"});
    SetField(kFolderEdit, dest_);
    ASSERT_TRUE(WaitForRows(3));

    ASSERT_TRUE(SelectListRow(list_, 1));
    const auto before = Dialogs(program_.Id());
    ASSERT_TRUE(ChooseFromRowMenu(list_, window_, 0));
    HWND dialog = WaitForNewDialog(program_.Id(), before);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog), retimer::texts::kReferenceTitle);
    HWND picker = FindChildById(dialog, retimer::ui::kReferencePickerId);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Text(picker), PickerText({2000, 1, 1, 9, 0, 0})); // the recording's own end
    ASSERT_TRUE(TypeIntoPicker(picker, {2000, 1, 1, 9, 30, 17}));
    ASSERT_TRUE(Answer(dialog, IDOK));
    ASSERT_TRUE(Planned());

    EXPECT_TRUE(IsChecked(Control(kReferenceRadio)));
    EXPECT_FALSE(IsChecked(Control(kNoCorrectionRadio)));
    const std::int64_t offset = 30 * 60 * kSecond + 17 * kSecond;
    EXPECT_EQ(
        ListColumn(list_, kStatus),
        (std::vector<std::wstring>{L"将导入", L"参照录音，真正结束于 2000年01月01日 09时30分17秒；将导入", L"将导入"}));
    EXPECT_EQ(ListColumn(list_, kNewLastWrite)[0], L"2000年01月01日 08时30分17秒");

    HWND question = ClickForBox(kImportButton);
    ASSERT_NE(question, nullptr);
    HWND summary = AnswerForNext(question, IDYES);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(WideMessageBoxText(summary), L"已导入 3 个录音。");
    HWND offer = AnswerForNext(summary, IDOK);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Answer(offer, IDNO));

    for (int i = 0; i < 3; ++i) {
        const std::wstring recording = a + L"\\" + names[i];
        const std::wstring copy = dest_ + L"\\2000-01-01\\" + names[i];
        EXPECT_EQ(ReadShared(copy), std::optional<std::string>("recording " + std::to_string(i))) << Utf8(copy);
        const auto copied = ReadTimes(copy);
        ASSERT_TRUE(copied) << Utf8(copy);
        EXPECT_EQ(copied->lastWrite, t + i * kHour + offset) << Utf8(copy);
        EXPECT_EQ(ReadShared(recording), std::optional<std::string>("recording " + std::to_string(i)));
        const auto kept = ReadTimes(recording);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->lastWrite, t + i * kHour) << Utf8(recording);
    }
    EXPECT_EQ(FilesBelow(a).size(), 3u);
    EXPECT_EQ(FilesBelow(dest_).size(), 3u);
}

TEST_F(ImportWindowTest, CancelStopsBeforeTheNextFileAndRemovesOnlyWhatWasImported) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a));
    const std::int64_t t = LocalTicks(2000, 1, 1, 8, 0, 0);
    for (int i = 1; i <= 3; ++i)
        Record(a + L"\\REC00" + std::to_wstring(i) + L".WAV", "recording " + std::to_string(i), t + i * kHour);
    // tickora.exe beside the program: here this program again, whose batch window shows it started.
    ASSERT_TRUE(CopyFileW(BesideTest(L"retimer.exe").c_str(), (suite_ + L"\\tickora.exe").c_str(), FALSE));
    ScopedVariable delay(L"TOLLEX_RETIMER_TEST_WRITE_DELAY", L"1500");
    Start({a + L"\\"});
    ASSERT_TRUE(WaitForRows(3));
    SetField(kFolderEdit, dest_);
    ASSERT_TRUE(Choose(kDayFoldersCheck)); // off: into the folder itself
    ASSERT_TRUE(Choose(kRemoveCheck));
    ASSERT_TRUE(Planned());
    EXPECT_EQ(ListColumn(list_, kDestination),
              (std::vector<std::wstring>{L"REC001.WAV", L"REC002.WAV", L"REC003.WAV"}));

    HWND question = ClickForBox(kImportButton);
    ASSERT_NE(question, nullptr);
    EXPECT_NE(WideMessageBoxText(question).find(L"录音笔上的录音将被删除"), std::wstring::npos);
    const auto before = Dialogs(program_.Id());
    ASSERT_TRUE(Answer(question, IDYES));
    // The first is copied and removed from the recorder; cancel while the second waits.
    ASSERT_TRUE(WaitFor([&] { return Exists(dest_ + L"\\REC001.WAV") && !Exists(a + L"\\REC001.WAV"); }, 20000));
    EXPECT_TRUE(IsWindowVisible(Control(kProgressBar)));
    EXPECT_FALSE(IsWindowVisible(Control(kImportButton)));
    ASSERT_TRUE(Click(Control(kCancelButton)));
    HWND summary = WaitForNewDialog(program_.Id(), before, 30000);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(WideMessageBoxText(summary), L"已导入 1 个录音。\n已从录音笔删除 1 个。\n已取消，2 个没有导入。");
    EXPECT_EQ(ListColumn(list_, kStatus),
              (std::vector<std::wstring>{L"已导入，已从录音笔删除", L"已取消，未导入", L"已取消，未导入"}));
    for (int i = 2; i <= 3; ++i) {
        EXPECT_TRUE(Exists(a + L"\\REC00" + std::to_wstring(i) + L".WAV"));
        EXPECT_FALSE(Exists(dest_ + L"\\REC00" + std::to_wstring(i) + L".WAV"));
    }
    EXPECT_EQ(root_.Files().size(), 6u); // the three, drives.txt, the two programs: no partial copy left
    EXPECT_EQ(ReadShared(dest_ + L"\\REC001.WAV"), std::optional<std::string>("recording 1"));

    // Yes starts the clock setter from the program's own folder.
    HWND offer = AnswerForNext(summary, IDOK);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(WideMessageBoxText(offer), import_texts::kSetClock);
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
    EXPECT_TRUE(program_.Running());
}

// The plan is made on a worker (each made 1.5 s slower here): the window answers at once while
// it plans, and inputs changed meanwhile are planned again, the older plan dropped. Two
// recordings of one name in two folders show as their paths below the recorder's root; the
// drive list counts a recording five folders down as the plan lists it; and after the import
// the line below the list counts what it did.
TEST_F(ImportWindowTest, PlansOnAWorkerAndShowsEachRecordingByItsFolder) {
    const std::wstring a = root_ / L"recorder";
    ASSERT_TRUE(MakeFolder(a) && MakeFolder(a + L"\\A") && MakeFolder(a + L"\\B"));
    const std::int64_t t = LocalTicks(2000, 1, 1, 8, 0, 0);
    Record(a + L"\\A\\REC001.WAV", "first recording", t);
    Record(a + L"\\B\\REC001.WAV", "second recording", t);
    const std::wstring deep = a + L"\\1\\2\\3\\4\\5";
    ASSERT_TRUE(MakeFolder(a + L"\\1") && MakeFolder(a + L"\\1\\2") && MakeFolder(a + L"\\1\\2\\3") &&
                MakeFolder(a + L"\\1\\2\\3\\4") && MakeFolder(deep));
    Record(deep + L"\\REC002.WAV", "deep", t);
    ScopedVariable delay(L"TOLLEX_RETIMER_TEST_PLAN_DELAY", L"1500");
    Start({a + L"\\"});
    ASSERT_TRUE(WaitFor([&] { return GetPropW(window_, kPlanningProperty) != nullptr; }, 10000));
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    ASSERT_TRUE(RoundTrip(window_));
    QueryPerformanceCounter(&after);
    EXPECT_NE(GetPropW(window_, kPlanningProperty), nullptr) << "the plan was over before the window was asked";
    EXPECT_LT((after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart, 50) << "ms for a WM_NULL while planning";
    // Typed while the first plan runs: only the last folder counts.
    SendMessageW(Control(kFolderEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>((root_ / L"elsewhere").c_str()));
    SendMessageW(Control(kFolderEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(dest_.c_str()));
    ASSERT_TRUE(Planned());
    EXPECT_EQ(ListColumn(list_, kName),
              (std::vector<std::wstring>{L"1\\2\\3\\4\\5\\REC002.WAV", L"A\\REC001.WAV", L"B\\REC001.WAV"}));
    EXPECT_EQ(ListColumn(list_, kDestination),
              (std::vector<std::wstring>{L"2000-01-01\\REC002.WAV", L"2000-01-01\\REC001.WAV",
                                         L"2000-01-01\\REC001 (2).WAV"}));
    EXPECT_EQ(Text(Control(kSummaryLabel)), L"共 3 个录音，3 个将导入（35 字节）");
    EXPECT_EQ(Text(Control(kDriveCombo)), a + L"\\  （3 个录音）");

    HWND question = ClickForBox(kImportButton);
    ASSERT_NE(question, nullptr);
    HWND summary = AnswerForNext(question, IDYES);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(WideMessageBoxText(summary), L"已导入 3 个录音。");
    HWND offer = AnswerForNext(summary, IDOK);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Answer(offer, IDNO));
    EXPECT_EQ(ReadShared(dest_ + L"\\2000-01-01\\REC001 (2).WAV"), ReadShared(a + L"\\B\\REC001.WAV"));
    EXPECT_FALSE(Exists(root_ / L"elsewhere"));
    EXPECT_TRUE(WaitFor([&] { return Text(Control(kSummaryLabel)) == L"共 3 个录音：已导入 3 个"; }, 5000))
        << Utf8(Text(Control(kSummaryLabel)));
}

// The drive list counts on a worker (made 1.5 s slower here), so the window answers at once while
// it counts; it counts as the plan lists, to level 16 below the drive's root, so that the
// drop-down's count and the list's agree with a folder 17 levels down.
TEST_F(ImportWindowTest, CountsTheDrivesOnAWorkerAsDeepAsThePlan) {
    const std::wstring a = root_ / L"recorder";
    std::wstring chain = a;
    ASSERT_TRUE(MakeFolder(a));
    const std::int64_t t = LocalTicks(2000, 1, 1, 8, 0, 0);
    Record(a + L"\\TOP.WAV", "top", t);
    for (int level = 1; level <= 17; ++level) {
        chain += L"\\L" + std::to_wstring(level);
        ASSERT_TRUE(MakeFolder(chain));
        if (level == 16)
            Record(chain + L"\\DEEP16.WAV", "sixteen", t);
    }
    Record(chain + L"\\DEEP17.WAV", "seventeen", t);
    ScopedVariable delay(L"TOLLEX_RETIMER_TEST_COUNT_DELAY", L"1500");
    Start({a + L"\\"}, false);
    ASSERT_TRUE(WaitFor([&] { return GetPropW(window_, kCountingProperty) != nullptr; }, 10000));
    LARGE_INTEGER frequency, before, after;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&before);
    ASSERT_TRUE(RoundTrip(window_));
    QueryPerformanceCounter(&after);
    EXPECT_NE(GetPropW(window_, kCountingProperty), nullptr) << "the count was over before the window was asked";
    EXPECT_LT((after.QuadPart - before.QuadPart) * 1000 / frequency.QuadPart, 50) << "ms for a WM_NULL while counting";
    EXPECT_EQ(Text(Control(kDriveCombo)), import_texts::kLookingForDrives.get());
    SetField(kFolderEdit, dest_);
    ASSERT_TRUE(Planned());
    EXPECT_EQ(Text(Control(kDriveCombo)), a + L"\\  （2 个录音）");
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Text(Control(kSummaryLabel)).rfind(L"共 2 个录音，", 0), 0u) << Utf8(Text(Control(kSummaryLabel)));
    // A drive that arrives is counted on the worker too; the one shown stays chosen.
    const std::wstring b = root_ / L"other";
    ASSERT_TRUE(MakeFolder(b));
    Record(b + L"\\REC001.WAV", "other", t);
    DrivesChange({a + L"\\", b + L"\\"}, DBT_DEVICEARRIVAL);
    EXPECT_EQ(SendMessageW(Control(kDriveCombo), CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Text(Control(kDriveCombo)), a + L"\\  （2 个录音）");
}

} // namespace
} // namespace tollex::import_window_test
