// The real quillet.exe on a FAT volume, driven from this separate process as a user would:
// what select shows and what apply stores there. fat_volume.sh mounts the volume (an image
// through FUSE) and names its folder in TOLLEX_FAT_WINDIR; that file system keeps times in UTC,
// so in this run's zone (UTC+8) it holds local times from 1980-01-01 08:00:00 on.
#include "win32/code_page.h"
#include "tests/driver/driver.h"
#include "tests/support/fat_mount.h"
#include "win32/file_time_chain.h"
#include "editor/main_form.h"
#include "tests/support/test_files.h"
#include "editor/tests/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tollex::editor {
namespace {

using namespace testing;
namespace d = tollex::driver;

constexpr DWORD kShown = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                         FILE_ATTRIBUTE_ARCHIVE;

class QuilletOnFat : public ::testing::Test {
protected:
    void SetUp() override {
        volume = win::ToCodePage(test_support::FatVolume());
        if (volume.empty())
            GTEST_SKIP() << test_support::kNoFatVolume;
        // ASCII names: the FUSE file system refuses others.
        CreateDirectoryA((volume + "\\REC").c_str(), nullptr);
        path = volume + "\\REC\\REC 0001.WAV";
        ASSERT_TRUE(test_support::MakeFile(win::FromCodePage(path), "RIFF0000WAVE"))
            << path << " " << GetLastError();
        // An odd second with a fraction: the volume keeps 08:05:04.
        FILETIME t = LocalToFileTime({2009, 6, 19, 8, 5, 5});
        t.dwLowDateTime += 7000000;
        ASSERT_TRUE(testing::SetTimes(path, {t, t, t}));
    }
    void TearDown() override {
        if (editor.process.Started()) {
            PostMessageA(editor.form, WM_CLOSE, 0, 0);
            editor.process.WaitForExit();
        }
        if (!path.empty()) {
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
            RemoveDirectoryA((volume + "\\REC").c_str());
        }
    }

    struct Editor {
        d::Process process;
        HWND form = nullptr;
        HWND operator[](const char* name) const {
            return d::FindChildById(form, Form1ControlId(name));
        }
        std::string Text(const char* name) const { return d::TextOf((*this)[name]); }
    };

    // Starts the editor on the file as the shell would and waits for the select.
    void Open() {
        d::StartOptions o;
        o.commandLine = "\"" + d::BesideTest("quillet.exe") + "\" \"" + path + "\"";
        editor.process = d::StartProgram(o);
        ASSERT_TRUE(editor.process.Started());
        editor.form = d::WaitForTopLevel(editor.process.Id(), "Datrelle", "TForm1");
        ASSERT_TRUE(editor.form);
        ASSERT_TRUE(d::WaitFor([&] { return IsWindowEnabled(editor["em_sj1"]) != 0; }));
        ASSERT_EQ(editor.Text("Edit_filename"), path);
    }
    void TypeTime(const char* field, const std::string& digits, const std::string& shown) {
        d::PressKey(editor[field], VK_HOME);
        d::TypeChars(editor[field], digits);
        ASSERT_TRUE(d::WaitFor([&] { return editor.Text(field) == shown; })) << shown;
    }
    // Clicks apply, answers Yes and returns the notice that follows ("" for none).
    std::string ApplyConfirmed() {
        HWND confirm = d::ClickForBox(editor["cb_chg"], editor.process.Id());
        EXPECT_TRUE(confirm);
        if (!confirm)
            return "(no confirmation)";
        EXPECT_EQ(d::ReadMessageBox(confirm).text, "是否修改文件的属性和文件时间？");
        EXPECT_TRUE(d::Answer(confirm, IDYES));
        HWND notice = d::WaitForNewDialog(editor.process.Id(), {}, 1500);
        if (!notice)
            return {};
        const std::string text = d::ReadMessageBox(notice).text;
        EXPECT_TRUE(d::Answer(notice, IDOK));
        return text;
    }
    DWORD Attributes() const { return GetFileAttributesA(path.c_str()) & kShown; }

    std::string volume, path;
    Editor editor;
};

TEST_F(QuilletOnFat, SelectShowsTheTimesAndAttributesTheVolumeKeeps) {
    Open();
    EXPECT_EQ(editor.Text("Edit_len"), "12");
    EXPECT_EQ(editor.Text("em_sj2"), "2009年06月19日 08时05分04秒");
    // The volume reports no creation time of its own and no time of day for the last access;
    // what it reports is shown.
    const FileTimes t = TimesOf(path);
    EXPECT_EQ(editor.Text("em_sj1"), FileTimeToStampText(t.creation));
    EXPECT_EQ(editor.Text("em_sj3"), FileTimeToStampText(t.lastAccess));
    const DWORD a = Attributes();
    for (const auto& [box, bit] :
         {std::pair{"cbx_readonly", FILE_ATTRIBUTE_READONLY},
          std::pair{"cbx_hide", FILE_ATTRIBUTE_HIDDEN}, std::pair{"cbx_sys", FILE_ATTRIBUTE_SYSTEM},
          std::pair{"cbx_doc", FILE_ATTRIBUTE_ARCHIVE}})
        EXPECT_EQ(d::IsChecked(editor[box]), (a & bit) != 0) << box;
}

TEST_F(QuilletOnFat, ApplyStoresEvenSecondsAndNeverPassesOverRefusedAttributes) {
    Open();
    const struct {
        const char* digits;
        const char* shown;
        LocalDateTime stored;
    } cases[] = {
        {"20110203040517", "2011年02月03日 04时05分17秒", {2011, 2, 3, 4, 5, 16}},
        {"19800101080001", "1980年01月01日 08时00分01秒", {1980, 1, 1, 8, 0, 0}},
        {"20991231235959", "2099年12月31日 23时59分59秒", {2099, 12, 31, 23, 59, 58}},
    };
    for (const auto& c : cases) {
        TypeTime("em_sj2", c.digits, c.shown);
        // Hidden on, archive off: what a FAT directory entry has bits for.
        if (!d::IsChecked(editor["cbx_hide"])) {
            EXPECT_TRUE(d::Click(editor["cbx_hide"]));
        }
        if (d::IsChecked(editor["cbx_doc"])) {
            EXPECT_TRUE(d::Click(editor["cbx_doc"]));
        }
        ASSERT_TRUE(d::WaitFor(
            [&] { return d::IsChecked(editor["cbx_hide"]) && !d::IsChecked(editor["cbx_doc"]); }));
        const std::string notice = ApplyConfirmed();
        EXPECT_TRUE(SameTime(TimesOf(path).lastWrite, LocalToFileTime(c.stored))) << c.shown;
        // Either the volume took the attributes or the user is told it did not.
        const char* expected = Attributes() == FILE_ATTRIBUTE_HIDDEN ? "" : "修改文件属性失败！";
        EXPECT_EQ(notice, expected) << c.shown;
        // The field keeps what was typed.
        EXPECT_EQ(editor.Text("em_sj2"), c.shown);
    }
}

TEST_F(QuilletOnFat, ALastWriteTheVolumeDoesNotKeepIsPutBackAndReported) {
    Open();
    const FileTimes before = TimesOf(path);
    // The volume takes these without complaint and stores other years: its year field wraps
    // after 2107 (2108 becomes 1980) and below its first moment (07:59:59 local is 1979 in
    // UTC, which becomes 2107).
    const struct {
        const char* digits;
        const char* shown;
    } cases[] = {
        {"21080101120000", "2108年01月01日 12时00分00秒"},
        {"19800101075958", "1980年01月01日 07时59分58秒"},
        {"19791231235958", "1979年12月31日 23时59分58秒"},
    };
    for (const auto& c : cases) {
        TypeTime("em_sj2", c.digits, c.shown);
        EXPECT_EQ(ApplyConfirmed(), "修改文件时间失败！") << c.shown;
        const FileTimes after = TimesOf(path);
        EXPECT_TRUE(SameTime(after.lastWrite, before.lastWrite)) << c.shown;
        EXPECT_TRUE(SameTime(after.lastAccess, before.lastAccess)) << c.shown;
    }
}

} // namespace
} // namespace tollex::editor
