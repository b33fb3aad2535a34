// Apply's checks of what a volume can hold and of what it stored, in process: a stand-in
// volume names its file system (Wine never names one FAT) and reports other times than were
// set, as a FAT disk does for a year after 2107; the file itself is real.
#include "forms/application.h"
#include "editor/main_form.h"
#include "editor/tests/test_support.h"
#include "editor/time_write.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tollex::editor {
namespace {

using namespace testing;

constexpr std::int64_t kSecond = 10'000'000;

FILETIME Shifted(FILETIME t, std::int64_t ticks) {
    const auto v = static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) |
                                             t.dwLowDateTime) +
                   ticks;
    return {static_cast<DWORD>(v), static_cast<DWORD>(static_cast<std::uint64_t>(v) >> 32)};
}

// The real file calls, with the volume's name and its read-back as the test orders.
struct StandInVolume : FileApi {
    std::string fileSystem = "NTFS";
    bool keepsCreation = false;
    // How far off the read-back after a write is; nothing: unreadable.
    std::optional<std::int64_t> writeOff = 0, creationOff = 0;
    DWORD refused = 0; // attribute bits the volume will not take
    std::vector<std::string> calls;
    std::vector<TimeStamps> timesSet;

    std::string FileSystemName(const std::string&) override { return fileSystem; }
    bool KeepsCreationTime() override { return keepsCreation; }
    bool SetAttributes(const std::string& path, DWORD attributes) override {
        calls.push_back("attributes");
        return !(attributes & refused) && FileApi::SetAttributes(path, attributes);
    }
    HANDLE OpenForWrite(const std::string& path) override {
        calls.push_back("open");
        return FileApi::OpenForWrite(path);
    }
    bool SetTimes(HANDLE file, const FILETIME& c, const FILETIME& a, const FILETIME& w) override {
        calls.push_back("times");
        timesSet.push_back({c, a, w});
        return FileApi::SetTimes(file, c, a, w);
    }
    void Close(HANDLE file) override {
        calls.push_back("close");
        FileApi::Close(file);
    }
    bool GetTimes(HANDLE file, FILETIME& c, FILETIME& a, FILETIME& w) override {
        if (!FileApi::GetTimes(file, c, a, w))
            return false;
        if (timesSet.size() != 1) // before the write, and after the times were put back
            return true;
        if (!writeOff || !creationOff)
            return false;
        w = Shifted(w, *writeOff);
        c = Shifted(c, *creationOff);
        return true;
    }
};

class ApplyChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.emplace("quillet.exe", files, registry);
        ASSERT_TRUE(form->Create());
        forms::Application::Get().SetMainForm(&*form);
        ShowWindow(form->Handle(), SW_SHOWNORMAL);
        SetForegroundWindow(form->Handle());
        Pump();
        path = temp.File("REC0001.WAV", 10);
        ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
        form->SetText("Edit_src", path);
        form->cb_okClick();
        ASSERT_TRUE(IsWindowEnabled(form->Control("em_sj1")));
        form->SetText("em_sj1", "2001年02月03日 04时05分06秒");
        form->SetText("em_sj2", "2002年03月04日 05时06分08秒");
        form->SetText("em_sj3", "2003年04月05日 06时07分08秒");
        before = TimesOf(path);
        boxes.boxes.clear();
    }
    void TearDown() override {
        forms::Application::Get().SetMainForm(nullptr);
        form.reset();
    }
    // Applies, answering Yes; the notices shown.
    std::vector<std::string> Apply() {
        files.calls.clear();
        files.timesSet.clear();
        boxes.notices.clear();
        form->Focus("cb_chg");
        form->cb_chgClick();
        return boxes.notices;
    }
    std::string Focused() { return std::string(form->NameOf(GetFocus())); }
    bool Unchanged() { return SameTime(TimesOf(path).lastWrite, before.lastWrite); }

    RecordingBoxes boxes;
    StandInVolume files;
    RegistryApi registry;
    TempFolder temp;
    std::optional<TForm1> form;
    std::string path;
    FileTimes before;
};

TEST_F(ApplyChecksTest, TheSystemNamesTheFileSystemOfTheVolumeThatHoldsAFile) {
    FileApi system;
    // The test's temporary folder lies on Wine's C: drive, which it names NTFS.
    EXPECT_EQ(system.FileSystemName(path), "NTFS");
    EXPECT_EQ(system.FileSystemName(temp.Path() + "\\no such folder\\x.wav"), "NTFS");
}

TEST_F(ApplyChecksTest, OnAFatVolumeATimeItCannotHoldIsRefusedBeforeTheFileIsTouched) {
    const std::string good = "2001年02月03日 04时05分06秒";
    const struct {
        const char* sj1;
        const char* sj2;
        const char* sj3;
        const char* message;
        const char* focus;
    } cases[] = {
        {"1979年12月31日 23时59分59秒", good.c_str(), good.c_str(), "创建时间错误！请重新输入！",
         "em_sj1"},
        {good.c_str(), "2108年01月01日 00时00分00秒", good.c_str(), "修改时间错误！请重新输入！",
         "em_sj2"},
        {good.c_str(), good.c_str(), "2200年01月01日 00时00分00秒", "访问时间错误！请重新输入！",
         "em_sj3"},
        // The first field at fault is named, whether its text is invalid or out of range.
        {good.c_str(), "2150年06月07日 08时09分10秒", "2001年13月03日 04时05分06秒",
         "修改时间错误！请重新输入！", "em_sj2"},
    };
    for (const char* fileSystem : {"FAT", "FAT32", "exFAT"}) {
        files.fileSystem = fileSystem;
        for (const auto& c : cases) {
            form->SetText("em_sj1", c.sj1);
            form->SetText("em_sj2", c.sj2);
            form->SetText("em_sj3", c.sj3);
            EXPECT_EQ(Apply(), std::vector<std::string>{c.message}) << fileSystem << " " << c.focus;
            EXPECT_EQ(Focused(), c.focus) << fileSystem;
            EXPECT_TRUE(files.calls.empty()) << fileSystem << " " << c.focus;
            EXPECT_TRUE(Unchanged());
            EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
        }
    }
}

TEST_F(ApplyChecksTest, AFatVolumeTakesItsWholeRangeAndOtherVolumesAnyYear) {
    const struct {
        const char* fileSystem;
        const char* lastWrite;
        LocalDateTime stored;
    } cases[] = {
        {"FAT32", "1980年01月01日 00时00分00秒", {1980, 1, 1, 0, 0, 0}},
        {"FAT", "2107年12月31日 23时59分58秒", {2107, 12, 31, 23, 59, 58}},
        {"NTFS", "1979年12月31日 23时59分59秒", {1979, 12, 31, 23, 59, 59}},
        {"", "2108年01月01日 00时00分00秒", {2108, 1, 1, 0, 0, 0}}, // the system does not say
    };
    for (const auto& c : cases) {
        files.fileSystem = c.fileSystem;
        form->SetText("em_sj2", c.lastWrite);
        EXPECT_EQ(Apply(), std::vector<std::string>{}) << c.lastWrite;
        EXPECT_TRUE(SameTime(TimesOf(path).lastWrite, LocalToFileTime(c.stored))) << c.lastWrite;
    }
}

TEST_F(ApplyChecksTest, ALastWriteNotStoredAsAskedIsPutBackAndReported) {
    const struct {
        std::optional<std::int64_t> off;
        bool kept;
    } cases[] = {
        {0, true},
        {-2 * kSecond, true}, // a FAT volume's rounding
        {2 * kSecond, true},
        {-2 * kSecond - 1, false},
        {3 * kSecond, false},
        {-128LL * 365 * 86400 * kSecond, false}, // a year wrapped round
        {std::nullopt, false},                   // cannot be read back
    };
    for (const auto& c : cases) {
        files.writeOff = c.off;
        const std::vector<std::string> notices = Apply();
        const std::string what = c.off ? std::to_string(*c.off) : "unreadable";
        if (c.kept) {
            EXPECT_EQ(notices, std::vector<std::string>{}) << what;
            EXPECT_EQ(files.timesSet.size(), 1u) << what;
            before = TimesOf(path);
            continue;
        }
        EXPECT_EQ(notices, std::vector<std::string>{"修改文件时间失败！"}) << what;
        // The times the file had just before the write are put back, through the same handle,
        // and so are its attributes.
        EXPECT_EQ(files.calls, (std::vector<std::string>{"attributes", "open", "times", "times",
                                                         "close", "attributes"}))
            << what;
        EXPECT_TRUE(Unchanged()) << what;
        EXPECT_TRUE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_HIDDEN) << what;
    }
}

TEST_F(ApplyChecksTest, TheCreationTimeIsComparedOnlyWhereTheSystemKeepsOne) {
    files.creationOff = 3600 * kSecond;
    files.keepsCreation = false;
    EXPECT_EQ(Apply(), std::vector<std::string>{});
    EXPECT_EQ(files.timesSet.size(), 1u);

    before = TimesOf(path);
    form->SetText("em_sj2", "2012年03月04日 05时06分08秒");
    files.keepsCreation = true;
    EXPECT_EQ(Apply(), std::vector<std::string>{"修改文件时间失败！"});
    EXPECT_EQ(files.timesSet.size(), 2u);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ApplyChecksTest, AttributesTheVolumeRefusesLeaveTheFileWithTheOnesItHadAndTheNewTimes) {
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    files.refused = FILE_ATTRIBUTE_SYSTEM;
    form->SetChecked("cbx_readonly", true);
    form->SetChecked("cbx_hide", true);
    form->SetChecked("cbx_sys", true);
    form->SetText("em_sj2", "2012年03月04日 05时06分08秒");
    EXPECT_EQ(Apply(), std::vector<std::string>{"修改文件属性失败！"});
    EXPECT_EQ(files.calls, (std::vector<std::string>{"attributes", "open", "times", "close",
                                                     "attributes", "attributes"}));
    // Still protected and hidden, not left without the attributes cleared for the open.
    EXPECT_EQ(GetFileAttributesA(path.c_str()) & kShownAttributes & ~FILE_ATTRIBUTE_ARCHIVE,
              DWORD{FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN});
    EXPECT_TRUE(SameTime(TimesOf(path).lastWrite, LocalToFileTime({2012, 3, 4, 5, 6, 8})));
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
} // namespace tollex::editor
