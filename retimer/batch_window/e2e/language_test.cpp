// Both windows in each language, from outside: --language= chooses, else the user's UI language
// (zh_CN here, Simplified); the title and the buttons follow.
#include "retimer/batch_window/e2e/session.h"

#include "retimer/import_window/model/import_control_ids.h"
#include "core/wide_command_line.h"
#include "tests/driver/wide_text.h"

namespace tollex::batch_window_test {
namespace {

using driver::TopLevelWindows;
using driver::WaitFor;
using driver::WideTextOf;
using test_support::Process;
using test_support::ThrowawayFolder;
using test_support::Utf8;

struct Words {
    const wchar_t* argument; // nothing: the user's language
    const wchar_t* title;
    const wchar_t* apply;
    const wchar_t* addFiles;
    const wchar_t* importTitle;
    const wchar_t* import;
    const wchar_t* browse;
};

constexpr Words kWords[] = {
    {L"--language=zh-Hans", L"录音文件时间批量修正", L"开始修正", L"添加文件…", L"从录音笔导入录音", L"开始导入",
     L"浏览…"},
    {L"--language=zh-Hant", L"錄音檔案時間批次修正", L"開始修正", L"加入檔案…", L"從錄音筆匯入錄音", L"開始匯入",
     L"瀏覽…"},
    {L"--language=en", L"Correct Recording Times", L"Correct", L"Add Files…", L"Import Recordings from the Recorder",
     L"Import", L"Browse…"},
    {nullptr, L"录音文件时间批量修正", L"开始修正", L"添加文件…", L"从录音笔导入录音", L"开始导入", L"浏览…"},
};

// The program started with these arguments, its window of this title found.
HWND Started(Process& process, std::vector<std::wstring> arguments, const wchar_t* title) {
    process = Process::Start({BuildCommandLine(RetimerBesideTheTest(), arguments)});
    if (!process.Started())
        return nullptr;
    HWND found = nullptr;
    WaitFor([&] {
        for (HWND top : TopLevelWindows(process.Id()))
            if (WideTextOf(top) == title)
                found = top;
        return found != nullptr;
    });
    return found;
}

void Close(Process& process, HWND window) {
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(process.WaitForExit(driver::kDefaultTimeout)) << "the program did not end";
}

TEST(Language, TheBatchWindowInEachLanguage) {
    ThrowawayFolder journals(L"journals");
    for (const Words& w : kWords) {
        SCOPED_TRACE(w.argument ? Utf8(w.argument) : "the user's language");
        std::vector<std::wstring> arguments{L"--journal-dir=" + journals.Path()};
        if (w.argument)
            arguments.insert(arguments.begin(), w.argument);
        Process process;
        HWND window = Started(process, arguments, w.title);
        ASSERT_TRUE(window) << "no window titled " << Utf8(w.title);
        EXPECT_EQ(WideTextOf(GetDlgItem(window, ids::kApplyButton)), w.apply);
        EXPECT_EQ(WideTextOf(GetDlgItem(window, ids::kAddFilesButton)), w.addFiles);
        Close(process, window);
    }
}

TEST(Language, TheImportWindowInEachLanguage) {
    for (const Words& w : kWords) {
        SCOPED_TRACE(w.argument ? Utf8(w.argument) : "the user's language");
        std::vector<std::wstring> arguments{L"--import"};
        if (w.argument)
            arguments.insert(arguments.begin(), w.argument);
        Process process;
        HWND window = Started(process, arguments, w.importTitle);
        ASSERT_TRUE(window) << "no window titled " << Utf8(w.importTitle);
        EXPECT_EQ(WideTextOf(GetDlgItem(window, retimer::import_window::kImportButton)), w.import);
        EXPECT_EQ(WideTextOf(GetDlgItem(window, retimer::import_window::kBrowseFolderButton)), w.browse);
        Close(process, window);
    }
}

} // namespace
} // namespace tollex::batch_window_test
