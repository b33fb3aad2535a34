// The launcher's two windows, in process, with the process start and the message boxes
// replaced by recorders: layout in pixels, texts, menu, focus, what each click starts, the
// About box's life, the exit question and when the program ends.
#include "launcher/about_form.h"
#include "forms/boxes.h"
#include "win32/code_page.h"
#include "launcher/logic/command_lines.h"
#include "tests/driver/driver.h"
#include "forms/tests/forms_test_support.h"
#include "launcher/launcher.h"
#include "launcher_settings.h"
#include "launcher/logic/launcher_texts.h"
#include "launcher/main_form.h"
#include "win32/module_path.h"
#include "win32/process_start.h"
#include "win32/system_error_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tollex::launcher {
namespace {

using driver::ClassOf;
using driver::TextOf;

struct Start {
    std::string program, commandLine;
    int showState;
};

// Each start as the launcher asked for it, in the code page.
class RecordingStarts : public win::ProcessStartSeam {
public:
    DWORD Start(const win::ProcessStart& start) override {
        starts.push_back({win::ToCodePage(start.program), win::ToCodePage(start.commandLine),
                          start.showState ? *start.showState : -1});
        return result;
    }
    std::vector<struct Start> starts;
    DWORD result = 0;
};

// The boxes, and whether the About box (if open) could be used while each was shown.
struct RecordingBoxes : forms::testing::RecordingBoxes {
    RecordingBoxes() { defaultAnswer = IDNO; }
    int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type) override {
        HWND about = FindWindowA("frmAbout", nullptr);
        aboutEnabled.push_back(about && IsWindowEnabled(about));
        return forms::testing::RecordingBoxes::MessageBox(owner, text, caption, type);
    }
    std::vector<bool> aboutEnabled;
};

// The control's rectangle in its parent's client area.
RECT RectInParent(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The system's text for an error, as the launcher's ANSI box shows it.
std::string SystemErrorText(DWORD code) {
    return win::ToCodePage(win::SystemErrorText(code));
}

std::string SystemWindowsFolder() {
    char buffer[MAX_PATH] = {};
    const UINT n = GetSystemWindowsDirectoryA(buffer, sizeof buffer);
    return std::string(buffer, n);
}

class LauncherWindows : public ::testing::Test {
protected:
    void SetUp() override {
        win::SetProcessStartSeam(&starts_);
        launcher_ = std::make_unique<Launcher>();
        ASSERT_TRUE(launcher_->Open(SW_SHOWNORMAL));
        main_ = launcher_->Main()->Handle();
        SetForegroundWindow(main_);
        Pump();
    }
    void TearDown() override {
        launcher_.reset();
        Pump();
        win::SetProcessStartSeam(nullptr);
    }

    // Handles everything that is queued; notes a request to end the program.
    void Pump() {
        if (forms::testing::Pump())
            quit_ = true;
    }

    HWND Control(const char* name) const { return launcher_->Main()->Control(name); }
    HWND AboutControl(const char* name) const { return launcher_->About()->Control(name); }

    // A command of the menu bar by its position, sent as the menu sends it.
    void ChooseMenu(int bar, int item) {
        HMENU popup = GetSubMenu(GetMenu(main_), bar);
        ASSERT_NE(popup, nullptr);
        const UINT id = GetMenuItemID(popup, item);
        ASSERT_NE(id, static_cast<UINT>(-1));
        SendMessageA(main_, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        Pump();
    }
    void ClickButton(HWND button) {
        SendMessageA(button, BM_CLICK, 0, 0);
        Pump();
    }
    void ClickLabel(HWND label) {
        SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        Pump();
    }
    void Key(HWND target, UINT vk) {
        PostMessageA(target, WM_KEYDOWN, vk, 1);
        PostMessageA(target, WM_KEYUP, vk, 1 | (3u << 30));
        Pump();
    }
    HWND OpenAbout() {
        ChooseMenu(1, 0);
        return launcher_->About() ? launcher_->About()->Handle() : nullptr;
    }

    RecordingStarts starts_;
    RecordingBoxes boxes_;
    std::unique_ptr<Launcher> launcher_;
    HWND main_ = nullptr;
    bool quit_ = false;
};

struct Placement {
    const char* name;
    const char* windowClass;
    RECT rect; // pixels, in the parent's client area
};

void ExpectPlacements(const forms::Form& form, std::initializer_list<Placement> rows) {
    for (const Placement& p : rows) {
        HWND h = form.Control(p.name);
        ASSERT_NE(h, nullptr) << p.name;
        EXPECT_EQ(ClassOf(h), p.windowClass) << p.name;
        const RECT r = RectInParent(h);
        EXPECT_EQ(r.left, p.rect.left) << p.name;
        EXPECT_EQ(r.top, p.rect.top) << p.name;
        EXPECT_EQ(r.right - r.left, p.rect.right) << p.name << " width";
        EXPECT_EQ(r.bottom - r.top, p.rect.bottom) << p.name << " height";
    }
}

TEST_F(LauncherWindows, MainWindowIsLaidOutInTwips) {
    EXPECT_EQ(ClassOf(main_), "FTollex");
    EXPECT_EQ(TextOf(main_), kMainCaption);
    RECT client;
    GetClientRect(main_, &client);
    EXPECT_EQ(client.right, 730);  // 10950 twips
    EXPECT_EQ(client.bottom, 404); // 6060 twips, below the menu bar
    const LONG style = GetWindowLongA(main_, GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    RECT w;
    GetWindowRect(main_, &w);
    EXPECT_NEAR(w.left, (GetSystemMetrics(SM_CXSCREEN) - (w.right - w.left)) / 2, 1);
    EXPECT_NEAR(w.top, (GetSystemMetrics(SM_CYSCREEN) - (w.bottom - w.top)) / 2, 1);

    // {left, top, width, height}
    ExpectPlacements(*launcher_->Main(), {
                                             {"Frame2", "Button", {384, 8, 329, 345}},
                                             {"b_mdftime", "Button", {104, 296, 97, 25}},
                                             {"Label2", "Static", {16, 24, 289, 225}},
                                             {"Frame1", "Button", {16, 8, 329, 345}},
                                             {"b_tickora", "Button", {120, 296, 97, 25}},
                                             {"Label1", "Static", {8, 24, 313, 233}},
                                             {"Label4", "Static", {568, 376, 113, 17}},
                                             {"Label3", "Static", {320, 376, 233, 17}},
                                         });
    EXPECT_EQ(GetParent(Control("Label1")), Control("Frame1"));
    EXPECT_EQ(GetParent(Control("b_mdftime")), Control("Frame2"));
    EXPECT_EQ(GetWindowLongA(Control("Frame1"), GWL_STYLE) & 0x0F, BS_GROUPBOX);

    EXPECT_EQ(TextOf(Control("Frame1")), kFrame1Caption);
    EXPECT_EQ(TextOf(Control("Frame2")), kFrame2Caption);
    EXPECT_EQ(TextOf(Control("b_tickora")), kTickoraCaption);
    EXPECT_EQ(TextOf(Control("b_mdftime")), kMdftimeCaption);
    EXPECT_EQ(TextOf(Control("Label1")), kLabel1Text);
    EXPECT_EQ(TextOf(Control("Label2")), kLabel2Text);
    EXPECT_EQ(TextOf(Control("Label3")), settings::kMakerNotice);
    EXPECT_EQ(TextOf(Control("Label4")), settings::kCompanyUrl);
}

TEST_F(LauncherWindows, ResizingMovesNothing) {
    const RECT before = RectInParent(Control("b_mdftime"));
    const RECT label = RectInParent(Control("Label4"));
    SetWindowPos(main_, nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    const RECT after = RectInParent(Control("b_mdftime"));
    const RECT labelAfter = RectInParent(Control("Label4"));
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_TRUE(EqualRect(&label, &labelAfter));
    RECT w;
    GetWindowRect(main_, &w);
    EXPECT_EQ(w.right - w.left, 500); // the border does resize
}

TEST_F(LauncherWindows, FocusStartsOnTheClockButtonAndTabsToTheEditorButton) {
    EXPECT_EQ(GetFocus(), Control("b_tickora"));
    Key(GetFocus(), VK_TAB);
    EXPECT_EQ(GetFocus(), Control("b_mdftime"));
    Key(GetFocus(), VK_TAB);
    EXPECT_EQ(GetFocus(), Control("b_tickora"));
}

TEST_F(LauncherWindows, MenuBarHasTheItemsWithoutKeysOrSeparators) {
    HMENU bar = GetMenu(main_);
    ASSERT_NE(bar, nullptr);
    const std::vector<std::vector<std::string_view>> expected{
        {kMenuOper, kMenuTickora, kMenuMdftime, kMenuExit},
        {kMenuHelp, kMenuAbout},
    };
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    for (int b = 0; b < 2; ++b) {
        char text[128] = {};
        GetMenuStringA(bar, b, text, sizeof text, MF_BYPOSITION);
        EXPECT_EQ(std::string(text), expected[b][0]);
        HMENU popup = GetSubMenu(bar, b);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(expected[b].size()) - 1);
        for (int i = 0; i + 1 < static_cast<int>(expected[b].size()); ++i) {
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_SUBMENU;
            info.dwTypeData = text;
            info.cch = sizeof text;
            ASSERT_TRUE(GetMenuItemInfoA(popup, i, TRUE, &info));
            EXPECT_EQ(std::string(text), expected[b][i + 1]);
            EXPECT_FALSE(info.fType & MFT_SEPARATOR);
            EXPECT_FALSE(info.fState & (MFS_DISABLED | MFS_GRAYED));
            EXPECT_EQ(info.hSubMenu, nullptr);
            EXPECT_EQ(std::string(text).find_first_of("&\t"), std::string::npos);
        }
    }
}

TEST_F(LauncherWindows, EachButtonAndMenuItemStartsItsToolBesideTheLauncher) {
    const std::string self = win::ModuleFileName();
    const StartRequest clock = ToolStart(self, kClockSetterFile);
    const StartRequest editor = ToolStart(self, kEditorFile);
    const StartRequest site = BrowserStart(SystemWindowsFolder(), settings::kCompanyUrl);
    struct Case {
        const char* action;
        std::function<void()> act;
        StartRequest expected;
    };
    const std::vector<Case> cases{
        {"b_tickora", [&] { ClickButton(Control("b_tickora")); }, clock},
        {"b_mdftime", [&] { ClickButton(Control("b_mdftime")); }, editor},
        {"m_tickora", [&] { ChooseMenu(0, 0); }, clock},
        {"m_mdftime", [&] { ChooseMenu(0, 1); }, editor},
        {"Label4", [&] { ClickLabel(Control("Label4")); }, site},
    };
    for (const Case& c : cases) {
        for (int round = 1; round <= 2; ++round) { // every click starts one more
            starts_.starts.clear();
            c.act();
            ASSERT_EQ(starts_.starts.size(), 1u) << c.action << " round " << round;
            EXPECT_EQ(starts_.starts[0].program, c.expected.program) << c.action;
            EXPECT_EQ(starts_.starts[0].commandLine, c.expected.commandLine) << c.action;
            EXPECT_EQ(starts_.starts[0].showState, c.expected.showState) << c.action;
        }
    }
    EXPECT_EQ(clock.showState, 0);
    EXPECT_EQ(site.showState, 2);
    EXPECT_EQ(site.commandLine, "\"" + SystemWindowsFolder() + "\\explorer.exe\" " +
                                    std::string(settings::kCompanyUrl));
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_NE(launcher_->Main(), nullptr);
}

TEST_F(LauncherWindows, AFailedStartIsReportedAndTheLauncherGoesOn) {
    starts_.result = ERROR_FILE_NOT_FOUND;
    ClickButton(Control("b_tickora"));
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    const auto& box = boxes_.boxes[0];
    EXPECT_EQ(box.owner, main_);
    EXPECT_EQ(box.caption, kMainCaption);
    EXPECT_NE(box.text.find(ToolStart(win::ModuleFileName(), kClockSetterFile).program),
              std::string::npos)
        << box.text;
    EXPECT_NE(box.text.find(SystemErrorText(ERROR_FILE_NOT_FOUND)), std::string::npos);
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_NE(launcher_->Main(), nullptr);
    EXPECT_FALSE(quit_);

    // From the About box, the box is the owner.
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    ClickLabel(AboutControl("l_url_tollex"));
    ASSERT_EQ(boxes_.boxes.size(), 2u);
    EXPECT_EQ(boxes_.boxes[1].owner, about);
    EXPECT_NE(launcher_->About(), nullptr);
}

// Without the launcher's own folder or the Windows folder, a program would be found by its
// bare name in the current folder, where anyone may have put one: nothing is started then,
// the failure box names the program, and the launcher goes on.
TEST_F(LauncherWindows, WithoutAFolderToStartFromNothingIsStartedByBareName) {
    const struct {
        const char* programPath;
        const char* windowsFolder;
        bool toolsStart, explorerStarts;
    } cases[] = {
        {"", "", false, false},
        {"tollex.exe", "", false, false},
        {"..\\tollex.exe", "windows", false, false},
        {"C:\\suite\\tollex.exe", "", true, false},
        {"", "C:\\windows", false, true},
    };
    for (const auto& c : cases) {
        launcher_.reset();
        Pump();
        launcher_ = std::make_unique<Launcher>(c.programPath, c.windowsFolder);
        ASSERT_TRUE(launcher_->Open(SW_SHOWNORMAL));
        main_ = launcher_->Main()->Handle();
        quit_ = false;
        const struct {
            const char* action;
            std::function<void()> act;
            StartRequest request;
            bool starts;
        } actions[] = {
            {"b_tickora", [&] { ClickButton(Control("b_tickora")); },
             ToolStart(c.programPath, kClockSetterFile), c.toolsStart},
            {"m_mdftime", [&] { ChooseMenu(0, 1); }, ToolStart(c.programPath, kEditorFile),
             c.toolsStart},
            {"Label4", [&] { ClickLabel(Control("Label4")); },
             BrowserStart(c.windowsFolder, settings::kCompanyUrl), c.explorerStarts},
        };
        for (const auto& a : actions) {
            const std::string where = std::string(a.action) + " from \"" + c.programPath +
                                      "\", \"" + c.windowsFolder + "\"";
            starts_.starts.clear();
            boxes_.boxes.clear();
            a.act();
            if (a.starts) {
                ASSERT_EQ(starts_.starts.size(), 1u) << where;
                EXPECT_EQ(starts_.starts[0].program, a.request.program) << where;
                EXPECT_TRUE(boxes_.boxes.empty()) << where;
                continue;
            }
            EXPECT_TRUE(starts_.starts.empty()) << where;
            ASSERT_EQ(boxes_.boxes.size(), 1u) << where;
            EXPECT_EQ(boxes_.boxes[0].owner, main_) << where;
            EXPECT_EQ(boxes_.boxes[0].caption, kStartFailedCaption) << where;
            EXPECT_EQ(boxes_.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR)) << where;
            EXPECT_EQ(boxes_.boxes[0].text,
                      StartFailureText(a.request.program, SystemErrorText(ERROR_PATH_NOT_FOUND)))
                << where;
            EXPECT_NE(launcher_->Main(), nullptr) << where;
            EXPECT_FALSE(quit_) << where;
        }
    }
}

TEST_F(LauncherWindows, AboutBoxIsLaidOutAndOwnedByNoVisibleWindow) {
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(ClassOf(about), "frmAbout");
    EXPECT_EQ(TextOf(about), kAboutCaption);
    EXPECT_TRUE(IsWindowVisible(about));
    RECT client;
    GetClientRect(about, &client);
    EXPECT_EQ(client.right, 380);  // 5700 twips
    EXPECT_EQ(client.bottom, 200); // 3000 twips
    const LONG style = GetWindowLongA(about, GWL_STYLE);
    const LONG exStyle = GetWindowLongA(about, GWL_EXSTYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    EXPECT_TRUE(exStyle & WS_EX_DLGMODALFRAME);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    // Owned (so no taskbar button), but not by the main window, which may close first.
    HWND owner = GetWindow(about, GW_OWNER);
    EXPECT_NE(owner, nullptr);
    EXPECT_NE(owner, main_);
    EXPECT_FALSE(IsWindowVisible(owner));

    ExpectPlacements(*launcher_->About(), {
                                              {"picIcon", "Static", {16, 16, 36, 36}},
                                              {"cmdOK", "Button", {283, 168, 84, 23}},
                                              {"l_url_tollex", "Static", {200, 120, 145, 17}},
                                              {"l_url_velbrin", "Static", {72, 120, 105, 17}},
                                              {"lblDescription", "Static", {72, 56, 291, 62}},
                                              {"lblTitle", "Static", {70, 24, 259, 24}},
                                              {"lblDisclaimer", "Static", {17, 168, 258, 23}},
                                          });
    EXPECT_EQ(TextOf(AboutControl("cmdOK")), "OK");
    EXPECT_EQ(TextOf(AboutControl("lblTitle")), kAboutTitle);
    EXPECT_EQ(TextOf(AboutControl("lblDescription")), AboutDescription(settings::kSupportPhone));
    EXPECT_EQ(TextOf(AboutControl("lblDisclaimer")), settings::kMakerNotice);
    EXPECT_EQ(TextOf(AboutControl("l_url_velbrin")), settings::kCompanyUrl);
    EXPECT_EQ(TextOf(AboutControl("l_url_tollex")), settings::kProductUrl);
    EXPECT_EQ(GetWindowLongA(AboutControl("cmdOK"), GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetFocus(), AboutControl("cmdOK"));

    // The picture: our 32 x 32 icon, the box's inside exactly its size.
    HICON icon = reinterpret_cast<HICON>(SendMessageA(AboutControl("picIcon"), STM_GETICON, 0, 0));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObjectA(info.hbmColor, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_EQ(bm.bmHeight, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    RECT picture;
    GetClientRect(AboutControl("picIcon"), &picture);
    EXPECT_EQ(picture.right, 32);
    EXPECT_EQ(picture.bottom, 32);
}

// A box that cannot be resized, minimised or maximised offers only Move and Close.
TEST_F(LauncherWindows, AboutBoxSystemMenuHoldsOnlyMoveAndClose) {
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    HMENU menu = GetSystemMenu(about, FALSE);
    ASSERT_NE(menu, nullptr);
    // Wine puts an item of its own ("About Wine") on every system menu.
    constexpr UINT kWineAbout = 0xF141;
    std::vector<UINT> commands;
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_ID;
        ASSERT_TRUE(GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &item));
        if (!(item.fType & MFT_SEPARATOR) && item.wID != kWineAbout)
            commands.push_back(item.wID);
    }
    EXPECT_EQ(commands, (std::vector<UINT>{SC_MOVE, SC_CLOSE}));
    // The main window keeps its own full menu: the trimming is the box's alone.
    HMENU mainMenu = GetSystemMenu(main_, FALSE);
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_NE(GetMenuState(mainMenu, SC_MINIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
}

// The text colour a label is drawn with, asked of its parent as the label itself asks.
COLORREF LabelTextColour(HWND label) {
    HDC dc = CreateCompatibleDC(nullptr);
    SetTextColor(dc, RGB(1, 2, 3));
    SendMessageA(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(label));
    const COLORREF colour = GetTextColor(dc);
    DeleteDC(dc);
    return colour;
}

TEST_F(LauncherWindows, LinksAreInTheHighlightColourAndOtherLabelsAsDesigned) {
    ASSERT_NE(OpenAbout(), nullptr);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(LabelTextColour(Control("Label4")), highlight);
    EXPECT_EQ(LabelTextColour(AboutControl("l_url_velbrin")), highlight);
    EXPECT_EQ(LabelTextColour(AboutControl("l_url_tollex")), highlight);
    for (const char* name : {"lblDescription", "lblTitle", "lblDisclaimer"})
        EXPECT_EQ(LabelTextColour(AboutControl(name)), RGB(0, 0, 0)) << name;
    // The main window's other labels keep the system's text colour.
    EXPECT_EQ(LabelTextColour(Control("Label3")), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(LabelTextColour(Control("Label1")), GetSysColor(COLOR_WINDOWTEXT));
    // No underline: the links use the form's font as every label does.
    EXPECT_EQ(SendMessageA(Control("Label4"), WM_GETFONT, 0, 0),
              SendMessageA(Control("Label3"), WM_GETFONT, 0, 0));
    EXPECT_EQ(SendMessageA(AboutControl("l_url_tollex"), WM_GETFONT, 0, 0),
              SendMessageA(AboutControl("lblTitle"), WM_GETFONT, 0, 0));
}

TEST_F(LauncherWindows, AboutLinksOpenTheirAddressesAndTheBoxStays) {
    ASSERT_NE(OpenAbout(), nullptr);
    const std::string windows = SystemWindowsFolder();
    ClickLabel(AboutControl("l_url_velbrin"));
    ClickLabel(AboutControl("l_url_tollex"));
    ClickLabel(AboutControl("l_url_tollex"));
    ASSERT_EQ(starts_.starts.size(), 3u);
    const StartRequest company = BrowserStart(windows, settings::kCompanyUrl);
    const StartRequest product = BrowserStart(windows, settings::kProductUrl);
    EXPECT_EQ(starts_.starts[0].commandLine, company.commandLine);
    EXPECT_EQ(starts_.starts[1].commandLine, product.commandLine);
    EXPECT_EQ(starts_.starts[2].commandLine, product.commandLine);
    for (const auto& s : starts_.starts) {
        EXPECT_EQ(s.program, windows + "\\explorer.exe");
        EXPECT_EQ(s.showState, 2);
    }
    EXPECT_NE(launcher_->About(), nullptr);
}

TEST_F(LauncherWindows, ThereIsOneAboutBoxAndChoosingItAgainBringsItToTheFront) {
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    SetActiveWindow(main_);
    Pump();
    ASSERT_EQ(GetActiveWindow(), main_);
    EXPECT_EQ(OpenAbout(), about);
    EXPECT_EQ(GetActiveWindow(), about);
    int boxes = 0;
    for (HWND h = FindWindowA("frmAbout", nullptr); h;
         h = FindWindowExA(nullptr, h, "frmAbout", nullptr))
        boxes += GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId();
    EXPECT_EQ(boxes, 1);
}

TEST_F(LauncherWindows, EnterEscOkAndCloseButtonCloseTheAboutBox) {
    struct Way {
        const char* name;
        std::function<void(HWND)> close;
    };
    const std::vector<Way> ways{
        {"Enter", [&](HWND) { Key(AboutControl("cmdOK"), VK_RETURN); }},
        {"Esc", [&](HWND) { Key(AboutControl("cmdOK"), VK_ESCAPE); }},
        {"cmdOK", [&](HWND) { ClickButton(AboutControl("cmdOK")); }},
        {"close button",
         [&](HWND box) {
             SendMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
             Pump();
         }},
    };
    for (const Way& way : ways) {
        HWND about = OpenAbout();
        ASSERT_NE(about, nullptr) << way.name;
        // Built again each time, with the same content.
        EXPECT_EQ(TextOf(about), kAboutCaption) << way.name;
        EXPECT_EQ(TextOf(AboutControl("lblTitle")), kAboutTitle) << way.name;
        way.close(about);
        EXPECT_FALSE(IsWindow(about)) << way.name;
        EXPECT_EQ(launcher_->About(), nullptr) << way.name;
        EXPECT_NE(launcher_->Main(), nullptr) << way.name;
    }
    EXPECT_FALSE(quit_);
    EXPECT_TRUE(starts_.starts.empty());
}

TEST_F(LauncherWindows, SeparatorIsAGreyLineOnAWhiteOne) {
    ASSERT_NE(OpenAbout(), nullptr);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 380, 200);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF back = RGB(10, 20, 30);
    HBRUSH brush = CreateSolidBrush(back);
    RECT all{0, 0, 380, 200};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SendMessageA(launcher_->About()->Handle(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                 PRF_CLIENT);
    const COLORREF grey = RGB(128, 128, 128), white = RGB(255, 255, 255);
    // Across the box at y 144 (2160 twips), from x 8 (120 twips).
    std::string column;
    for (int y = 141; y <= 147; ++y) {
        const COLORREF c = GetPixel(dc, 200, y);
        column += c == grey ? 'g' : c == white ? 'w' : c == back ? '.' : '?';
    }
    EXPECT_NE(column.find("g"), std::string::npos) << column;
    EXPECT_NE(column.find("w"), std::string::npos) << column;
    EXPECT_EQ(GetPixel(dc, 200, 144), grey) << column; // the grey one lies on top
    EXPECT_EQ(column.find('?'), std::string::npos) << column;
    std::printf("separator at x 200, y 141..147: %s\n", column.c_str());
    EXPECT_EQ(GetPixel(dc, 5, 144), back);   // starts at x 8 (the wide pen's round end: 7)
    EXPECT_EQ(GetPixel(dc, 378, 144), grey); // the grey line is the longer one
    EXPECT_EQ(GetPixel(dc, 380 - 1, 144), back);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(LauncherWindows, ExitAnsweredNoLeavesBothWindows) {
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    boxes_.defaultAnswer = IDNO;
    ChooseMenu(0, 2);
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    const auto& box = boxes_.boxes[0];
    EXPECT_EQ(box.owner, main_);
    EXPECT_EQ(box.text, kExitQuestion);
    EXPECT_EQ(box.caption, kExitCaption);
    // Yes and No, Yes the default, no icon.
    EXPECT_EQ(box.type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(box.type & MB_ICONMASK, 0u);
    EXPECT_EQ(box.type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON1));
    EXPECT_FALSE(boxes_.aboutEnabled[0]); // the question holds the About box too
    EXPECT_TRUE(IsWindowEnabled(about));
    EXPECT_TRUE(IsWindow(main_));
    EXPECT_TRUE(IsWindow(about));
    EXPECT_FALSE(quit_);
}

TEST_F(LauncherWindows, ExitAnsweredYesEndsTheProgramWithItsAboutBox) {
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    boxes_.defaultAnswer = IDYES;
    ChooseMenu(0, 2);
    EXPECT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_FALSE(IsWindow(about));
    EXPECT_TRUE(quit_);
}

TEST_F(LauncherWindows, TheProgramEndsWithItsLastWindow) {
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    SendMessageA(main_, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_TRUE(IsWindowVisible(about));
    EXPECT_TRUE(boxes_.boxes.empty()); // no question on the close button
    EXPECT_FALSE(quit_);
    ClickButton(AboutControl("cmdOK"));
    EXPECT_FALSE(IsWindow(about));
    EXPECT_TRUE(quit_);
}

TEST_F(LauncherWindows, ClosingTheMainWindowAloneEndsTheProgram) {
    SendMessageA(main_, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(IsWindow(main_));
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_TRUE(quit_);
}

// Every label holds its text, as wrapped in its width with the font in use, at the line pitch
// of 宋体 at 9 points (12 pixels), for which the windows are laid out; a single-line label
// (a web address, the maker's notice) must not wrap at all. This catches a setting too long
// for its label as well as a text that outgrew its place.
TEST_F(LauncherWindows, LabelsHoldTheirTextAtTheDesignedLinePitch) {
    ASSERT_NE(OpenAbout(), nullptr);
    constexpr int kLinePitch = 12;
    std::vector<HWND> labels;
    for (const char* n : {"Label1", "Label2", "Label3", "Label4"})
        labels.push_back(Control(n));
    for (const char* n :
         {"l_url_tollex", "l_url_velbrin", "lblDescription", "lblTitle", "lblDisclaimer"})
        labels.push_back(AboutControl(n));
    for (HWND label : labels) {
        RECT box;
        GetClientRect(label, &box);
        HDC dc = GetDC(label);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(label, WM_GETFONT, 0, 0)));
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        const std::string text = TextOf(label);
        RECT need{0, 0, box.right, 0};
        const int height = DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &need,
                                     DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
        SelectObject(dc, old);
        ReleaseDC(label, dc);
        const int lines = (height + tm.tmHeight - 1) / tm.tmHeight;
        EXPECT_LE(need.right, box.right) << text;
        EXPECT_LE(lines * kLinePitch, box.bottom) << text << ": " << lines << " lines";
    }
}

} // namespace
} // namespace tollex::launcher
