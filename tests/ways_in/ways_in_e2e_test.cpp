// The ways to the batch corrector with the real editor and the real launcher, each copied into
// a suite folder of its own with a probe as retimer.exe that records its arguments: files and
// folders dropped on the editor (through a drop made inside the editor by a message hook, as
// the shell makes one), the system-menu item of both windows, a missing retimer.exe; and the
// same ways into the real retimer.exe, whose batch window is read from outside.
#include "tests/driver/driver.h"
#include "tests/driver/list_view.h"
#include "editor/main_form.h"
#include "tests/driver/processes.h"
#include "win32/code_page.h"
#include "tests/support/test_files.h"
#include "tests/support/throwaway_folder.h"
#include "win32/unique_handle.h"
#include "tests/support/utf8.h"
#include "tests/driver/wide_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <functional>
#include <string>
#include <vector>

namespace tollex::ways_in {
namespace {

using namespace tollex::driver;
using test_support::ReadFileBytes;
using test_support::ThrowawayFolder;
using test_support::Utf8;
using test_support::Wide;
using win::FromCodePage;

// The items' commands, as the programs define them.
constexpr UINT kBatchCommand = 0x0BA0, kImportCommand = 0x0BB0;
const char kLauncherCaption[] = "Tollex  测试版1.2";

using Args = std::vector<std::wstring>;

// Each start the probe recorded, its arguments split as the C run time splits them.
std::vector<Args> ProbeStarts(const std::wstring& log) {
    std::vector<Args> starts;
    const std::string bytes = ReadFileBytes(log);
    std::size_t at = 0;
    for (std::size_t end; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
        Args args;
        const std::string line = bytes.substr(at, end - at);
        for (std::size_t from = 0;;) {
            const std::size_t bar = line.find('|', from);
            args.push_back(Wide(line.substr(from, bar - from)));
            if (bar == std::string::npos)
                break;
            from = bar + 1;
        }
        starts.push_back(args);
    }
    return starts;
}

std::string Shown(const Args& args) {
    std::string text;
    for (const std::wstring& a : args)
        text += "[" + Utf8(a) + "]";
    return text;
}

struct HookOwner {
    HHOOK hook = nullptr;
    ~HookOwner() {
        if (hook)
            UnhookWindowsHookEx(hook);
    }
};

// Drops paths on a window of another process: the hook library, loaded there, turns a posted
// request into WM_DROPFILES with a drop made in that process from the paths shared here.
class Dropper {
public:
    Dropper() : library_(LoadLibraryW(FromCodePage(BesideTest("drop_hook.dll")).c_str())) {}
    bool Drop(HWND target, const Args& paths) {
        std::wstring list;
        for (const std::wstring& p : paths)
            list += p + L'\0';
        list += L'\0';
        const DWORD bytes = static_cast<DWORD>(list.size() * sizeof(wchar_t));
        shared_.reset(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                         sizeof bytes + bytes, L"TollexTestDropFiles"));
        if (!shared_)
            return false;
        void* view = MapViewOfFile(shared_.get(), FILE_MAP_WRITE, 0, 0, 0);
        if (!view)
            return false;
        std::memcpy(view, &bytes, sizeof bytes);
        std::memcpy(static_cast<char*>(view) + sizeof bytes, list.data(), bytes);
        UnmapViewOfFile(view);
        const auto proc = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void*>(GetProcAddress(library_.get(), "DropHook")));
        if (!proc)
            return false;
        hook_.hook = SetWindowsHookExW(WH_GETMESSAGE, proc, library_.get(),
                                       GetWindowThreadProcessId(target, nullptr));
        return hook_.hook &&
               PostMessageW(target, RegisterWindowMessageW(L"TollexTestDropFiles"), 0, 0);
    }

private:
    win::UniqueModule library_;
    win::UniqueKernelHandle shared_;
    HookOwner hook_;
};

class WaysInEndToEnd : public ::testing::Test {
protected:
    // The suite folder's name holds a character the code page has none for, unless told.
    void Lay(const std::wstring& suiteName, const std::vector<const char*>& programs,
             bool withProbe = true) {
        suite_ = temp_.Folder(suiteName);
        work_ = temp_.Folder(L"work");
        for (const char* program : programs) {
            ASSERT_TRUE(CopyFileW(FromCodePage(BesideTest(program)).c_str(),
                                  (suite_ + L"\\" + FromCodePage(program)).c_str(), FALSE))
                << program;
        }
        if (withProbe) {
            ASSERT_TRUE(CopyFileW(FromCodePage(BesideTest("retimer_probe.exe")).c_str(),
                                  Retimer().c_str(), FALSE));
        }
    }
    std::wstring Retimer() const { return suite_ + L"\\retimer.exe"; }
    std::wstring Log() const { return Retimer() + L".log"; }

    // Starts a program of the suite folder (by a UTF-16 command line, as its folder may need)
    // from the other folder, and waits for its window.
    HWND Start(const char* program, const std::string& caption) {
        program_ = Process::Start({L"\"" + suite_ + L"\\" + FromCodePage(program) + L"\"", work_});
        if (!program_.Started())
            return nullptr;
        return WaitForTopLevel(program_.Id(), caption);
    }

    // Waits for the probe's first start and gives its arguments.
    Args FirstStart() {
        std::vector<Args> starts;
        // A new process under a loaded Wine can take a while.
        EXPECT_TRUE(WaitFor([&] { return !(starts = ProbeStarts(Log())).empty(); }, 20000));
        EXPECT_EQ(starts.size(), 1u);
        return starts.empty() ? Args{} : starts[0];
    }

    void TearDown() override {
        if (program_.Started()) {
            for (DWORD child : ChildProcesses(program_.Id(), {}))
                Process::Attach(child).Kill();
            program_.Kill();
        }
    }

    ThrowawayFolder temp_{L"tollex 批量 ways"};
    std::wstring suite_, work_;
    Process program_;
};

TEST_F(WaysInEndToEnd, EditorGivesTwoDroppedFilesToTheBatchCorrector) {
    Lay(L"suite", {"quillet.exe"});
    HWND editor = Start("quillet.exe", "Datrelle");
    ASSERT_NE(editor, nullptr);
    const Args files{temp_.File(L"录音\\REC 001.wav"), temp_.File(L"录音\\녹음.wav")};
    Dropper dropper;
    ASSERT_TRUE(dropper.Drop(editor, files));
    const Args args = FirstStart();
    EXPECT_EQ(Shown(args), Shown({Retimer(), files[0], files[1]}));
    EXPECT_TRUE(program_.Running());
    EXPECT_EQ(TextOf(FindChildById(editor, editor::Form1ControlId("Edit_src"))), ""); // no select
}

TEST_F(WaysInEndToEnd, EditorGivesADroppedFolderToTheBatchCorrector) {
    Lay(L"suite", {"quillet.exe"});
    HWND editor = Start("quillet.exe", "Datrelle");
    ASSERT_NE(editor, nullptr);
    temp_.File(L"录音\\REC001.wav");
    // A drive root ends in a backslash, which must not escape the closing quotation mark.
    for (const std::wstring& folder : {temp_.Folder(L"录音"), std::wstring(L"Z:\\")}) {
        DeleteFileW(Log().c_str());
        Dropper dropper;
        ASSERT_TRUE(dropper.Drop(editor, {folder}));
        EXPECT_EQ(Shown(FirstStart()), Shown({Retimer(), folder}));
    }
    EXPECT_TRUE(program_.Running());
}

TEST_F(WaysInEndToEnd, EditorsSystemMenuItemStartsTheBatchCorrectorWithoutWaitingForIt) {
    Lay(L"套件 한", {"quillet.exe"}); // found by its UTF-16 path
    HWND editor = Start("quillet.exe", "Datrelle");
    ASSERT_NE(editor, nullptr);
    win::UniqueKernelHandle hold(CreateEventW(nullptr, TRUE, FALSE, L"TollexRetimerProbeHold"));
    ASSERT_TRUE(PostMessageW(editor, WM_SYSCOMMAND, kBatchCommand, 0));
    EXPECT_EQ(Shown(FirstStart()), Shown({Retimer()}));
    // The probe still waits while the editor answers.
    EXPECT_EQ(ChildProcesses(program_.Id(), "retimer.exe").size(), 1u);
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeoutW(editor, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result));
    SetEvent(hold.get());
}

TEST_F(WaysInEndToEnd, LaunchersSystemMenuItemsByKeysStartTheBatchCorrector) {
    // Up from the menu's first item wraps to its last, the import item; once more is the batch
    // corrector's.
    const struct Case {
        int ups;
        Args arguments;
    } cases[] = {{1, {L"--import"}}, {2, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ups);
        Lay(L"suite", {"tollex.exe"});
        DeleteFileW(Log().c_str());
        HWND main = Start("tollex.exe", kLauncherCaption);
        ASSERT_NE(main, nullptr);
        // A menu opened before the window has become the active one is closed when it does.
        ASSERT_TRUE(
            WaitFor([&] { return GetForegroundWindow() == main && RoundTrip(main); }, 10000));
        // Alt+Space opens the system menu. The keys wait for the menu to be on screen.
        PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::vector<HWND> menus = TopLevelWindows(program_.Id(), "#32768");
                return std::any_of(menus.begin(), menus.end(),
                                   [](HWND m) { return IsWindowVisible(m) != 0; });
            },
            10000));
        for (int i = 0; i < c.ups; ++i)
            PressKey(main, VK_UP);
        PressKey(main, VK_RETURN);
        Args expected{Retimer()};
        expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
        EXPECT_EQ(Shown(FirstStart()), Shown(expected));
        EXPECT_TRUE(program_.Running());
        EXPECT_TRUE(IsWindowVisible(main));
        program_.Kill();
    }
}

TEST_F(WaysInEndToEnd, AMissingBatchCorrectorIsReportedAndTheProgramGoesOn) {
    const struct Case {
        const char* program;
        const char* caption;
        const char* boxCaption;
        bool drop; // two files dropped, or the system-menu item
    } cases[] = {
        {"quillet.exe", "Datrelle", "修改文件的属性、时间", true},
        {"quillet.exe", "Datrelle", "修改文件的属性、时间", false},
        {"tollex.exe", kLauncherCaption, kLauncherCaption, false},
    };
    Lay(L"suite", {"quillet.exe", "tollex.exe"}, /*withProbe=*/false);
    const Args files{temp_.File(L"a.wav"), temp_.File(L"b.wav")};
    for (const Case& c : cases) {
        HWND window = Start(c.program, c.caption);
        ASSERT_NE(window, nullptr) << c.program;
        const auto before = Dialogs(program_.Id());
        Dropper dropper;
        if (c.drop) {
            ASSERT_TRUE(dropper.Drop(window, files));
        } else {
            ASSERT_TRUE(PostMessageW(window, WM_SYSCOMMAND, kBatchCommand, 0));
        }
        HWND box = WaitForNewDialog(program_.Id(), before);
        ASSERT_NE(box, nullptr) << c.program << c.drop;
        EXPECT_EQ(WideTextOf(box), FromCodePage(c.boxCaption));
        EXPECT_NE(WideMessageBoxText(box).find(Retimer()), std::wstring::npos)
            << Utf8(WideMessageBoxText(box));
        EXPECT_TRUE(ReadMessageBox(box).hasIcon);
        ASSERT_TRUE(Answer(box, IDOK));
        EXPECT_TRUE(program_.Running()) << c.program;
        EXPECT_TRUE(IsWindowVisible(window)) << c.program;
        program_.Kill();
    }
}

std::wstring NameOf(const std::wstring& path) {
    return path.substr(path.rfind(L'\\') + 1);
}

TEST_F(WaysInEndToEnd, EachWayInOpensTheRealBatchWindow) {
    const struct Case {
        const char* program;
        const char* caption;
        bool drop; // two files dropped, or a system-menu item
        UINT command = kBatchCommand;
    } cases[] = {
        {"quillet.exe", "Datrelle", false},
        {"tollex.exe", kLauncherCaption, false},
        {"quillet.exe", "Datrelle", true},
        {"quillet.exe", "Datrelle", false, kImportCommand},
        {"tollex.exe", kLauncherCaption, false, kImportCommand},
    };
    Lay(L"套件 한", {"quillet.exe", "tollex.exe", "retimer.exe"}, /*withProbe=*/false);
    const Args files{temp_.File(L"录音\\REC 001.wav"), temp_.File(L"录音\\녹음.wav")};
    for (const Case& c : cases) {
        const bool import = c.command == kImportCommand;
        SCOPED_TRACE(std::string(c.program) + (c.drop   ? " drop"
                                               : import ? " import item"
                                                        : " system menu"));
        HWND window = Start(c.program, c.caption);
        ASSERT_NE(window, nullptr);
        Dropper dropper;
        if (c.drop) {
            ASSERT_TRUE(dropper.Drop(window, files));
        } else {
            ASSERT_TRUE(PostMessageW(window, WM_SYSCOMMAND, c.command, 0));
        }
        const DWORD batchId = WaitForNewChildProcess(program_.Id(), "retimer.exe", {}, 20000);
        ASSERT_NE(batchId, 0u);
        Process batch = Process::Attach(batchId);
        HWND batchWindow =
            WaitForTopLevel(batchId, import ? "从录音笔导入录音" : "录音文件时间批量修正");
        ASSERT_NE(batchWindow, nullptr);
        if (!import) {
            HWND list = ListViewOf(batchWindow);
            ASSERT_NE(list, nullptr);
            // The files are added once the window is up: wait for the rows.
            const int rows = c.drop ? 2 : 0;
            EXPECT_TRUE(WaitFor([&] {
                return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == rows && RoundTrip(batchWindow);
            }));
            std::vector<std::wstring> names = ListColumn(list, 0);
            std::sort(names.begin(), names.end());
            std::vector<std::wstring> expected;
            if (c.drop)
                expected = {NameOf(files[0]), NameOf(files[1])};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected);
        }
        EXPECT_TRUE(IsWindowVisible(window));
        ASSERT_TRUE(PostMessageW(batchWindow, WM_CLOSE, 0, 0));
        EXPECT_EQ(batch.WaitForExit(), std::optional<DWORD>(0));
        program_.Kill();
    }
}

} // namespace
} // namespace tollex::ways_in
