// Form1's handlers against real windows and real files, in process. The modal boxes and the
// file-open dialog are replaced by recorders; the file calls are recorded on their way to the
// system, so that what is handed to the set-times and set-attributes calls can be checked where
// Wine cannot show it (no creation time kept, archive always reported).
#include "forms/application.h"
#include "tests/driver/driver.h"
#include "win32/file_time_chain.h"
#include "editor/main_form.h"
#include "forms/open_dialog.h"
#include "editor/start_show.h"
#include "editor/tests/test_support.h"
#include "win32/unique_handle.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tollex::editor {
namespace {

using namespace testing;

// The file calls on their way to the system, with failures to order.
struct RecordingFiles : FileApi {
    struct Call {
        std::string what;
        std::string path;
        DWORD attributes = 0;
    };
    std::vector<Call> calls;
    std::vector<std::string> asked; // paths handed to the attribute query and the search
    std::optional<FILETIME> creation, lastAccess, lastWrite;
    std::optional<DWORD> attributesOverride; // what GetAttributes/FindFirst report
    std::optional<DWORD> sizeHigh, sizeLow;
    std::optional<FILETIME> foundCreation; // what FindFirst reports (Wine keeps none of its own)
    bool failFind = false, failOpen = false, failTimes = false, failFinalAttributes = false;

    DWORD GetAttributes(const std::string& path) override {
        asked.push_back(path);
        const DWORD real = FileApi::GetAttributes(path);
        return attributesOverride && real != INVALID_FILE_ATTRIBUTES ? *attributesOverride : real;
    }
    bool FindFirst(const std::string& path, WIN32_FIND_DATAA& entry) override {
        asked.push_back(path);
        if (failFind || !FileApi::FindFirst(path, entry))
            return false;
        if (attributesOverride)
            entry.dwFileAttributes = *attributesOverride;
        if (sizeHigh)
            entry.nFileSizeHigh = *sizeHigh;
        if (sizeLow)
            entry.nFileSizeLow = *sizeLow;
        if (foundCreation)
            entry.ftCreationTime = *foundCreation;
        return true;
    }
    bool SetAttributes(const std::string& path, DWORD attributes) override {
        calls.push_back({"attributes", path, attributes});
        // The final set comes after the times were set (clear `calls` between applies).
        bool final = false;
        for (const auto& c : calls)
            final = final || c.what == "times";
        if (final && failFinalAttributes)
            return false;
        return FileApi::SetAttributes(path, attributes);
    }
    HANDLE OpenForWrite(const std::string& path) override {
        calls.push_back({"open", path});
        return failOpen ? INVALID_HANDLE_VALUE : FileApi::OpenForWrite(path);
    }
    bool SetTimes(HANDLE file, const FILETIME& c, const FILETIME& a, const FILETIME& w) override {
        calls.push_back({"times", {}});
        creation = c;
        lastAccess = a;
        lastWrite = w;
        return !failTimes && FileApi::SetTimes(file, c, a, w);
    }
    void Close(HANDLE file) override {
        calls.push_back({"close", {}});
        FileApi::Close(file);
    }
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.what);
        return out;
    }
};

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override { Make("quillet.exe"); }
    void Make(const std::string& commandLine) {
        form.reset();
        form.emplace(commandLine, files, registry);
        ASSERT_TRUE(form->Create());
        forms::Application::Get().SetTitle("修改文件的属性、时间");
        forms::Application::Get().SetMainForm(&*form);
        ShowMainForm(*form, SW_SHOWNORMAL);
        Pump();
    }
    void TearDown() override {
        forms::Application::Get().SetMainForm(nullptr);
        form.reset();
    }
    void Select(const std::string& path) {
        form->SetText("Edit_src", path);
        form->cb_okClick();
    }
    bool Selected() { return IsWindowEnabled(form->Control("em_sj1")) != 0; }
    std::string Focused() { return std::string(form->NameOf(GetFocus())); }

    RecordingBoxes boxes;
    RecordingFiles files;
    RegistryApi registry;
    TempFolder temp;
    std::optional<TForm1> form;
};

// --- The window ----------------------------------------------------------------------------

TEST_F(Form1Test, WindowIsLaidOutAsDesigned) {
    HWND w = form->Handle();
    EXPECT_EQ(driver::ClassOf(w), "TForm1");
    EXPECT_EQ(driver::TextOf(w), "Datrelle");
    RECT client;
    GetClientRect(w, &client);
    EXPECT_EQ(client.right, 547);
    EXPECT_EQ(client.bottom, 389);
    const LONG style = GetWindowLongA(w, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_LE(std::abs((r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);

    // Position within the form's client area, class and caption of a sample of every kind,
    // nested ones included (GroupBox1 7,55 + GroupBox2 32,173 + own place).
    const struct {
        const char* name;
        const char* cls;
        RECT rect;
        const char* caption;
    } expected[] = {
        {"Label1", "Static", {16, 26, 64, 38}, "文件名："},
        {"Edit_src", "Edit", {65, 23, 394, 43}, ""},
        {"cb_browse", "Button", {397, 20, 438, 45}, "浏览"},
        {"cb_ok", "Button", {448, 19, 523, 44}, "选择"},
        {"GroupBox1", "Button", {7, 55, 536, 348}, "文件属性"},
        {"Label7", "Static", {57, 202, 117, 214}, "访问时间："},
        {"Edit_filename", "Edit", {127, 73, 528, 93}, ""},
        {"em_sj3", "Edit", {127, 197, 311, 217}, "    年  月  日   时  分  秒"},
        {"GroupBox2", "Button", {39, 228, 368, 333}, "属性"},
        {"cbx_sys", "Button", {223, 292, 279, 309}, "系统"},
        {"cb_chg", "Button", {423, 239, 498, 264}, "修改"},
        {"cb_create", "Button", {14, 360, 124, 385}, "建立关联"},
        {"cb_exit", "Button", {423, 360, 533, 385}, "退出"},
    };
    for (const auto& e : expected) {
        HWND c = form->Control(e.name);
        ASSERT_TRUE(c) << e.name;
        RECT cr;
        GetWindowRect(c, &cr);
        MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&cr), 2);
        EXPECT_EQ(cr.left, e.rect.left) << e.name;
        EXPECT_EQ(cr.top, e.rect.top) << e.name;
        EXPECT_EQ(cr.right, e.rect.right) << e.name;
        EXPECT_EQ(cr.bottom, e.rect.bottom) << e.name;
        EXPECT_EQ(driver::ClassOf(c), e.cls) << e.name;
        EXPECT_EQ(driver::TextOf(c), e.caption) << e.name;
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(c, WM_GETFONT, 0, 0)), form->Font());
    }
    EXPECT_TRUE(GetWindowLongA(form->Control("Edit_len"), GWL_STYLE) & ES_READONLY);
    EXPECT_EQ(GetDlgCtrlID(form->Control("cb_delete")), Form1ControlId("cb_delete"));
}

TEST_F(Form1Test, FocusStartsInEditSrcAndFollowsTheSequenceWithoutTheDisabledGroup) {
    EXPECT_EQ(Focused(), "Edit_src");
    auto names = [&] {
        std::vector<std::string> out;
        for (HWND h : form->FocusSequence())
            out.emplace_back(form->NameOf(h));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(), (V{"Edit_src", "cb_browse", "cb_ok", "cb_create", "cb_delete", "cb_about",
                          "cb_exit"}));
    Select(temp.File("a.wav"));
    EXPECT_EQ(names(), (V{"Edit_src", "cb_browse", "cb_ok", "Edit_filename", "Edit_len", "em_sj1",
                          "em_sj2", "em_sj3", "cbx_readonly", "cbx_hide", "cbx_doc", "cbx_sys",
                          "cb_chg", "cb_create", "cb_delete", "cb_about", "cb_exit"}));
}

TEST_F(Form1Test, EnterMovesTheFocusOnAndPressesAFocusedButton) {
    Select(temp.File("a.wav"));
    const struct {
        const char* from;
        const char* to;
    } moves[] = {{"Edit_src", "cb_browse"},
                 {"em_sj3", "cbx_readonly"},
                 {"cbx_sys", "cb_chg"},
                 {"Edit_len", "em_sj1"}};
    for (const auto& m : moves) {
        form->Focus(m.from);
        driver::PressKey(form->Control(m.from), VK_RETURN);
        Pump();
        EXPECT_EQ(Focused(), m.to) << m.from;
    }
    EXPECT_EQ(driver::TextOf(form->Control("Edit_src")), temp.Path() + "\\a.wav"); // no CR

    boxes.answers = {IDNO};
    form->Focus("cb_chg");
    driver::PressKey(form->Control("cb_chg"), VK_RETURN);
    Pump();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "是否修改文件的属性和文件时间？");

    form->Focus("cb_exit"); // Tab wraps round to the start
    driver::PressKey(form->Control("cb_exit"), VK_TAB);
    Pump();
    EXPECT_EQ(Focused(), "Edit_src");
}

TEST_F(Form1Test, TheFileNameBoxTakesTypingBeyondTheSystemsLimitOf30000Characters) {
    // Typed at the end of a text of 30,000 characters: a plain edit box refuses it (so the
    // case shows the limit), Edit_src takes it.
    const std::string text = "C:\\" + std::string(29997, 'a');
    win::UniqueWindow plain(CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 100, 20,
                                            form->Handle(), nullptr, nullptr, nullptr));
    const struct {
        HWND box;
        const char* typed; // what the box holds after the 30,000 characters
    } cases[] = {{plain.get(), ""}, {form->Control("Edit_src"), "\\b.wav"}};
    for (const auto& c : cases) {
        driver::SetText(c.box, text);
        ASSERT_EQ(driver::TextOf(c.box).size(), 30000u);
        SetFocus(c.box);
        SendMessageA(c.box, EM_SETSEL, 30000, 30000);
        driver::TypeChars(c.box, "\\b.wav");
        Pump();
        // Compared in parts: a failure message of 30,000 characters would help nobody.
        const std::string now = driver::TextOf(c.box);
        ASSERT_GE(now.size(), 30000u);
        EXPECT_TRUE(now.compare(0, text.size(), text) == 0);
        EXPECT_EQ(now.substr(30000), c.typed);
    }
}

// --- Select --------------------------------------------------------------------------------

TEST_F(Form1Test, SelectShowsLengthTimesAndAttributesOfTheFile) {
    const std::string path = temp.File("录音 文件\\REC 0001.WAV", 1234);
    FileTimes t;
    t.creation = LocalToFileTime({2008, 1, 2, 3, 4, 6});
    t.lastWrite = LocalToFileTime({2009, 6, 19, 8, 5, 4});
    t.lastAccess = LocalToFileTime({2009, 6, 20, 21, 17, 36});
    ASSERT_TRUE(SetTimes(path, t));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
    // Wine reports the last write time as the creation time: the entry carries its own.
    files.foundCreation = t.creation;

    form->Focus("cb_ok");
    Select(path);
    EXPECT_TRUE(boxes.notices.empty());
    EXPECT_TRUE(Selected());
    EXPECT_EQ(Focused(), "cb_ok"); // select moves no focus
    EXPECT_EQ(form->Text("Edit_filename"), path);
    EXPECT_EQ(form->Text("Edit_len"), "1234");
    EXPECT_EQ(form->Text("em_sj1"), "2008年01月02日 03时04分06秒");
    EXPECT_EQ(form->Text("em_sj2"), "2009年06月19日 08时05分04秒");
    EXPECT_EQ(form->Text("em_sj3"), "2009年06月20日 21时17分36秒");
    EXPECT_FALSE(form->Checked("cbx_readonly"));
    EXPECT_TRUE(form->Checked("cbx_hide"));
    EXPECT_TRUE(form->Checked("cbx_doc"));
    EXPECT_FALSE(form->Checked("cbx_sys"));

    // The check boxes show each bit of the entry, and only those.
    const struct {
        DWORD attributes;
        bool readonly, hide, doc, sys;
    } cases[] = {{0, false, false, false, false},
                 {0x01, true, false, false, false},
                 {0x04, false, false, false, true},
                 {0x27 | 0x2000, true, true, true, true}};
    for (const auto& c : cases) {
        files.attributesOverride = c.attributes;
        Select(path);
        EXPECT_EQ(form->Checked("cbx_readonly"), c.readonly) << c.attributes;
        EXPECT_EQ(form->Checked("cbx_hide"), c.hide) << c.attributes;
        EXPECT_EQ(form->Checked("cbx_doc"), c.doc) << c.attributes;
        EXPECT_EQ(form->Checked("cbx_sys"), c.sys) << c.attributes;
    }
}

TEST_F(Form1Test, LengthIsTheFullSizeInDecimal) {
    const std::string path = temp.File("big.wav");
    const struct {
        DWORD high, low;
        const char* shown;
    } cases[] = {{0, 2147483647u, "2147483647"},
                 {0, 2147483648u, "2147483648"},
                 {0, 4294967295u, "4294967295"},
                 {1, 5, "4294967301"},
                 {0, 0, "0"}};
    for (const auto& c : cases) {
        files.sizeHigh = c.high;
        files.sizeLow = c.low;
        Select(path);
        EXPECT_EQ(form->Text("Edit_len"), c.shown);
    }
}

TEST_F(Form1Test, BadInputToSelectIsReportedAndLeavesTheWindowAsItWas) {
    const std::string good = temp.File("good.wav", 77);
    temp.File("other.wav");
    const std::string folder = temp.Folder("子目录");
    Select(good);
    ASSERT_TRUE(Selected());
    // `asked`: whether the path may reach the system at all. A wildcard or device path is
    // refused before anything is asked of the system about it.
    const struct {
        std::string text;
        const char* message;
        bool asked;
    } cases[] = {
        {"", "请先输入文件名！", false},
        {"  \t ", "请先输入文件名！", false},
        {folder, "输入的文件不存在！请重新输入", true},
        {temp.Path() + "\\missing.wav", "输入的文件不存在！请重新输入", true},
        // One path of each kind that is refused by its text alone (every form of each:
        // editor/logic/tests/path_checks_test.cpp): a wildcard, a reserved device name, the
        // device namespace, and a "\\?\" path that is no drive, UNC or volume path.
        {temp.Path() + "\\*.wav", "输入的文件不存在！请重新输入", false},
        {"NUL", "输入的文件不存在！请重新输入", false},
        {"\\\\.\\COM1", "输入的文件不存在！请重新输入", false},
        {"\\\\?\\GLOBALROOT\\Device\\Null", "输入的文件不存在！请重新输入", false},
    };
    for (const auto& c : cases) {
        boxes.notices.clear();
        files.asked.clear();
        std::string focusDuringNotice;
        boxes.onNotice = [&] { focusDuringNotice = Focused(); };
        form->Focus("cb_ok");
        Select(c.text);
        boxes.onNotice = nullptr; // nothing may keep the string of this round
        ASSERT_EQ(boxes.notices.size(), 1u) << c.text;
        EXPECT_EQ(boxes.notices[0], c.message) << c.text;
        if (!c.asked) {
            EXPECT_TRUE(files.asked.empty()) << c.text;
        }
        EXPECT_EQ(focusDuringNotice, "cb_ok") << c.text; // the notice first, then the focus
        EXPECT_EQ(Focused(), "Edit_src") << c.text;
        // Setting the text disabled the group (a change); the values stay from the last select.
        EXPECT_FALSE(Selected()) << c.text;
        EXPECT_EQ(form->Text("Edit_filename"), good) << c.text;
        EXPECT_EQ(form->Text("Edit_len"), "77") << c.text;
    }
    files.failFind = true;
    boxes.notices.clear();
    Select(good);
    EXPECT_EQ(boxes.notices, std::vector<std::string>{"不能取出文件的属性！"});
    EXPECT_FALSE(Selected());
}

TEST_F(Form1Test, NamesThatOnlyLookLikeDevicesAreFiles) {
    const std::string folder = temp.Folder("设备 名");
    for (const char* name : {"CONSOLE.wav", "COM10.wav", "com.wav", "LPTX", "NULL", "auxi.wav",
                             "a.con", "x NUL.wav", "prn_1.wav", "CON-1"}) {
        const std::string path = temp.File(std::string("设备 名\\") + name, 3);
        for (const std::string& text : {path, "\\\\?\\" + path}) {
            boxes.notices.clear();
            Select(text);
            EXPECT_TRUE(boxes.notices.empty()) << text;
            EXPECT_TRUE(Selected()) << text;
            EXPECT_EQ(form->Text("Edit_len"), "3") << text;
        }
    }
    // A stream of an ordinary file is no device either: it reaches the system.
    files.asked.clear();
    Select(folder + "\\CONSOLE.wav:nul");
    EXPECT_FALSE(files.asked.empty());
}

TEST_F(Form1Test, ChangingTheFileNameDisablesTheGroupAndKeepsItsValues) {
    const std::string path = temp.File("a.wav", 5);
    Select(path);
    ASSERT_TRUE(Selected());
    form->Focus("Edit_src");
    driver::TypeChars(form->Control("Edit_src"), "x");
    Pump();
    EXPECT_FALSE(Selected());
    EXPECT_FALSE(IsWindowEnabled(form->Control("cb_chg")));
    EXPECT_EQ(form->Text("Edit_len"), "5");
    form->SetText("Edit_src", path); // back to the same path: still a change
    EXPECT_FALSE(Selected());
    form->cb_okClick();
    EXPECT_TRUE(Selected());
}

// --- Apply ---------------------------------------------------------------------------------

class ApplyTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        path = temp.File("rec.wav", 10);
        Select(path);
        ASSERT_TRUE(Selected());
        form->SetText("em_sj1", "2001年02月03日 04时05分06秒");
        form->SetText("em_sj2", "2002年03月04日 05时06分17秒");
        form->SetText("em_sj3", "2003年04月05日 06时07分08秒");
        boxes.boxes.clear();
        files.calls.clear();
    }
    std::string path;
};

TEST_F(ApplyTest, AskFirstThenClearOpenSetTheTimesCloseAndSetTheAttributes) {
    form->SetChecked("cbx_doc", false);
    form->SetChecked("cbx_hide", true);
    form->SetChecked("cbx_readonly", true);
    form->cb_chgClick();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "是否修改文件的属性和文件时间？");
    EXPECT_EQ(boxes.boxes[0].caption, "请您确定");
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes.boxes[0].owner, form->Handle());
    EXPECT_TRUE(boxes.notices.empty());
    EXPECT_EQ(files.Sequence(),
              (std::vector<std::string>{"attributes", "open", "times", "close", "attributes"}));
    EXPECT_EQ(files.calls[0].attributes, 0u);
    EXPECT_EQ(files.calls[1].path, path);
    EXPECT_EQ(files.calls[4].attributes, DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN});
    // Creation from em_sj1, last access from em_sj3, last write from em_sj2 (odd second 17
    // stored as 16, as the DOS format keeps it).
    EXPECT_TRUE(SameTime(*files.creation, LocalToFileTime({2001, 2, 3, 4, 5, 6})));
    EXPECT_TRUE(SameTime(*files.lastAccess, LocalToFileTime({2003, 4, 5, 6, 7, 8})));
    EXPECT_TRUE(SameTime(*files.lastWrite, LocalToFileTime({2002, 3, 4, 5, 6, 16})));

    // From outside: the times and attributes the file has now.
    const FileTimes t = TimesOf(path);
    EXPECT_TRUE(SameTime(t.lastWrite, LocalToFileTime({2002, 3, 4, 5, 6, 16})));
    EXPECT_TRUE(SameTime(t.lastAccess, LocalToFileTime({2003, 4, 5, 6, 7, 8})));
    const DWORD a = GetFileAttributesA(path.c_str());
    EXPECT_TRUE(a & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(a & FILE_ATTRIBUTE_HIDDEN);
    // The window is not read back: the field keeps the odd second, the group stays enabled.
    EXPECT_EQ(form->Text("em_sj2"), "2002年03月04日 05时06分17秒");
    EXPECT_TRUE(Selected());
    form->cb_okClick();
    EXPECT_EQ(form->Text("em_sj2"), "2002年03月04日 05时06分16秒");
    EXPECT_TRUE(form->Checked("cbx_readonly")); // and a read-only file is selected again

    // Applying to the now read-only file works too, and all boxes off leaves no attribute.
    for (const char* box : {"cbx_readonly", "cbx_hide", "cbx_doc", "cbx_sys"})
        form->SetChecked(box, false);
    files.calls.clear();
    form->cb_chgClick();
    EXPECT_TRUE(boxes.notices.empty());
    EXPECT_EQ(files.calls.back().attributes, 0u);
    EXPECT_FALSE(GetFileAttributesA(path.c_str()) &
                 (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
}

TEST_F(ApplyTest, KeepsTheAttributesTheWindowDoesNotShow) {
    files.attributesOverride = FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_TEMPORARY |
                               FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY;
    form->SetChecked("cbx_sys", true);
    form->SetChecked("cbx_doc", false);
    form->SetChecked("cbx_readonly", false);
    form->cb_chgClick();
    ASSERT_EQ(files.Sequence().back(), "attributes");
    EXPECT_EQ(files.calls.front().attributes,
              DWORD{FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_TEMPORARY});
    EXPECT_EQ(files.calls.back().attributes,
              DWORD{FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_TEMPORARY |
                    FILE_ATTRIBUTE_SYSTEM});
}

TEST_F(ApplyTest, AnsweredNoNothingIsReadOrChanged) {
    form->SetText("em_sj1", "2001年13月03日 04时05分06秒");
    const FileTimes before = TimesOf(path);
    boxes.answers = {IDNO};
    form->cb_chgClick();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.notices.empty());
    EXPECT_TRUE(files.calls.empty());
    EXPECT_TRUE(SameTime(TimesOf(path).lastWrite, before.lastWrite));
}

TEST_F(ApplyTest, OnlyTheFirstBadTimeIsReportedAndFocusedAndTheFileIsUntouched) {
    const std::string good = "2001年02月03日 04时05分06秒";
    const struct {
        const char* sj1;
        const char* sj2;
        const char* sj3;
        const char* message;
        const char* focus;
    } cases[] = {
        {"2001年13月03日 04时05分06秒", good.c_str(), "    年  月  日   时  分  秒",
         "创建时间错误！请重新输入！", "em_sj1"},
        {good.c_str(), "2001年02月29日 04时05分06秒", "2001年02月30日 04时05分06秒",
         "修改时间错误！请重新输入！", "em_sj2"},
        {good.c_str(), good.c_str(), "2001年02月03日 24时05分06秒", "访问时间错误！请重新输入！",
         "em_sj3"},
        // A year no file time can hold fails before the file is opened.
        {"1600年12月31日 23时59分59秒", good.c_str(), good.c_str(), "创建时间错误！请重新输入！",
         "em_sj1"},
    };
    for (const auto& c : cases) {
        form->SetText("em_sj1", c.sj1);
        form->SetText("em_sj2", c.sj2);
        form->SetText("em_sj3", c.sj3);
        boxes.notices.clear();
        form->Focus("cb_chg");
        form->cb_chgClick();
        EXPECT_EQ(boxes.notices, std::vector<std::string>{c.message}) << c.sj1;
        EXPECT_EQ(Focused(), c.focus);
        EXPECT_TRUE(files.calls.empty());
    }
}

TEST_F(ApplyTest, TimesOutsideTheDosRangeAreStoredAsTyped) {
    form->SetText("em_sj1", "1970年01月01日 08时00分01秒");
    form->SetText("em_sj2", "2150年06月07日 08时09分11秒");
    form->cb_chgClick();
    EXPECT_TRUE(boxes.notices.empty());
    EXPECT_TRUE(SameTime(*files.creation, LocalToFileTime({1970, 1, 1, 8, 0, 1})));
    EXPECT_TRUE(SameTime(*files.lastWrite, LocalToFileTime({2150, 6, 7, 8, 9, 11})));
    EXPECT_TRUE(SameTime(TimesOf(path).lastWrite, LocalToFileTime({2150, 6, 7, 8, 9, 11})));
    form->cb_okClick();
    EXPECT_EQ(form->Text("em_sj2"), "2150年06月07日 08时09分11秒");
}

TEST_F(ApplyTest, AFailedOpenPutsTheAttributesBackAndTellsSo) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    const FileTimes before = TimesOf(path);
    files.failOpen = true;
    form->Focus("em_sj2");
    form->cb_chgClick();
    EXPECT_EQ(boxes.notices, std::vector<std::string>{"无法打开文件！不能修改文件时间！"});
    EXPECT_EQ(Focused(), "em_sj2");
    EXPECT_EQ(files.Sequence(), (std::vector<std::string>{"attributes", "open", "attributes"}));
    const DWORD a = GetFileAttributesA(path.c_str());
    EXPECT_TRUE(a & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(a & FILE_ATTRIBUTE_SYSTEM);
    EXPECT_TRUE(SameTime(TimesOf(path).lastWrite, before.lastWrite));
}

TEST_F(ApplyTest, AFileDeletedSinceTheSelectCannotBeOpened) {
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    form->cb_chgClick();
    EXPECT_EQ(boxes.notices, std::vector<std::string>{"无法打开文件！不能修改文件时间！"});
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ApplyTest, FailuresToSetTheTimesOrTheAttributesAreNotSilent) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    files.failTimes = true;
    form->cb_chgClick();
    EXPECT_EQ(boxes.notices, std::vector<std::string>{"修改文件时间失败！"});
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN); // put back

    files.failTimes = false;
    files.failFinalAttributes = true;
    files.calls.clear();
    boxes.notices.clear();
    form->cb_chgClick();
    EXPECT_EQ(boxes.notices, std::vector<std::string>{"修改文件属性失败！"});
}

TEST_F(ApplyTest, WritesToTheSelectedFileNotToTheTextTyped) {
    const std::string other = temp.File("other.wav");
    // The group is disabled by the change, so apply cannot be pressed; a call anyway would
    // still go to the selected file.
    form->SetText("Edit_src", other);
    EXPECT_FALSE(driver::Click(form->Control("cb_chg")));
    form->cb_chgClick();
    EXPECT_EQ(files.calls.at(1).path, path);
}

// --- Browse, About, Exit -------------------------------------------------------------------

// The folder of this test program as the system names it, cut at its last backslash here
// rather than by the code under test.
std::string ProgramFolder() {
    std::string path(32768, '\0');
    path.resize(GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.rfind('\\'));
}

// Makes another folder the current one while it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) {
        std::string saved(32768, '\0');
        saved.resize(GetCurrentDirectoryA(static_cast<DWORD>(saved.size()), saved.data()));
        saved_ = saved;
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryA(saved_.c_str()); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string saved_;
};

struct DialogRecord {
    std::string initialFolder, fileBox, filter;
    DWORD flags = 0;
    HWND owner = nullptr;
};

TEST_F(Form1Test, BrowseStartsInTheFolderOfTheTextAndPutsTheChoiceIntoEditSrc) {
    std::vector<DialogRecord> shown;
    std::string choose;
    forms::OpenDialog::SetRunner([&](OPENFILENAMEA& ofn) -> BOOL {
        DialogRecord r;
        r.initialFolder = ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "";
        r.fileBox = ofn.lpstrFile;
        const char* f = ofn.lpstrFilter;
        while (f && *f) {
            r.filter += f;
            r.filter += '|';
            f += strlen(f) + 1;
        }
        r.flags = ofn.Flags;
        r.owner = ofn.hwndOwner;
        shown.push_back(r);
        if (choose.empty())
            return FALSE;
        strcpy(ofn.lpstrFile, choose.c_str());
        return TRUE;
    });
    const std::string chosen = temp.File("嘰 folder\\录音.wav");
    Select(chosen);
    ASSERT_TRUE(Selected());

    // Empty or blank: the folder of the program itself, not the current folder (which CTest
    // makes the program's folder; here it is another one).
    const std::string programFolder = ProgramFolder();
    ASSERT_NE(programFolder.find('\\'), std::string::npos);
    {
        const std::string elsewhere = temp.Folder("当前目录");
        CurrentFolder current(elsewhere);
        char now[MAX_PATH * 4] = {};
        GetCurrentDirectoryA(sizeof now, now);
        ASSERT_EQ(std::string(now), elsewhere);
        form->SetText("Edit_src", "   ");
        form->cb_browseClick();
        form->SetText("Edit_src", "");
        form->cb_browseClick();
    }
    // A GBK character whose second byte is "\" (嘰 = 87 5C) in a folder name.
    form->SetText("Edit_src", temp.Path() + "\\嘰\\a.wav");
    choose = chosen;
    form->cb_browseClick();
    EXPECT_EQ(form->Text("Edit_src"), chosen);
    EXPECT_FALSE(Selected()); // browsing loads nothing
    form->SetText("Edit_src", "D:\\a.wav");
    choose.clear();
    form->cb_browseClick(); // cancelled
    EXPECT_EQ(form->Text("Edit_src"), "D:\\a.wav");
    forms::OpenDialog::SetRunner({});

    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].initialFolder, programFolder);
    EXPECT_EQ(shown[1].initialFolder, programFolder);
    EXPECT_EQ(shown[0].fileBox, "");
    EXPECT_EQ(shown[2].initialFolder, temp.Path() + "\\嘰");
    EXPECT_EQ(shown[3].initialFolder, "D:\\");
    EXPECT_EQ(shown[3].fileBox, "录音.wav"); // the name chosen last
    EXPECT_EQ(shown[0].filter, "所有文件(*.*)|*.*|");
    EXPECT_EQ(shown[0].owner, form->Handle());
    EXPECT_TRUE(shown[0].flags & OFN_HIDEREADONLY);
    EXPECT_TRUE(shown[0].flags & OFN_ENABLESIZING);
    EXPECT_FALSE(shown[0].flags & OFN_FILEMUSTEXIST);
}

TEST_F(Form1Test, AboutShowsTwoLinesAndExitClosesTheWindow) {
    form->cb_aboutClick();
    EXPECT_EQ(boxes.notices,
              std::vector<std::string>{"修改文件属性和文件时间\r\n免费的绿色软件，无需安装和付费"});
    HWND w = form->Handle();
    form->cb_exitClick();
    EXPECT_FALSE(IsWindow(w));
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)); // the program ends
}

// --- Command-line start and dropped files --------------------------------------------------

TEST_F(Form1Test, TheFirstArgumentIsSelectedOnceTheWindowIsShown) {
    const std::string path = temp.File("录音 1\\a b.wav", 3);
    const struct {
        std::string line;
        std::string selected; // empty: nothing happens
    } cases[] = {
        {"quillet.exe", ""},
        {"\"C:\\q.exe\" \"" + path + "\"", path},
        {"q.exe \"\" \"" + path + "\" second third", path},
    };
    for (const auto& c : cases) {
        form.reset();
        form.emplace(c.line, files, registry);
        ASSERT_TRUE(form->Create());
        forms::Application::Get().SetMainForm(&*form);
        Pump();
        EXPECT_EQ(form->Text("Edit_src"), ""); // nothing before the window shows
        ShowWindow(form->Handle(), SW_SHOWNORMAL);
        EXPECT_EQ(form->Text("Edit_src"), ""); // posted, not done at once
        Pump();
        EXPECT_EQ(form->Text("Edit_src"), c.selected) << c.line;
        EXPECT_EQ(Selected(), !c.selected.empty()) << c.line;
    }
    EXPECT_TRUE(boxes.notices.empty());
}

TEST_F(Form1Test, AFileDroppedOnTheWindowIsSelected) {
    const std::string path = temp.File("拖放\\d.wav", 9);
    const std::size_t size = sizeof(DROPFILES) + path.size() + 2;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), path.c_str(), path.size());
    GlobalUnlock(memory);
    SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
    EXPECT_EQ(form->Text("Edit_src"), path);
    EXPECT_TRUE(Selected());
    EXPECT_EQ(form->Text("Edit_len"), "9");
}

} // namespace
} // namespace tollex::editor
