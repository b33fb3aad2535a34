// The real quillet.exe, started as a user or the shell starts it and driven from this separate
// process through Win32 messages: its window and show states, the command-line select, the
// notice and confirmation boxes, typing into the time fields, and apply checked on real files
// from outside the program.
#include "tests/driver/driver.h"
#include "editor/main_form.h"
#include "editor/tests/test_support.h"
#include "win32/unique_handle.h"
#include "editor/verb_registration.h"

#include <shellapi.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tollex::editor {
namespace {

using namespace testing;
namespace d = tollex::driver;

constexpr char kTitle[] = "修改文件的属性、时间";

struct Editor {
    d::Process process;
    HWND form = nullptr;

    HWND operator[](const char* name) const { return d::FindChildById(form, Form1ControlId(name)); }
    std::string Text(const char* name) const { return d::TextOf((*this)[name]); }
    bool Selected() const { return IsWindowEnabled((*this)[name_sj1]) != 0; }
    std::string Focused() const {
        HWND f = d::FocusOf(form);
        for (const char* n : {"Edit_src", "cb_ok", "em_sj1", "em_sj2", "cb_chg", "cb_browse"})
            if (f == (*this)[n])
                return n;
        return f == form ? "form" : "other";
    }
    static constexpr const char* name_sj1 = "em_sj1";
};

// Starts the program with a command line after the quoted program path.
d::Process Launch(const std::string& arguments, std::optional<WORD> show = std::nullopt,
                  const std::string& program = d::BesideTest("quillet.exe")) {
    d::StartOptions o;
    o.commandLine = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
    o.showWindow = show;
    return d::StartProgram(o);
}

// Starts the program and waits for its window "Datrelle" on screen.
Editor Start(const std::string& arguments, std::optional<WORD> show = std::nullopt,
             const std::string& program = d::BesideTest("quillet.exe")) {
    Editor e;
    e.process = Launch(arguments, show, program);
    if (e.process.Started())
        e.form = d::WaitForTopLevel(e.process.Id(), "Datrelle", "TForm1");
    return e;
}

// The process's windows that the shell gives a taskbar button and an Alt+Tab entry: visible
// (minimised ones too) top-level windows without owner that are not tool windows, and any
// visible one that asks for a button.
std::vector<HWND> TaskbarEntries(DWORD processId) {
    std::vector<HWND> found;
    for (HWND w : d::TopLevelWindows(processId)) {
        const LONG ex = GetWindowLongA(w, GWL_EXSTYLE);
        if ((ex & WS_EX_APPWINDOW) || (!GetWindow(w, GW_OWNER) && !(ex & WS_EX_TOOLWINDOW)))
            found.push_back(w);
    }
    return found;
}

// Waits until the process has exactly one taskbar entry (in the state asked for) and gives it.
HWND WaitForTaskbarEntry(DWORD processId, bool minimised) {
    HWND entry = nullptr;
    d::WaitFor([&] {
        const auto entries = TaskbarEntries(processId);
        entry =
            entries.size() == 1 && (IsIconic(entries[0]) != 0) == minimised ? entries[0] : nullptr;
        return entry != nullptr;
    });
    return entry;
}

// The top-level window "Datrelle" that `owner` owns, visible or not.
HWND OwnedMainWindow(HWND owner) {
    struct Query {
        HWND owner, found;
        static BOOL CALLBACK Visit(HWND w, LPARAM lp) {
            auto& q = *reinterpret_cast<Query*>(lp);
            if (GetWindow(w, GW_OWNER) == q.owner && d::TextOf(w) == "Datrelle")
                q.found = w;
            return q.found == nullptr;
        }
    } query{owner, nullptr};
    EnumWindows(Query::Visit, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

bool Centred(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return std::abs((r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2) <= 1 &&
           std::abs((r.top + r.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2) <= 1;
}

TEST(QuilletStart, WithoutArgumentsTheWindowIsShownNormalCentredAndEmpty) {
    // Show requests as a starter may make them: none, 0 (SW_HIDE, the launcher's), 1, 10.
    for (std::optional<WORD> show :
         {std::optional<WORD>{}, std::optional<WORD>{SW_HIDE}, std::optional<WORD>{SW_SHOWNORMAL},
          std::optional<WORD>{SW_SHOWDEFAULT}}) {
        Editor e = Start("", show);
        ASSERT_TRUE(e.form) << (show ? *show : -1);
        EXPECT_TRUE(IsWindowVisible(e.form));
        EXPECT_FALSE(IsIconic(e.form));
        EXPECT_FALSE(IsZoomed(e.form));
        EXPECT_TRUE(Centred(e.form));
        EXPECT_EQ(e.Text("Edit_src"), "");
        EXPECT_TRUE(d::WaitFor([&] { return e.Focused() == "Edit_src"; }));
        EXPECT_FALSE(e.Selected());
        EXPECT_EQ(e.Text("em_sj1"), "    年  月  日   时  分  秒");
        // Nothing to report at start: looked at once the program has answered a round trip.
        ASSERT_TRUE(d::RoundTrip(e.form));
        EXPECT_EQ(d::NewDialogsShownOrNot(e.process.Id()), std::vector<HWND>{});
        // The close button ends the program without a question.
        PostMessageA(e.form, WM_CLOSE, 0, 0);
        EXPECT_EQ(e.process.WaitForExit(), std::optional<DWORD>{0});
    }
}

TEST(QuilletStart, ShowRequestThreeMaximisesAndSevenSelectsOnlyWhenRestored) {
    TempFolder temp;
    const std::string path = temp.File("最小 化\\a.wav", 12);
    {
        Editor e = Start(Quoted(path), SW_SHOWMAXIMIZED);
        ASSERT_TRUE(e.form);
        EXPECT_TRUE(IsZoomed(e.form));
        EXPECT_TRUE(d::WaitFor([&] { return e.Text("Edit_src") == path && e.Selected(); }));
    }
    // Minimised to its taskbar entry; the window itself is not shown until the entry is
    // restored, as the taskbar restores it.
    Editor e;
    e.process = Launch(Quoted(path), SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(e.process.Started());
    HWND entry = WaitForTaskbarEntry(e.process.Id(), /*minimised=*/true);
    ASSERT_TRUE(entry);
    e.form = OwnedMainWindow(entry);
    ASSERT_TRUE(e.form);
    EXPECT_FALSE(IsWindowVisible(e.form));
    EXPECT_FALSE(d::WaitFor([&] { return !e.Text("Edit_src").empty(); }, 500));
    PostMessageA(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(d::WaitFor([&] { return e.Text("Edit_src") == path && e.Selected(); }));
    EXPECT_TRUE(IsWindowVisible(e.form));
    EXPECT_FALSE(IsIconic(e.form));
    EXPECT_FALSE(IsZoomed(e.form));
    EXPECT_FALSE(IsIconic(entry));
    EXPECT_TRUE(Centred(e.form));
    EXPECT_TRUE(d::WaitFor([&] { return GetForegroundWindow() == e.form; }));
    EXPECT_EQ(e.Text("Edit_len"), "12");
}

TEST(QuilletStart, OneTaskbarEntryWithTheTitleOwnsTheWindowAndMinimisesAndRestoresTheProgram) {
    TempFolder temp;
    const std::string path = temp.File("任务栏\\a.wav", 5);
    Editor e = Start(Quoted(path));
    ASSERT_TRUE(e.form);
    ASSERT_TRUE(d::WaitFor([&] { return e.Selected(); }));
    HWND entry = WaitForTaskbarEntry(e.process.Id(), /*minimised=*/false);
    ASSERT_TRUE(entry);
    EXPECT_NE(entry, e.form);
    EXPECT_EQ(d::TextOf(entry), kTitle);
    EXPECT_EQ(GetWindow(e.form, GW_OWNER), entry);
    RECT r;
    GetWindowRect(entry, &r);
    EXPECT_TRUE(IsRectEmpty(&r)); // nothing of it on screen
    EXPECT_TRUE(d::WaitFor([&] { return GetForegroundWindow() == e.form; }));

    // An edit that a new select would undo, and the focus in that field.
    const std::string typed = "2001年02月03日 04时05分06秒";
    d::SetText(e["em_sj2"], typed);
    d::ClickAt(e["em_sj2"], 10, 8);
    ASSERT_TRUE(d::WaitFor([&] { return e.Focused() == "em_sj2"; }));

    // The window's minimise button minimises the program to its entry.
    PostMessageA(e.form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(d::WaitFor([&] { return IsIconic(entry) && !IsWindowVisible(e.form); }));
    EXPECT_EQ(TaskbarEntries(e.process.Id()), std::vector<HWND>{entry});

    // Restoring the entry brings the window back active, as it was, with the focus where it was.
    PostMessageA(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(d::WaitFor([&] { return IsWindowVisible(e.form) && !IsIconic(entry); }));
    EXPECT_FALSE(IsIconic(e.form));
    EXPECT_TRUE(d::WaitFor([&] { return GetForegroundWindow() == e.form; }));
    EXPECT_TRUE(d::WaitFor([&] { return e.Focused() == "em_sj2"; }));
    EXPECT_EQ(e.Text("em_sj2"), typed);
    EXPECT_EQ(e.Text("Edit_src"), path);
    EXPECT_TRUE(e.Selected());
    EXPECT_TRUE(d::Dialogs(e.process.Id()).empty());

    // Closing the entry ends the program.
    PostMessageA(entry, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(e.process.WaitForExit(), std::optional<DWORD>{0});
}

TEST(QuilletStart, TheTaskbarEntryKeepsAMaximisedWindowAndAnOpenBox) {
    Editor e = Start("", SW_SHOWMAXIMIZED);
    ASSERT_TRUE(e.form);
    HWND entry = WaitForTaskbarEntry(e.process.Id(), /*minimised=*/false);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(IsZoomed(e.form));
    PostMessageA(e.form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(d::WaitFor([&] { return IsIconic(entry) && !IsWindowVisible(e.form); }));
    PostMessageA(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(d::WaitFor([&] { return IsWindowVisible(e.form) && !IsIconic(entry); }));
    EXPECT_TRUE(IsZoomed(e.form));

    // While a box of the window is open, closing the entry leaves both as they are.
    EXPECT_TRUE(d::Click(e["cb_about"]));
    HWND box = d::WaitForNewDialog(e.process.Id());
    ASSERT_TRUE(box);
    DWORD_PTR answer = 0; // sent: back once the close request has been handled
    ASSERT_TRUE(SendMessageTimeoutA(entry, WM_SYSCOMMAND, SC_CLOSE, 0, SMTO_NORMAL,
                                    d::kDefaultTimeout, &answer));
    EXPECT_TRUE(e.process.Running());
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_TRUE(d::Answer(box, IDOK));
    PostMessageA(entry, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(e.process.WaitForExit(), std::optional<DWORD>{0});
}

TEST(QuilletStart, AnArgumentThatNamesNoFileIsReportedOverTheVisibleWindow) {
    TempFolder temp;
    const std::string folder = temp.Folder("只是 目录");
    for (const std::string& argument :
         {Quoted(temp.Path() + "\\不存在.wav"), Quoted(folder), std::string("\"\" NUL")}) {
        Editor e = Start(argument);
        ASSERT_TRUE(e.form);
        HWND box = d::WaitForNewDialog(e.process.Id());
        ASSERT_TRUE(box) << argument;
        EXPECT_TRUE(IsWindowVisible(e.form));
        EXPECT_EQ(GetWindow(box, GW_OWNER), e.form);
        const d::MessageBoxInfo info = d::ReadMessageBox(box);
        EXPECT_EQ(info.caption, kTitle);
        EXPECT_EQ(info.text, "输入的文件不存在！请重新输入");
        EXPECT_EQ(info.buttons, std::vector<std::string>{"OK"});
        EXPECT_FALSE(info.hasIcon);
        EXPECT_TRUE(d::Answer(box, IDOK));
        EXPECT_TRUE(d::WaitFor([&] { return e.Focused() == "Edit_src"; }));
        EXPECT_FALSE(e.Selected());
    }
}

// --- Apply, end to end ---------------------------------------------------------------------

class QuilletApply : public ::testing::Test {
protected:
    // Starts the editor on `path` as the shell would and waits for the select.
    void Open(const std::string& path) {
        editor = Start(Quoted(path) + " ignored");
        ASSERT_TRUE(editor.form);
        ASSERT_TRUE(d::WaitFor([&] { return editor.Selected(); }));
        ASSERT_EQ(editor.Text("Edit_filename"), path);
    }
    void TypeTime(const char* field, const std::string& digits) {
        HWND f = editor[field];
        d::PressKey(f, VK_HOME);
        d::TypeChars(f, digits);
    }
    // Clicks apply and answers the confirmation; returns the box's description once the box
    // is gone (the handler has then gone on past it).
    d::MessageBoxInfo ApplyAnswering(int answer) {
        const auto before = d::Dialogs(editor.process.Id());
        EXPECT_TRUE(d::Click(editor["cb_chg"]));
        HWND box = d::WaitForNewDialog(editor.process.Id(), before);
        EXPECT_TRUE(box);
        if (!box)
            return {};
        const d::MessageBoxInfo info = d::ReadMessageBox(box);
        EXPECT_TRUE(d::Answer(box, answer));
        EXPECT_TRUE(d::WaitFor([&] { return !IsWindow(box); }));
        return info;
    }
    // The boxes the program has open after an answered confirmation, looked at once it has
    // answered a round trip: the handler is then over (or waits in a box that already exists),
    // so a late box is seen and nothing is waited for. Call once the file is in its final
    // state.
    std::vector<HWND> BoxesAfterwards() {
        EXPECT_TRUE(d::RoundTrip(editor.form));
        return d::NewDialogsShownOrNot(editor.process.Id());
    }
    // The notice that must follow (empty if none comes within the bounded wait).
    std::string NextNotice() {
        HWND box = d::WaitForNewDialog(editor.process.Id());
        if (!box)
            return {};
        const std::string text = d::ReadMessageBox(box).text;
        d::Answer(box, IDOK);
        return text;
    }
    static bool Unprivileged() { return std::getenv("TOLLEX_EXPECT_UNPRIVILEGED") != nullptr; }

    TempFolder temp;
    Editor editor;
};

TEST_F(QuilletApply, TypedTimesAndAttributesReachTheFileAfterYes) {
    const std::string path = temp.File("录音 文件\\REC 0001.WAV", 100);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    Open(path);
    EXPECT_TRUE(d::IsChecked(editor["cbx_hide"]));
    TypeTime("em_sj2", "20110203040517");
    TypeTime("em_sj3", "2012x0304050607"); // the letter is refused
    ASSERT_TRUE(d::WaitFor([&] {
        return editor.Text("em_sj2") == "2011年02月03日 04时05分17秒" &&
               editor.Text("em_sj3") == "2012年03月04日 05时06分07秒";
    }));
    EXPECT_TRUE(d::Click(editor["cbx_hide"]));
    EXPECT_TRUE(d::Click(editor["cbx_sys"]));

    const d::MessageBoxInfo confirm = ApplyAnswering(IDYES);
    EXPECT_EQ(confirm.caption, "请您确定");
    EXPECT_EQ(confirm.text, "是否修改文件的属性和文件时间？");
    EXPECT_EQ(confirm.buttons, (std::vector<std::string>{"是(&Y)", "否(&N)"}));
    EXPECT_TRUE(confirm.hasIcon);
    // The times are set before the attributes: wait for both.
    EXPECT_TRUE(d::WaitFor([&] {
        const DWORD a = GetFileAttributesA(path.c_str());
        return SameTime(TimesOf(path).lastWrite, LocalToFileTime({2011, 2, 3, 4, 5, 16})) &&
               !(a & FILE_ATTRIBUTE_HIDDEN) && (a & FILE_ATTRIBUTE_SYSTEM);
    }));
    EXPECT_TRUE(SameTime(TimesOf(path).lastAccess, LocalToFileTime({2012, 3, 4, 5, 6, 6})));
    const DWORD a = GetFileAttributesA(path.c_str());
    EXPECT_FALSE(a & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(a & FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(BoxesAfterwards(), std::vector<HWND>{}); // success says nothing
    EXPECT_EQ(editor.Text("em_sj2"), "2011年02月03日 04时05分17秒");
}

TEST_F(QuilletApply, EnterOnApplyAsksAndNoChangesNothing) {
    const std::string path = temp.File("a.wav");
    Open(path);
    const FileTimes before = TimesOf(path);
    TypeTime("em_sj2", "20110203040517");
    ASSERT_TRUE(d::WaitFor([&] { return editor.Text("em_sj2") == "2011年02月03日 04时05分17秒"; }));
    const auto dialogs = d::Dialogs(editor.process.Id());
    d::PressKey(editor["cb_chg"], VK_RETURN);
    HWND box = d::WaitForNewDialog(editor.process.Id(), dialogs);
    ASSERT_TRUE(box);
    EXPECT_EQ(d::ReadMessageBox(box).text, "是否修改文件的属性和文件时间？");
    EXPECT_TRUE(d::Answer(box, IDNO));
    EXPECT_TRUE(d::WaitFor([&] { return !IsWindow(box); }));
    EXPECT_EQ(BoxesAfterwards(), std::vector<HWND>{});
    EXPECT_TRUE(SameTime(TimesOf(path).lastWrite, before.lastWrite));
}

TEST_F(QuilletApply, AFileHeldOpenByAnotherProgramIsReportedAndKeepsItsAttributes) {
    const std::string path = temp.File("held.wav");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN);
    Open(path);
    const FileTimes before = TimesOf(path);
    win::UniqueFile held(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    TypeTime("em_sj2", "20110203040517");
    ApplyAnswering(IDYES);
    EXPECT_EQ(NextNotice(), "无法打开文件！不能修改文件时间！");
    held.reset();
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_TRUE(SameTime(TimesOf(path).lastWrite, before.lastWrite));
}

TEST_F(QuilletApply, AFileDeletedAfterTheSelectIsReported) {
    const std::string path = temp.File("gone.wav");
    Open(path);
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    ApplyAnswering(IDYES);
    EXPECT_EQ(NextNotice(), "无法打开文件！不能修改文件时间！");
    EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Meaningful as an unprivileged user (as root a read-only file opens for writing anyway):
// the ctest entry quillet_readonly_unprivileged runs it so, with TOLLEX_EXPECT_UNPRIVILEGED.
TEST_F(QuilletApply, AReadOnlyFileIsChangedAndEndsWithExactlyTheCheckedAttributes) {
    const std::string path = temp.File("只读.wav");
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    if (Unprivileged()) {
        win::UniqueFile probe(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_FALSE(probe) << "the file must really be protected";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    }
    Open(path);
    EXPECT_TRUE(d::IsChecked(editor["cbx_readonly"]));
    TypeTime("em_sj2", "20100101120000");
    ASSERT_TRUE(d::WaitFor([&] { return editor.Text("em_sj2") == "2010年01月01日 12时00分00秒"; }));
    // Keep it read-only: the times must be set all the same.
    ApplyAnswering(IDYES);
    EXPECT_TRUE(d::WaitFor([&] {
        return SameTime(TimesOf(path).lastWrite, LocalToFileTime({2010, 1, 1, 12, 0, 0}));
    }));
    EXPECT_EQ(BoxesAfterwards(), std::vector<HWND>{});
    EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
    if (Unprivileged()) {
        win::UniqueFile probe(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_FALSE(probe); // read-only again
    }
    // Now uncheck it: the file ends writable.
    EXPECT_TRUE(d::Click(editor["cbx_readonly"]));
    TypeTime("em_sj2", "20100101120002");
    ASSERT_TRUE(d::WaitFor([&] { return editor.Text("em_sj2") == "2010年01月01日 12时00分02秒"; }));
    ApplyAnswering(IDYES);
    EXPECT_TRUE(d::WaitFor([&] {
        return SameTime(TimesOf(path).lastWrite, LocalToFileTime({2010, 1, 1, 12, 0, 2})) &&
               !(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
    }));
    EXPECT_FALSE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST_F(QuilletApply, TheExitButtonEndsTheProgram) {
    Open(temp.File("x.wav"));
    EXPECT_TRUE(d::Click(editor["cb_exit"]));
    EXPECT_EQ(editor.process.WaitForExit(), std::optional<DWORD>{0});
}

// --- The shell verb, end to end ------------------------------------------------------------

std::string CommandValue() {
    HKEY k = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kVerbCommandKey, 0, KEY_READ, &k) != ERROR_SUCCESS)
        return "(absent)";
    win::UniqueKey key(k);
    char data[4096] = {};
    DWORD size = sizeof data - 1;
    RegQueryValueExA(key.get(), nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    return data;
}

// Clicks a verb button, answers its question with Yes and returns the notice that follows,
// if any: looked for once the question is gone and the program has answered a round trip
// (its handler is then over or shows the notice already).
std::string ClickAndConfirm(const Editor& e, const char* button) {
    HWND box = d::ClickForBox(e[button], e.process.Id());
    EXPECT_TRUE(box);
    if (!box)
        return "(no question)";
    EXPECT_EQ(d::ReadMessageBox(box).caption, "请您确定");
    EXPECT_TRUE(d::Answer(box, IDYES));
    EXPECT_TRUE(d::WaitFor([&] { return !IsWindow(box); }));
    EXPECT_TRUE(d::RoundTrip(e.form));
    if (d::NewDialogsShownOrNot(e.process.Id()).empty())
        return {};
    HWND notice = d::WaitForNewDialog(e.process.Id());
    if (!notice)
        return "(a box that never showed)";
    const std::string text = d::ReadMessageBox(notice).text;
    d::Answer(notice, IDOK);
    return text;
}

TEST(QuilletVerb, TheShellStartsTheRegisteredProgramWithTheFileSelected) {
    TempFolder temp;
    const std::string program = temp.Folder("程序 目录") + "\\quillet.exe";
    const std::string moved = temp.Folder("另一 处") + "\\quillet.exe";
    ASSERT_TRUE(CopyFileA(d::BesideTest("quillet.exe").c_str(), program.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(d::BesideTest("quillet.exe").c_str(), moved.c_str(), FALSE));
    const std::string file = temp.File("录音 文件\\REC 0002.WAV", 321);

    {
        Editor first = Start("", std::nullopt, moved);
        ASSERT_TRUE(first.form);
        EXPECT_EQ(ClickAndConfirm(first, "cb_create"),
                  "请不要移动或删除本程序，一定要撤消关联后才移动、删除本程序！");
        EXPECT_EQ(CommandValue(), "\"" + moved + "\" \"%1\"");
    }
    Editor e = Start("", std::nullopt, program);
    ASSERT_TRUE(e.form);
    // Registering from the new place points the verb there.
    EXPECT_EQ(ClickAndConfirm(e, "cb_create"),
              "请不要移动或删除本程序，一定要撤消关联后才移动、删除本程序！");
    EXPECT_EQ(CommandValue(), "\"" + program + "\" \"%1\"");

    // What Explorer's menu of every file does.
    SHELLEXECUTEINFOA sei{};
    sei.cbSize = sizeof sei;
    sei.fMask = SEE_MASK_CLASSNAME | SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    sei.lpVerb = "change_file_attr_and_time";
    sei.lpFile = file.c_str();
    sei.lpClass = "*";
    sei.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExA(&sei)) << GetLastError();
    ASSERT_TRUE(sei.hProcess);
    win::UniqueKernelHandle started(sei.hProcess);
    const DWORD pid = GetProcessId(sei.hProcess);
    HWND shellStarted = d::WaitForTopLevel(pid, "Datrelle", "TForm1");
    ASSERT_TRUE(shellStarted);
    const auto text = [&](const char* name) {
        return d::TextOf(d::FindChildById(shellStarted, Form1ControlId(name)));
    };
    EXPECT_TRUE(d::WaitFor([&] { return text("Edit_filename") == file; }));
    EXPECT_EQ(text("Edit_src"), file);
    EXPECT_EQ(text("Edit_len"), "321");
    char image[MAX_PATH * 4] = {};
    DWORD size = sizeof image;
    ASSERT_TRUE(QueryFullProcessImageNameA(sei.hProcess, 0, image, &size));
    EXPECT_EQ(std::string(image), program); // the program registered last, not the moved one
    PostMessageA(shellStarted, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(sei.hProcess, 10000), WAIT_OBJECT_0);

    // Removing says nothing and leaves no key.
    EXPECT_EQ(ClickAndConfirm(e, "cb_delete"), "");
    EXPECT_EQ(CommandValue(), "(absent)");
    HKEY k = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CLASSES_ROOT, kVerbKey, 0, KEY_READ, &k), ERROR_SUCCESS);
}

// Under Wine "NUL:" opens (the null device) and takes any write: the editor must not select it.
TEST(QuilletSelect, ADeviceNameWithAColonIsNoFileAndApplyIsNeverOffered) {
    TempFolder temp;
    const std::string good = temp.File("good.wav", 9);
    Editor e = Start(Quoted(good));
    ASSERT_TRUE(e.form);
    ASSERT_TRUE(d::WaitFor([&] { return e.Selected(); }));
    d::SetText(e["Edit_src"], "NUL:");
    ASSERT_TRUE(d::WaitFor([&] { return !e.Selected(); }));
    const auto before = d::Dialogs(e.process.Id());
    EXPECT_TRUE(d::Click(e["cb_ok"]));
    HWND box = d::WaitForNewDialog(e.process.Id(), before);
    ASSERT_TRUE(box);
    const d::MessageBoxInfo info = d::ReadMessageBox(box);
    EXPECT_EQ(info.caption, kTitle);
    EXPECT_EQ(info.text, "输入的文件不存在！请重新输入");
    EXPECT_TRUE(d::Answer(box, IDOK));
    EXPECT_TRUE(d::WaitFor([&] { return e.Focused() == "Edit_src"; }));
    EXPECT_FALSE(e.Selected());
    EXPECT_FALSE(IsWindowEnabled(e["cb_chg"]));
    EXPECT_EQ(e.Text("Edit_filename"), good); // the last good select stays
}

} // namespace
} // namespace tollex::editor
