// The ways to the batch corrector in process, in the editor's window and the launcher's, with
// the process start and the boxes recorded: the system-menu item (place, text, what it starts),
// what a drop does with one file, several, a folder, and a start that fails.
#include "forms/application.h"
#include "batch_way_in/batch_way_in.h"
#include "win32/code_page.h"
#include "editor/file_api.h"
#include "launcher/launcher.h"
#include "launcher/logic/launcher_texts.h"
#include "editor/main_form.h"
#include "win32/module_path.h"
#include "win32/process_start.h"
#include "editor/registry.h"
#include "editor/start_show.h"
#include "editor/tests/test_support.h"
#include "tests/support/throwaway_folder.h"
#include "tests/support/utf8.h"

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tollex {
namespace {

using test_support::ThrowawayFolder;
using test_support::Utf8;
using win::FromCodePage;

struct RecordingStarts : win::ProcessStartSeam {
    RecordingStarts() { win::SetProcessStartSeam(this); }
    ~RecordingStarts() override { win::SetProcessStartSeam(nullptr); }
    RecordingStarts(const RecordingStarts&) = delete;
    RecordingStarts& operator=(const RecordingStarts&) = delete;
    DWORD Start(const win::ProcessStart& start) override {
        starts.push_back(start);
        return result;
    }
    std::vector<win::ProcessStart> starts;
    DWORD result = 0;
};

// The boxes, the wide one kept wide.
struct RecordingBoxes : editor::testing::RecordingBoxes {
    int WideMessageBox(HWND /*owner*/, const std::wstring& text, const std::wstring& caption,
                       UINT type) override {
        wide.push_back({text, caption, type});
        return IDOK;
    }
    struct Wide {
        std::wstring text, caption;
        UINT type;
    };
    std::vector<Wide> wide;
};

std::wstring ExpectedProgram() {
    const std::wstring self = win::ModuleFileNameW();
    return self.substr(0, self.find_last_of(L'\\') + 1) + L"retimer.exe";
}

struct MenuItem {
    UINT id = 0, type = 0;
    std::string text; // as the ANSI window holds it
};

std::vector<MenuItem> SystemMenu(HWND window) {
    std::vector<MenuItem> items;
    HMENU menu = GetSystemMenu(window, FALSE);
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        EXPECT_TRUE(GetMenuItemInfoA(menu, i, TRUE, &info));
        items.push_back({info.wID, info.fType, text});
    }
    return items;
}

// The two items are the last of the system menu, the batch corrector's first, after a
// separator, after the standard items.
void ExpectBatchItemsLast(HWND window) {
    const std::vector<MenuItem> items = SystemMenu(window);
    ASSERT_GE(items.size(), 4u);
    const MenuItem& batch = items[items.size() - 2];
    const MenuItem& import = items.back();
    EXPECT_EQ(batch.id, batch_way_in::kBatchCorrectorCommand);
    EXPECT_EQ(import.id, batch_way_in::kImportCommand);
    EXPECT_EQ((batch.type | import.type) & MFT_SEPARATOR, 0u);
    EXPECT_EQ(batch.text, "\xC5\xFA\xC1\xBF\xD0\xDE\xD5\xFD\xC2\xBC\xD2\xF4\xCE\xC4\xBC\xFE\xCA\xB1"
                          "\xBC\xE4\xA1\xAD"); // 批量修正录音文件时间… in GBK
    EXPECT_EQ(import.text, "\xB4\xD3\xC2\xBC\xD2\xF4\xB1\xCA\xB5\xBC\xC8\xEB\xC2\xBC\xD2\xF4"
                           "\xA1\xAD"); // 从录音笔导入录音… in GBK
    EXPECT_NE(items[items.size() - 3].type & MFT_SEPARATOR, 0u);
    // The standard items come first (Wine adds one of its own after Close).
    bool closeBefore = false;
    for (std::size_t i = 0; i + 3 < items.size(); ++i)
        closeBefore = closeBefore || items[i].id == SC_CLOSE;
    EXPECT_TRUE(closeBefore);
    for (std::size_t i = 0; i + 2 < items.size(); ++i) {
        EXPECT_NE(items[i].id, batch_way_in::kBatchCorrectorCommand) << i;
        EXPECT_NE(items[i].id, batch_way_in::kImportCommand) << i;
    }
}

// A drop as the shell hands it over: UTF-16 paths in a DROPFILES block the handler frees.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths) {
    std::wstring list;
    for (const std::wstring& p : paths)
        list += p + L'\0';
    list += L'\0';
    const std::size_t bytes = list.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + bytes);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), bytes);
    GlobalUnlock(memory);
    return memory;
}

class EditorWaysIn : public ::testing::Test {
protected:
    void SetUp() override {
        forms::Application::Get().SetTitle("修改文件的属性、时间");
        form.emplace("quillet.exe", files, registry);
        ASSERT_TRUE(form->Create());
        forms::Application::Get().SetMainForm(&*form);
        editor::ShowMainForm(*form, SW_SHOWNORMAL);
        editor::testing::Pump();
    }
    void TearDown() override {
        forms::Application::Get().SetMainForm(nullptr);
        form.reset();
    }
    void Drop(const std::vector<std::wstring>& paths) {
        SendMessageW(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
    }
    bool Selected() { return IsWindowEnabled(form->Control("em_sj1")) != 0; }

    RecordingStarts starts;
    RecordingBoxes boxes;
    editor::FileApi files;
    editor::RegistryApi registry;
    std::optional<editor::TForm1> form;
};

TEST_F(EditorWaysIn, SystemMenuEndsWithTheBatchItems) {
    ExpectBatchItemsLast(form->Handle());
}

TEST_F(EditorWaysIn, TheItemStartsTheBatchCorrectorBesideTheProgramWithoutArguments) {
    SendMessageW(form->Handle(), WM_SYSCOMMAND, batch_way_in::kBatchCorrectorCommand, 0);
    ASSERT_EQ(starts.starts.size(), 1u);
    EXPECT_EQ(starts.starts[0].program, ExpectedProgram());
    EXPECT_EQ(starts.starts[0].commandLine, L"\"" + ExpectedProgram() + L"\"");
    EXPECT_FALSE(starts.starts[0].showState); // its window shows as it chooses
    EXPECT_TRUE(boxes.wide.empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(EditorWaysIn, ADropOfOneFileSelectsItAndMoreOrAFolderGoToTheBatchCorrector) {
    ThrowawayFolder temp(L"ways in 拖放");
    const std::wstring a = temp.File(L"a 1.wav");
    const std::wstring b = temp.File(L"녹음 b.wav"); // no GBK character for these
    const std::wstring folder = temp.Folder(L"录音");
    temp.File(L"录音\\c.wav");
    const struct Case {
        const char* what;
        std::vector<std::wstring> dropped;
        bool batch;
    } cases[] = {
        {"one file", {a}, false},
        {"two files", {a, b}, true},
        {"a folder", {folder}, true},
        {"a file and a folder", {a, folder}, true},
        {"a folder and a file", {folder, a}, true},
    };
    for (const Case& c : cases) {
        form->SetText("Edit_src", "");
        starts.starts.clear();
        Drop(c.dropped);
        if (!c.batch) {
            EXPECT_TRUE(starts.starts.empty()) << c.what;
            EXPECT_EQ(FromCodePage(form->Text("Edit_src")), a) << c.what;
            EXPECT_TRUE(Selected()) << c.what;
            continue;
        }
        ASSERT_EQ(starts.starts.size(), 1u) << c.what;
        std::wstring expected = L"\"" + ExpectedProgram() + L"\"";
        for (const std::wstring& p : c.dropped)
            expected += L" \"" + p + L"\"";
        EXPECT_EQ(Utf8(starts.starts[0].commandLine), Utf8(expected)) << c.what;
        EXPECT_EQ(form->Text("Edit_src"), "") << c.what; // the window is left as it was
        EXPECT_FALSE(Selected()) << c.what;
    }
    EXPECT_TRUE(boxes.wide.empty());
    EXPECT_TRUE(boxes.notices.empty());
}

TEST_F(EditorWaysIn, TheImportItemStartsTheBatchCorrectorWithImportAlone) {
    SendMessageW(form->Handle(), WM_SYSCOMMAND, batch_way_in::kImportCommand, 0);
    ASSERT_EQ(starts.starts.size(), 1u);
    EXPECT_EQ(starts.starts[0].program, ExpectedProgram());
    EXPECT_EQ(starts.starts[0].commandLine,
              L"\"" + ExpectedProgram() + L"\" \"--import\""); // each argument quoted
    EXPECT_TRUE(boxes.wide.empty());
}

TEST_F(EditorWaysIn, AFailedStartIsReportedNamingTheProgram) {
    starts.result = ERROR_FILE_NOT_FOUND;
    ThrowawayFolder temp(L"ways in fail");
    Drop({temp.File(L"a.wav"), temp.File(L"b.wav")});
    SendMessageW(form->Handle(), WM_SYSCOMMAND, batch_way_in::kBatchCorrectorCommand, 0);
    ASSERT_EQ(boxes.wide.size(), 2u);
    for (const auto& box : boxes.wide) {
        EXPECT_NE(box.text.find(ExpectedProgram()), std::wstring::npos) << Utf8(box.text);
        EXPECT_EQ(box.caption, L"修改文件的属性、时间");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    }
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

class LauncherWaysIn : public ::testing::Test {
protected:
    void SetUp() override {
        forms::Application::Get().SetTitle(std::string(launcher::kMainCaption));
        launcher_.emplace();
        ASSERT_TRUE(launcher_->Open(SW_SHOWNORMAL));
        // (The launcher's main_form.h is not the one on this test's include path.)
        main_ = FindWindowA("FTollex", nullptr);
        ASSERT_NE(main_, nullptr);
        editor::testing::Pump();
    }
    void TearDown() override {
        launcher_.reset();
        editor::testing::Pump();
    }

    RecordingStarts starts;
    RecordingBoxes boxes;
    std::optional<launcher::Launcher> launcher_;
    HWND main_ = nullptr;
};

TEST_F(LauncherWaysIn, SystemMenuEndsWithTheBatchItemsAndTheMenuBarIsAsItWas) {
    ExpectBatchItemsLast(main_);
    EXPECT_EQ(GetMenuItemCount(GetMenu(main_)), 2);
}

TEST_F(LauncherWaysIn, TheItemStartsTheBatchCorrectorOrReportsWhyNot) {
    SendMessageW(main_, WM_SYSCOMMAND, batch_way_in::kBatchCorrectorCommand, 0);
    ASSERT_EQ(starts.starts.size(), 1u);
    EXPECT_EQ(starts.starts[0].program, ExpectedProgram());
    EXPECT_EQ(starts.starts[0].commandLine, L"\"" + ExpectedProgram() + L"\"");
    EXPECT_TRUE(boxes.wide.empty());

    starts.result = ERROR_FILE_NOT_FOUND;
    SendMessageW(main_, WM_SYSCOMMAND, batch_way_in::kBatchCorrectorCommand, 0);
    ASSERT_EQ(boxes.wide.size(), 1u);
    EXPECT_NE(boxes.wide[0].text.find(ExpectedProgram()), std::wstring::npos);
    EXPECT_EQ(boxes.wide[0].caption, FromCodePage(std::string(launcher::kMainCaption)));
    EXPECT_EQ(boxes.wide[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_NE(launcher_->Main(), nullptr); // still open
}

TEST_F(LauncherWaysIn, TheImportItemStartsTheBatchCorrectorWithImportOrReportsWhyNot) {
    SendMessageW(main_, WM_SYSCOMMAND, batch_way_in::kImportCommand, 0);
    ASSERT_EQ(starts.starts.size(), 1u);
    EXPECT_EQ(starts.starts[0].program, ExpectedProgram());
    EXPECT_EQ(starts.starts[0].commandLine,
              L"\"" + ExpectedProgram() + L"\" \"--import\""); // each argument quoted
    EXPECT_TRUE(boxes.wide.empty());

    starts.result = ERROR_FILE_NOT_FOUND;
    SendMessageW(main_, WM_SYSCOMMAND, batch_way_in::kImportCommand, 0);
    ASSERT_EQ(boxes.wide.size(), 1u);
    EXPECT_NE(boxes.wide[0].text.find(ExpectedProgram()), std::wstring::npos);
    EXPECT_NE(launcher_->Main(), nullptr);
}

} // namespace
} // namespace tollex
