// The real launcher with the real tools (and the stand-in Hardware.dll) in one folder, started
// from another working folder and driven from outside like a user: buttons, menu by keyboard,
// About box, exit question, closing order, a missing tool. A probe program in place of the
// tools shows what exactly they are given.
#include "win32/code_page.h"
#include "tests/driver/driver.h"
#include "launcher/tests/menu_keys.h"
#include "tests/driver/processes.h"
#include "win32/process_start.h"
#include "tests/support/test_files.h"
#include "tests/support/throwaway_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tollex::launcher {
namespace {

using namespace tollex::driver;
using testing::ChooseMenuItem;

constexpr int kMenuOper = 0, kMenuHelp = 1;
constexpr int kItemTickora = 0, kItemMdftime = 1, kItemExit = 2, kItemAbout = 0;

const char kCaption[] = "Tollex  测试版1.2";

class LauncherEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root_.Path().empty());
        suite_ = win::ToCodePage(root_.Folder(L"suite"));
        work_ = win::ToCodePage(root_.Folder(L"work"));
        ASSERT_TRUE(test_support::Exists(root_ / L"suite") &&
                    test_support::Exists(root_ / L"work"));
    }
    void TearDown() override {
        if (launcher_.Started()) {
            for (DWORD child : ChildProcesses(launcher_.Id(), {}))
                Process::Attach(child).Kill();
            launcher_.Kill();
        }
    }

    void Install(const std::string& builtFile, const std::string& asName) {
        const std::string target = suite_ + "\\" + asName;
        ASSERT_TRUE(CopyFileA(BesideTest(builtFile).c_str(), target.c_str(), FALSE))
            << builtFile << ": " << GetLastError();
    }
    void InstallSuite() {
        Install("tollex.exe", "tollex.exe");
        Install("quillet.exe", "quillet.exe");
        Install("tickora.exe", "tickora.exe");
        Install("Hardware.dll", "Hardware.dll");
    }

    // Starts the launcher from the suite folder with the other folder as its working folder,
    // and waits for its window.
    void StartLauncher(std::optional<WORD> show = std::nullopt) {
        launcher_ = StartProgram({"\"" + suite_ + "\\tollex.exe\"", work_, show});
        ASSERT_TRUE(launcher_.Started());
        main_ = WaitForTopLevel(launcher_.Id(), kCaption, "FTollex");
        ASSERT_NE(main_, nullptr);
    }
    HWND MainControl(const char* text) const { return FindChildByText(main_, text, "Button"); }

    HWND WaitForAbout() {
        HWND about = nullptr;
        WaitFor([&] {
            const auto boxes = TopLevelWindows(launcher_.Id(), "frmAbout");
            about = boxes.size() == 1 ? boxes[0] : nullptr;
            return about != nullptr;
        });
        return about;
    }
    HWND OpenAbout() {
        ChooseMenuItem(main_, kMenuHelp, kItemAbout);
        return WaitForAbout();
    }

    test_support::ThrowawayFolder root_{
        L"tollex e2e"}; // first: removed after the programs have ended
    std::string suite_, work_;
    Process launcher_;
    HWND main_ = nullptr;
};

TEST_F(LauncherEndToEnd, EachButtonAndMenuItemStartsOneMoreTool) {
    InstallSuite();
    StartLauncher();
    const DWORD me = launcher_.Id();
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* exe;
        std::size_t count; // of that tool after the step
    };
    const std::vector<Step> steps{
        {"b_tickora", [&] { ASSERT_TRUE(Click(MainControl("设置录音笔时钟"))); }, "tickora.exe", 1},
        {"b_mdftime", [&] { ASSERT_TRUE(Click(MainControl("修改文件时间"))); }, "quillet.exe", 1},
        {"m_tickora", [&] { ChooseMenuItem(main_, kMenuOper, kItemTickora); }, "tickora.exe", 2},
        {"m_mdftime", [&] { ChooseMenuItem(main_, kMenuOper, kItemMdftime); }, "quillet.exe", 2},
    };
    std::vector<DWORD> seen;
    for (const Step& step : steps) {
        step.act();
        std::vector<DWORD> ids;
        ASSERT_TRUE(WaitFor([&] {
            return (ids = ChildProcesses(me, step.exe)).size() >= step.count;
        })) << step.what;
        EXPECT_EQ(ids.size(), step.count) << step.what;
        DWORD started = 0;
        for (DWORD id : ids)
            if (std::find(seen.begin(), seen.end(), id) == seen.end())
                started = id;
        ASSERT_NE(started, 0u) << step.what;
        seen.push_back(started);
        // The tool is on screen: the editor's window, the clock setter's one message box.
        if (std::string(step.exe) == "quillet.exe")
            EXPECT_NE(WaitForTopLevel(started, "Datrelle"), nullptr) << step.what;
        else
            EXPECT_NE(WaitForNewDialog(started), nullptr) << step.what;
    }
    EXPECT_TRUE(launcher_.Running());
    EXPECT_TRUE(IsWindowVisible(main_));

    // The instructions name the editor's own captions: each 【...】 of them (but the file
    // dialog's button, the example file and the confirmation's answers) is the editor's title
    // or the text of one of its controls (a field's label without its colon).
    HWND editor = WaitForTopLevel(seen[1], "Datrelle");
    ASSERT_NE(editor, nullptr);
    std::vector<std::string> captions{TextOf(editor)};
    for (HWND child : Descendants(editor)) {
        std::string text = TextOf(child);
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, "：") == 0)
            text.resize(text.size() - 2);
        captions.push_back(text);
    }
    std::string instructions;
    for (HWND child : Descendants(main_))
        if (TextOf(child).rfind("1.", 0) == 0)
            instructions = TextOf(child);
    ASSERT_FALSE(instructions.empty());
    int quoted = 0;
    for (std::size_t at = 0; (at = instructions.find("【", at)) != std::string::npos;) {
        const std::size_t end = instructions.find("】", at);
        ASSERT_NE(end, std::string::npos);
        const std::string name = instructions.substr(at + 2, end - at - 2);
        at = end;
        if (name == "打开(O)" || name == "REC001.wav" || name == "是(Y)" || name == "否(N)")
            continue;
        ++quoted;
        EXPECT_NE(std::find(captions.begin(), captions.end(), name), captions.end()) << name;
    }
    EXPECT_EQ(quoted, 6); // Datrelle, 浏览, 选择, 创建时间, 修改时间, 访问时间
}

// The launcher's own window takes the show state that its starter (a shortcut set to run
// minimised, say) passes in the start-up information.
TEST_F(LauncherEndToEnd, TheWindowTakesTheShowStateItsStarterPasses) {
    Install("tollex.exe", "tollex.exe");
    struct Case {
        std::optional<WORD> show;
        bool minimised;
    } cases[] = {
        {std::nullopt, false},    {SW_SHOWNORMAL, false},     {SW_SHOWDEFAULT, false},
        {SW_SHOWMINIMIZED, true}, {SW_SHOWMINNOACTIVE, true}, {SW_MINIMIZE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show ? static_cast<int>(*c.show) : -1);
        StartLauncher(c.show);
        ASSERT_NE(main_, nullptr);
        EXPECT_EQ(IsIconic(main_) != 0, c.minimised);
        EXPECT_FALSE(IsZoomed(main_));
        PostMessageA(main_, WM_CLOSE, 0, 0);
        EXPECT_EQ(launcher_.WaitForExit(), std::optional<DWORD>(0));
    }
}

TEST_F(LauncherEndToEnd, ToolsAreGivenNoArgumentsAndShowStateZero) {
    Install("tollex.exe", "tollex.exe");
    Install("launcher_start_probe.exe", "tickora.exe");
    Install("launcher_start_probe.exe", "quillet.exe");
    StartLauncher();
    ASSERT_TRUE(Click(MainControl("设置录音笔时钟")));
    ChooseMenuItem(main_, kMenuOper, kItemMdftime);
    for (const char* exe : {"tickora.exe", "quillet.exe"}) {
        const std::string log = suite_ + "\\" + exe + ".log";
        std::vector<std::string> lines;
        ASSERT_TRUE(WaitFor([&] {
            return !(lines = test_support::ReadLines(win::FromCodePage(log))).empty();
        })) << exe;
        ASSERT_EQ(lines.size(), 1u) << exe;
        // The quoted path of the file beside the launcher and nothing else; show state 0
        // through the start-up information; the launcher's working folder is inherited.
        EXPECT_EQ(lines[0], "\"" + suite_ + "\\" + exe + "\"|1|0|" + work_) << exe;
    }
}

TEST_F(LauncherEndToEnd, ProcessStartReturnsAtOnceAndPassesTheShowState) {
    // What a web link does, with the probe in place of explorer.exe: the address as its
    // argument, show state 2, and no waiting for the started program.
    Install("launcher_start_probe.exe", "explorer.exe");
    HANDLE hold = CreateEventA(nullptr, TRUE, FALSE, "TollexStartProbeHold");
    ASSERT_NE(hold, nullptr);
    const std::string program = suite_ + "\\explorer.exe";
    EXPECT_EQ(win::StartProcess({win::FromCodePage(program),
                                 win::FromCodePage("\"" + program + "\" http://example.com"), 2}),
              0u);
    // The probe is still held: the start did not wait for it.
    std::vector<DWORD> probes;
    EXPECT_TRUE(WaitFor(
        [&] { return !(probes = ChildProcesses(GetCurrentProcessId(), "explorer.exe")).empty(); }));
    std::vector<std::string> lines;
    ASSERT_TRUE(WaitFor([&] {
        return !(lines = test_support::ReadLines(win::FromCodePage(program + ".log"))).empty();
    }));
    SetEvent(hold);
    CloseHandle(hold);
    EXPECT_EQ(lines[0].substr(0, lines[0].rfind('|')),
              "\"" + program + "\" http://example.com|1|2");
    DeleteFileA((program + ".log").c_str());
    for (DWORD id : probes) {
        HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, id);
        if (h) {
            WaitForSingleObject(h, 10000);
            CloseHandle(h);
        }
    }
    // A program that is not there: the system's error code comes back.
    EXPECT_EQ(win::StartProcess({win::FromCodePage(suite_ + "\\missing.exe"),
                                 win::FromCodePage("\"" + suite_ + "\\missing.exe\""), 0}),
              static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(LauncherEndToEnd, AboutBoxOpensOnceComesToTheFrontAndClosesByEnterAndEsc) {
    InstallSuite();
    StartLauncher();
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(TextOf(about), "关于");
    EXPECT_EQ(FocusOf(about), FindChildByText(about, "OK", "Button"));

    // Back to the main window, then 关于 again: the same box comes to the front.
    SetForegroundWindow(main_);
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == main_; }));
    ChooseMenuItem(main_, kMenuHelp, kItemAbout);
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == about; }));
    EXPECT_EQ(TopLevelWindows(launcher_.Id(), "frmAbout").size(), 1u);
    EXPECT_TRUE(IsWindow(about));

    for (UINT key : {VK_RETURN, VK_ESCAPE}) {
        if (!IsWindow(about))
            about = OpenAbout();
        ASSERT_NE(about, nullptr) << key;
        // A new box takes the focus to its OK button as it comes up.
        HWND ok = FindChildByText(about, "OK", "Button");
        ASSERT_TRUE(WaitFor([&] { return FocusOf(about) == ok; })) << key;
        HWND focus = ok;
        PressKey(focus, key);
        EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); })) << "key " << key;
    }
    EXPECT_TRUE(launcher_.Running());
    EXPECT_TRUE(IsWindowVisible(main_));
}

TEST_F(LauncherEndToEnd, ExitAnsweredNoKeepsBothWindowsAndYesEndsTheProgram) {
    InstallSuite();
    StartLauncher();
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);

    auto ask = [&] {
        const auto before = Dialogs(launcher_.Id());
        ChooseMenuItem(main_, kMenuOper, kItemExit);
        return WaitForNewDialog(launcher_.Id(), before);
    };
    HWND box = ask();
    ASSERT_NE(box, nullptr);
    const MessageBoxInfo info = ReadMessageBox(box);
    EXPECT_EQ(info.caption, "Velbrin提醒您");
    EXPECT_EQ(info.text, "请确认是否退出?");
    EXPECT_EQ(info.buttons, (std::vector<std::string>{"是(&Y)", "否(&N)"}));
    EXPECT_FALSE(info.hasIcon);
    EXPECT_EQ(info.defaultButtonId, IDYES);
    EXPECT_FALSE(IsWindowEnabled(about)); // the question holds the whole program
    ASSERT_TRUE(Answer(box, IDNO));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(about); }));
    EXPECT_TRUE(IsWindowVisible(main_));
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_TRUE(launcher_.Running());

    box = ask();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Click(FindChildById(box, IDYES)));
    EXPECT_EQ(launcher_.WaitForExit(), std::optional<DWORD>(0));
    EXPECT_FALSE(IsWindow(about));
}

TEST_F(LauncherEndToEnd, ClosingTheMainWindowLeavesTheAboutBoxAndItsProgram) {
    InstallSuite();
    StartLauncher();
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    PostMessageA(main_, WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(main_); }));
    // Closed without a question, and the box keeps the program: both looked at once the
    // program has answered round trips after the close, so a late question is seen and a
    // program that goes on to end no longer answers.
    ASSERT_TRUE(RoundTrip(about));
    EXPECT_EQ(NewDialogsShownOrNot(launcher_.Id()), std::vector<HWND>{});
    EXPECT_TRUE(RoundTrip(about));
    EXPECT_TRUE(launcher_.Running());
    EXPECT_TRUE(IsWindowVisible(about));
    PressKey(FindChildByText(about, "OK", "Button"), VK_ESCAPE);
    EXPECT_EQ(launcher_.WaitForExit(), std::optional<DWORD>(0));
}

TEST_F(LauncherEndToEnd, AMissingToolIsReportedAndTheLauncherGoesOn) {
    Install("tollex.exe", "tollex.exe");
    StartLauncher();
    struct Case {
        const char* tool;
        std::function<void()> act;
    };
    const std::vector<Case> cases{
        {"tickora.exe", [&] { ASSERT_TRUE(Click(MainControl("设置录音笔时钟"))); }},
        {"quillet.exe", [&] { ChooseMenuItem(main_, kMenuOper, kItemMdftime); }},
    };
    for (const Case& c : cases) {
        const auto before = Dialogs(launcher_.Id());
        c.act();
        HWND box = WaitForNewDialog(launcher_.Id(), before);
        ASSERT_NE(box, nullptr) << c.tool;
        const MessageBoxInfo info = ReadMessageBox(box);
        EXPECT_EQ(info.caption, kCaption);
        EXPECT_NE(info.text.find(suite_ + "\\" + c.tool), std::string::npos) << info.text;
        EXPECT_TRUE(info.hasIcon);
        ASSERT_TRUE(Answer(box, IDOK));
        EXPECT_TRUE(launcher_.Running()) << c.tool;
        EXPECT_TRUE(IsWindowVisible(main_)) << c.tool;
    }
}

} // namespace
} // namespace tollex::launcher
