// The suite's two roads, walked end to end as a user walks them: tollex.exe, quillet.exe,
// tickora.exe and the simulated Hardware.dll side by side in one folder, the launcher started
// from another working folder, every step taken through the programs' own windows and the
// system's own dialogs, and the outcome read from outside the programs: the file's times and
// attributes through the file system, the recorder's clock through the simulator's log.
#include "win32/code_page.h"
#include "tests/driver/driver.h"
#include "tests/support/file_times.h"
#include "tests/driver/file_dialog.h"
#include "editor/main_form.h"
#include "tests/driver/processes.h"
#include "tests/support/test_files.h"
#include "editor/tests/test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace tollex::roads {
namespace {

namespace d = tollex::driver;
using editor::testing::SameTime;
using editor::testing::TempFolder;

constexpr char kLauncherCaption[] = "Tollex  测试版1.2";

bool UnderWine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// A calendar time to the second, compared field by field (year first).
using Clock = std::tuple<int, int, int, int, int, int>;

Clock ClockOf(const SYSTEMTIME& t) {
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

std::string Show(const Clock& c) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", std::get<0>(c),
                  std::get<1>(c), std::get<2>(c), std::get<3>(c), std::get<4>(c), std::get<5>(c));
    return text;
}

std::string Show(const FILETIME& ft) {
    SYSTEMTIME st{};
    if (!FileTimeToSystemTime(&ft, &st))
        return "(no time)";
    return Show(ClockOf(st)) + " UTC";
}

// The zone of the test run is UTC+8 without daylight saving (TZ=CST-8, checked by the tests):
// a local time is the UTC time eight hours later. Computed here by hand, not through the
// system's conversion that the programs use.
FILETIME UtcOfLocal(const Clock& local) {
    const auto& [year, month, day, hour, minute, second] = local;
    return test_support::ToFileTime(
        test_support::CalendarTicks(year, month, day, hour, minute, second) -
        8 * test_support::kHour);
}

bool ZoneIsUtcPlusEight() {
    TIME_ZONE_INFORMATION tz{};
    const DWORD kind = GetTimeZoneInformation(&tz);
    return kind != TIME_ZONE_ID_INVALID && kind != TIME_ZONE_ID_DAYLIGHT && tz.Bias == -480 &&
           tz.StandardBias == 0;
}

// Every program of the suite in one folder with blanks and Chinese in its path, the
// simulator's settings beside them, and the launcher started from another working folder.
class Roads : public ::testing::Test {
protected:
    void SetUp() override {
        suite_ = temp_.Folder("录音笔 工具");
        work_ = temp_.Folder("工作 目录");
        for (const char* file : {"tollex.exe", "quillet.exe", "tickora.exe", "Hardware.dll"})
            ASSERT_TRUE(
                CopyFileA(d::BesideTest(file).c_str(), (suite_ + "\\" + file).c_str(), FALSE))
                << file << ": " << GetLastError();
        // One recorder that accepts the time; its calls are logged beside the library.
        const std::string ini = suite_ + "\\HardwareSim.ini";
        ASSERT_TRUE(WritePrivateProfileStringA("Simulator", "Devices", "1", ini.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("Simulator", "CommandResult", "1", ini.c_str()));
        ASSERT_TRUE(WritePrivateProfileStringA("Simulator", "Log", "sim.log", ini.c_str()));
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str()); // flush

        launcher_ = d::StartProgram({"\"" + suite_ + "\\tollex.exe\"", work_, std::nullopt});
        ASSERT_TRUE(launcher_.Started());
        main_ = d::WaitForTopLevel(launcher_.Id(), kLauncherCaption, "FTollex");
        ASSERT_NE(main_, nullptr);
    }
    void TearDown() override {
        tool_.Kill();
        for (const char* exe : {"quillet.exe", "tickora.exe"})
            for (DWORD id : d::ChildProcesses(launcher_.Id(), exe))
                d::Process::Attach(id).Kill();
        launcher_.Kill();
    }

    // Clicks a button of the launcher and takes hold of the tool it starts.
    DWORD StartTool(const char* buttonText, const char* exe) {
        const auto known = d::ChildProcesses(launcher_.Id(), exe);
        EXPECT_TRUE(d::Click(d::FindChildByText(main_, buttonText, "Button"))) << buttonText;
        const DWORD id = d::WaitForNewChildProcess(launcher_.Id(), exe, known);
        if (id)
            tool_ = d::Process::Attach(id);
        return tool_.Started() ? id : 0;
    }

    TempFolder temp_{"tollex roads"}; // first: removed after the programs have ended
    std::string suite_, work_;
    d::Process launcher_, tool_;
    HWND main_ = nullptr;
};

// The editor's window, its controls found as a user finds them: buttons and check boxes by
// their captions, the fields (which have none) by the window's own control names.
struct EditorWindow {
    HWND form = nullptr;
    HWND Named(const char* name) const {
        return d::FindChildById(form, editor::Form1ControlId(name));
    }
    HWND Captioned(const char* caption) const {
        return d::FindChildByText(form, caption, "Button");
    }
    std::string Text(const char* name) const { return d::TextOf(Named(name)); }
    bool Checked(const char* caption) const { return d::IsChecked(Captioned(caption)); }
};

// Clicks into a time field, goes to its start and types the digits, as on the keyboard.
void TypeTime(HWND field, const std::string& digits) {
    d::ClickAt(field, 4, 4);
    ASSERT_TRUE(d::WaitFor([&] { return d::FocusOf(field) == field; }));
    d::PressKey(field, VK_HOME);
    d::TypeChars(field, digits);
}

TEST_F(Roads, FileTimesTypedInTheEditorAreWhatTheFileHoldsAfterYes) {
    ASSERT_TRUE(ZoneIsUtcPlusEight()) << "run through CTest, which sets TZ=CST-8";
    // A recording as the recorder left it; system set to see a box unchecked take effect.
    const std::string recording = temp_.File("录音 文件\\REC 0001.WAV", 1000);
    ASSERT_TRUE(
        SetFileAttributesA(recording.c_str(), FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE));

    // 修改文件时间: the editor comes up, visible although the launcher asks for show state 0.
    const DWORD pid = StartTool("修改文件时间", "quillet.exe");
    ASSERT_NE(pid, 0u);
    const EditorWindow e{d::WaitForTopLevel(pid, "Datrelle", "TForm1")};
    ASSERT_NE(e.form, nullptr);

    // 浏览: the system's file-open dialog, modal to the editor; the path typed into its name
    // box and its open button pressed.
    const auto dialogs = d::Dialogs(pid);
    ASSERT_TRUE(d::Click(e.Captioned("浏览")));
    HWND dialog = d::WaitForNewDialog(pid, dialogs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), e.form);
    EXPECT_FALSE(IsWindowEnabled(e.form));
    ASSERT_NE(d::FileNameBox(dialog), nullptr);
    EXPECT_EQ(d::TextOf(GetDlgItem(dialog, IDOK)), "打开(&O)");
    ASSERT_TRUE(d::ChooseInOpenDialog(dialog, recording));
    ASSERT_TRUE(d::WaitFor([&] { return e.Text("Edit_src") == recording; })) << e.Text("Edit_src");
    EXPECT_TRUE(d::WaitFor([&] { return IsWindowEnabled(e.form) != 0; }));

    // 选择: the file's values are shown and the lower part opens for editing.
    ASSERT_TRUE(d::Click(e.Captioned("选择")));
    ASSERT_TRUE(d::WaitFor([&] {
        return e.Text("Edit_filename") == recording && IsWindowEnabled(e.Named("em_sj2"));
    }));
    EXPECT_EQ(e.Text("Edit_len"), "1000");
    EXPECT_TRUE(e.Checked("系统"));
    EXPECT_TRUE(e.Checked("存档"));
    EXPECT_FALSE(e.Checked("隐藏"));
    EXPECT_FALSE(e.Checked("只读"));

    // The three times typed as digits; odd seconds, which the file keeps as the even second
    // below. The write time is a New Year's night (UTC still in the old year), the access time
    // a leap day.
    struct Typed {
        const char* field;
        const char* digits;
        const char* shown;
        Clock stored; // local
    } const typed[] = {
        {"em_sj1", "20190601070809", "2019年06月01日 07时08分09秒", {2019, 6, 1, 7, 8, 8}},
        {"em_sj2", "20220101030405", "2022年01月01日 03时04分05秒", {2022, 1, 1, 3, 4, 4}},
        {"em_sj3", "20200229123457", "2020年02月29日 12时34分57秒", {2020, 2, 29, 12, 34, 56}},
    };
    for (const Typed& t : typed) {
        TypeTime(e.Named(t.field), t.digits);
        EXPECT_TRUE(d::WaitFor([&] { return e.Text(t.field) == t.shown; }))
            << t.field << ": " << e.Text(t.field);
    }

    // Archive and system unchecked, hidden and read-only checked.
    for (const char* box : {"存档", "系统", "隐藏", "只读"})
        ASSERT_TRUE(d::Click(e.Captioned(box))) << box;
    ASSERT_TRUE(d::WaitFor([&] {
        return !e.Checked("存档") && !e.Checked("系统") && e.Checked("隐藏") && e.Checked("只读");
    }));

    // 修改, and 是 in the real confirmation box.
    const auto beforeApply = d::Dialogs(pid);
    ASSERT_TRUE(d::Click(e.Captioned("修改")));
    HWND confirm = d::WaitForNewDialog(pid, beforeApply);
    ASSERT_NE(confirm, nullptr);
    const d::MessageBoxInfo question = d::ReadMessageBox(confirm);
    EXPECT_EQ(question.caption, "请您确定");
    EXPECT_EQ(question.text, "是否修改文件的属性和文件时间？");
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"是(&Y)", "否(&N)"}));
    ASSERT_TRUE(d::Answer(confirm, IDYES));

    // The file as the system reports it to any program.
    const FILETIME creation = UtcOfLocal(typed[0].stored);
    const FILETIME lastWrite = UtcOfLocal(typed[1].stored);
    const FILETIME lastAccess = UtcOfLocal(typed[2].stored);
    // The editor sets the times first and the attributes after them: the file is read once
    // both are in place (or the wait gives up and the checks below say what is missing).
    constexpr DWORD kSetAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;
    WIN32_FILE_ATTRIBUTE_DATA file{};
    EXPECT_TRUE(d::WaitFor([&] {
        return GetFileAttributesExA(recording.c_str(), GetFileExInfoStandard, &file) &&
               SameTime(file.ftLastWriteTime, lastWrite) &&
               (file.dwFileAttributes & kSetAttributes) == kSetAttributes &&
               !(file.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM);
    })) << Show(file.ftLastWriteTime)
        << ", expected " << Show(lastWrite) << "; attributes " << file.dwFileAttributes;
    EXPECT_TRUE(SameTime(file.ftLastAccessTime, lastAccess))
        << Show(file.ftLastAccessTime) << ", expected " << Show(lastAccess);
    // Wine keeps no creation time (it reads back as the last write time) and always reports
    // the archive attribute: both are checked as written only where the system can show them.
    const bool wine = UnderWine();
    if (wine) {
        EXPECT_TRUE(SameTime(file.ftCreationTime, file.ftLastWriteTime))
            << Show(file.ftCreationTime);
    } else {
        EXPECT_TRUE(SameTime(file.ftCreationTime, creation))
            << Show(file.ftCreationTime) << ", expected " << Show(creation);
    }
    const DWORD a = file.dwFileAttributes;
    EXPECT_TRUE(a & FILE_ATTRIBUTE_HIDDEN) << a;
    EXPECT_TRUE(a & FILE_ATTRIBUTE_READONLY) << a;
    EXPECT_FALSE(a & FILE_ATTRIBUTE_SYSTEM) << a;
    if (!wine) {
        EXPECT_FALSE(a & FILE_ATTRIBUTE_ARCHIVE) << a;
    }
    // Success says nothing: looked at once the file is in its final state and the editor has
    // answered a round trip (its handler is then over, or a late box already exists).
    ASSERT_TRUE(d::WaitFor([&] { return !IsWindow(confirm); }));
    ASSERT_TRUE(d::RoundTrip(e.form));
    EXPECT_EQ(d::NewDialogsShownOrNot(pid, beforeApply), std::vector<HWND>{});

    // 选择 again: the editor shows what the file now holds, the even seconds.
    ASSERT_TRUE(d::Click(e.Captioned("选择")));
    EXPECT_TRUE(d::WaitFor([&] {
        return e.Text("em_sj2") == "2022年01月01日 03时04分04秒" &&
               e.Text("em_sj3") == "2020年02月29日 12时34分56秒";
    })) << e.Text("em_sj2")
        << " / " << e.Text("em_sj3");
    EXPECT_TRUE(e.Checked("隐藏"));
    EXPECT_TRUE(e.Checked("只读"));
    EXPECT_FALSE(e.Checked("系统"));

    // The next recording of the same folder: 浏览 now opens in that folder with the name
    // chosen last in its name box, so the bare name of the next file is enough.
    const std::string next = temp_.File("录音 文件\\REC 0002.WAV", 10);
    const auto beforeBrowse = d::Dialogs(pid);
    ASSERT_TRUE(d::Click(e.Captioned("浏览")));
    dialog = d::WaitForNewDialog(pid, beforeBrowse);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(d::WaitFor([&] { return d::TextOf(d::FileNameBox(dialog)) == "REC 0001.WAV"; }))
        << d::TextOf(d::FileNameBox(dialog));
    ASSERT_TRUE(d::ChooseInOpenDialog(dialog, "REC 0002.WAV"));
    EXPECT_TRUE(d::WaitFor([&] { return e.Text("Edit_src") == next; })) << e.Text("Edit_src");

    // The window's close button ends the editor; the launcher stays.
    PostMessageA(e.form, WM_CLOSE, 0, 0);
    EXPECT_EQ(tool_.WaitForExit(), std::optional<DWORD>(0));
    EXPECT_TRUE(launcher_.Running());
    EXPECT_TRUE(IsWindowVisible(main_));
}

// The 7 payload bytes of the logged command 21, as a calendar time (year low, year high,
// month, day, hour, minute, second).
std::optional<Clock> SentClock(const std::vector<std::string>& log) {
    for (const std::string& line : log) {
        if (line.rfind("SendCommand this=object index=0 length=7 command=21 data=[", 0) != 0)
            continue;
        unsigned b[7];
        if (std::sscanf(line.c_str() + line.find("data=["), "data=[%x %x %x %x %x %x %x]", &b[0],
                        &b[1], &b[2], &b[3], &b[4], &b[5], &b[6]) != 7)
            return std::nullopt;
        return Clock{static_cast<int>(b[0] | (b[1] << 8)),
                     static_cast<int>(b[2]),
                     static_cast<int>(b[3]),
                     static_cast<int>(b[4]),
                     static_cast<int>(b[5]),
                     static_cast<int>(b[6])};
    }
    return std::nullopt;
}

TEST_F(Roads, ClockButtonSetsTheRecorderToTheLocalTimeAndSaysSoInTheSystemsLanguage) {
    ASSERT_TRUE(ZoneIsUtcPlusEight()) << "run through CTest, which sets TZ=CST-8";
    ASSERT_EQ(GetSystemDefaultLangID(), 0x0804) << "run under zh_CN, as CTest does";
    SYSTEMTIME before{};
    GetLocalTime(&before);

    // 设置录音笔时钟: the clock setter runs and shows one box, visible although the launcher
    // asks for show state 0.
    const DWORD pid = StartTool("设置录音笔时钟", "tickora.exe");
    ASSERT_NE(pid, 0u);
    HWND box = d::WaitForNewDialog(pid);
    ASSERT_NE(box, nullptr);
    SYSTEMTIME after{};
    GetLocalTime(&after);

    const d::MessageBoxInfo info = d::ReadMessageBox(box);
    EXPECT_EQ(info.caption, "成功");
    EXPECT_EQ(info.text, "成功设置录音设备时间!");
    EXPECT_EQ(info.buttons, std::vector<std::string>{"确定"});

    // The simulated recorder got command 21 with the local time of the click, to the second
    // (between the readings before the click and after the box, so a tick is allowed).
    const std::string logPath = suite_ + "\\sim.log";
    const std::vector<std::string> log = test_support::ReadLines(win::FromCodePage(logPath));
    const auto sent = SentClock(log);
    ASSERT_TRUE(sent) << (log.empty() ? std::string("(no log)") : log.back());
    EXPECT_LE(ClockOf(before), *sent) << Show(*sent) << " before " << Show(ClockOf(before));
    EXPECT_LE(*sent, ClockOf(after)) << Show(*sent) << " after " << Show(ClockOf(after));
    bool accepted = false;
    for (const std::string& line : log)
        accepted = accepted || (line.rfind("SendCommand", 0) == 0 && line.size() >= 5 &&
                                line.compare(line.size() - 5, 5, " -> 1") == 0);
    EXPECT_TRUE(accepted);
    char clock[32] = {};
    GetPrivateProfileStringA("Recorder", "Clock", "", clock, sizeof clock,
                             (suite_ + "\\HardwareSim.ini").c_str());
    EXPECT_EQ(std::string(clock), Show(*sent));

    // 确定 ends the clock setter, which unloads the library; the launcher stays.
    ASSERT_TRUE(d::Answer(box, IDOK));
    EXPECT_EQ(tool_.WaitForExit(), std::optional<DWORD>(0));
    const std::vector<std::string> end = test_support::ReadLines(win::FromCodePage(logPath));
    ASSERT_GE(end.size(), 2u);
    EXPECT_EQ(end[end.size() - 2], "Release this=object");
    EXPECT_EQ(end.back(), "detach FreeLibrary");
    EXPECT_TRUE(launcher_.Running());
    EXPECT_TRUE(IsWindowVisible(main_));
}

} // namespace
} // namespace tollex::roads
