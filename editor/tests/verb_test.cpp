// The shell verb against the real (Wine) registry, read back with the registry functions
// themselves: the two keys and their values byte for byte, registering again and from a new
// place, removing a tree of keys, declining, and a write the system refuses.
#include "forms/application.h"
#include "win32/code_page.h"
#include "editor/main_form.h"
#include "editor/tests/test_support.h"
#include "win32/unique_handle.h"
#include "editor/verb_registration.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tollex::editor {
namespace {

using namespace testing;

// This test program's own path in the ANSI code page, found without the code under test: the
// wide call into a buffer that no path outgrows, converted by the system.
std::string ThisProgramPath() {
    std::wstring wide(32768, L'\0');
    wide.resize(GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size())));
    return win::ToCodePage(wide);
}

struct Value {
    DWORD type = 0;
    std::string bytes; // as stored, the terminating zero included
};

std::optional<Value> DefaultValue(const char* key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return std::nullopt;
    win::UniqueKey k(opened);
    Value v;
    DWORD size = 0;
    if (RegQueryValueExA(k.get(), nullptr, nullptr, &v.type, nullptr, &size) != ERROR_SUCCESS)
        return Value{};
    v.bytes.resize(size);
    RegQueryValueExA(k.get(), nullptr, nullptr, &v.type, reinterpret_cast<BYTE*>(v.bytes.data()),
                     &size);
    v.bytes.resize(size);
    return v;
}

bool KeyExists(const std::string& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

void CreateKeyWithValue(const std::string& key) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(k, "v", 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2);
    RegCloseKey(k);
}

const std::string kMenuText = std::string("修改文件的属性和时间") + '\0';

// Refuses to create or open the keys it is told to, as a system without the rights would.
struct RefusingRegistry : RegistryApi {
    std::string refuse;
    LONG CreateKey(HKEY parent, const std::string& subKey, REGSAM access, HKEY& key) override {
        if (subKey == refuse)
            return ERROR_ACCESS_DENIED;
        return RegistryApi::CreateKey(parent, subKey, access, key);
    }
};

struct UnderReportingRegistry : RegistryApi {
    int queries = 0;
    LONG QueryInfo(HKEY key, DWORD& subKeys, DWORD& longestSubKeyName) override {
        ++queries;
        const LONG result = RegistryApi::QueryInfo(key, subKeys, longestSubKeyName);
        longestSubKeyName = 1;
        return result;
    }
};

class VerbTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveVerb(real);
        forms::Application::Get().SetTitle("修改文件的属性、时间");
        MakeForm(real);
    }
    void TearDown() override {
        forms::Application::Get().SetMainForm(nullptr);
        form.reset();
        RemoveVerb(real);
        // Whatever a failed removal left, so that it fails no later test.
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kVerbKey);
    }
    void MakeForm(RegistryApi& api) {
        form.reset();
        form.emplace("quillet.exe", files, api);
        ASSERT_TRUE(form->Create());
        forms::Application::Get().SetMainForm(&*form);
    }

    RecordingBoxes boxes;
    FileApi files;
    RegistryApi real;
    std::optional<TForm1> form;
};

TEST_F(VerbTest, RegisteringWritesTheMenuTextAndTheCommandAndWarnsEachTime) {
    for (int round = 0; round < 2; ++round) {
        boxes.boxes.clear();
        boxes.notices.clear();
        form->PerformClick("cb_create");
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "是否在文件的右键菜单中建立相应的关联项？");
        EXPECT_EQ(boxes.boxes[0].caption, "请您确定");
        EXPECT_EQ(boxes.boxes[0].type, 0x24u);
        EXPECT_EQ(boxes.boxes[0].owner, form->Handle());
        EXPECT_EQ(boxes.notices,
                  std::vector<std::string>{
                      "请不要移动或删除本程序，一定要撤消关联后才移动、删除本程序！"});
        const auto menu = DefaultValue(kVerbKey);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(menu->bytes, kMenuText);
        const auto command = DefaultValue(kVerbCommandKey);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(command->bytes, "\"" + ThisProgramPath() + "\" \"%1\"" + '\0');
    }
}

TEST_F(VerbTest, TheCommandKeepsAPathWithBlanksWholeAndFollowsAMove) {
    for (const std::string program :
         {"C:\\程序 目录\\嘰 工具\\quillet.exe", "D:\\另一 处\\quillet.exe"}) {
        RegisterVerb(real, program);
        const auto command = DefaultValue(kVerbCommandKey);
        ASSERT_TRUE(command);
        EXPECT_EQ(command->bytes, "\"" + program + "\" \"%1\"" + '\0');
        EXPECT_EQ(DefaultValue(kVerbKey)->bytes, kMenuText);
    }
}

TEST_F(VerbTest, RemovingDeletesTheVerbWithEverythingBelowItSilently) {
    form->PerformClick("cb_create");
    const std::string verb = kVerbKey;
    for (const char* extra : {"\\command\\a\\b\\c", "\\command\\a2", "\\extra", "\\extra\\x\\y",
                              "\\extra\\z", "\\zz\\1", "\\zz\\2", "\\zz\\3"})
        CreateKeyWithValue(verb + extra);
    CreateKeyWithValue("*\\shell\\a_neighbour_verb");
    boxes.boxes.clear();
    boxes.notices.clear();
    form->PerformClick("cb_delete");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "是否在文件的右键菜单中撤消相应的关联项？");
    EXPECT_EQ(boxes.boxes[0].caption, "请您确定");
    EXPECT_EQ(boxes.boxes[0].type, 0x24u);
    EXPECT_TRUE(boxes.notices.empty());
    EXPECT_FALSE(KeyExists(verb));
    EXPECT_TRUE(KeyExists("*\\shell\\a_neighbour_verb")); // nothing beside it
    TRegistry reg(real, HKEY_CLASSES_ROOT);
    reg.DeleteKey("*\\shell\\a_neighbour_verb");

    // Absent: nothing happens, no box but the question.
    boxes.boxes.clear();
    form->PerformClick("cb_delete");
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.notices.empty());
    EXPECT_FALSE(KeyExists(verb));
}

// A GBK name takes two bytes a character, while the system's longest-name figure counts
// characters: every such key must still be found and deleted, however deep.
// The second round reports every longest name as one character, as a stale figure would.
TEST_F(VerbTest, RemovingDeletesChineseNamedKeysNestedBelowTheVerb) {
    UnderReportingRegistry underReporting;
    const std::string verb = kVerbKey;
    std::string longName;
    for (int i = 0; i < 100; ++i) // the whole path stays within what the system takes
        longName += "录";
    for (RegistryApi* api : {&real, static_cast<RegistryApi*>(&underReporting)}) {
        MakeForm(*api);
        form->PerformClick("cb_create");
        for (const std::string& extra :
             {std::string("\\子键甲乙丙丁\\录音笔子键"), std::string("\\子键甲乙丙丁\\ab"),
              std::string("\\command\\命令下\\再下一层"), "\\" + longName})
            CreateKeyWithValue(verb + extra);
        ASSERT_TRUE(KeyExists(verb + "\\子键甲乙丙丁\\录音笔子键"));
        ASSERT_TRUE(KeyExists(verb + "\\" + longName));
        boxes.notices.clear();
        form->PerformClick("cb_delete");
        EXPECT_TRUE(boxes.notices.empty());
        EXPECT_FALSE(KeyExists(verb + "\\子键甲乙丙丁"));
        EXPECT_FALSE(KeyExists(kVerbCommandKey));
        EXPECT_FALSE(KeyExists(verb));
    }
    EXPECT_GT(underReporting.queries, 0);
}

TEST_F(VerbTest, DecliningEitherQuestionTouchesNothing) {
    boxes.answers = {IDNO};
    form->PerformClick("cb_create");
    EXPECT_FALSE(KeyExists(kVerbKey));
    EXPECT_TRUE(boxes.notices.empty());

    RegisterVerb(real, "C:\\q.exe");
    boxes.answers = {IDNO, IDCANCEL};
    form->PerformClick("cb_delete");
    form->PerformClick("cb_delete");
    EXPECT_EQ(DefaultValue(kVerbCommandKey)->bytes, std::string("\"C:\\q.exe\" \"%1\"") + '\0');
}

TEST_F(VerbTest, ARefusedWriteShowsOneErrorBoxAndWritesNothingMore) {
    RefusingRegistry refusing;
    MakeForm(refusing);
    const struct {
        const char* refuse;
        bool menuWritten;
    } cases[] = {{kVerbCommandKey, true}, {kVerbKey, false}};
    for (const auto& c : cases) {
        RemoveVerb(real);
        refusing.refuse = c.refuse;
        boxes.boxes.clear();
        boxes.notices.clear();
        form->PerformClick("cb_create");
        ASSERT_EQ(boxes.boxes.size(), 2u) << c.refuse; // the question, then the error
        EXPECT_EQ(boxes.boxes[1].text, "Failed to set data for ''");
        EXPECT_EQ(boxes.boxes[1].caption, "修改文件的属性、时间");
        EXPECT_EQ(boxes.boxes[1].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
        EXPECT_TRUE(boxes.notices.empty()) << c.refuse;
        EXPECT_FALSE(KeyExists(kVerbCommandKey)) << c.refuse;
        EXPECT_EQ(KeyExists(kVerbKey), c.menuWritten) << c.refuse;
        if (c.menuWritten) {
            EXPECT_EQ(DefaultValue(kVerbKey)->bytes, kMenuText);
        }
    }
    // The program goes on: the next click works as before.
    form->PerformClick("cb_about");
    EXPECT_EQ(boxes.notices.size(), 1u);
}

TEST(TRegistry, AWriteWithoutAnOpenKeyThrowsWithTheValueName) {
    RegistryApi api;
    TRegistry reg(api, HKEY_CLASSES_ROOT);
    try {
        reg.WriteString("name", "x");
        FAIL() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Failed to set data for 'name'");
    }
    EXPECT_FALSE(reg.OpenKey("quillet-test-no-such-key", false));
    EXPECT_TRUE(reg.DeleteKey("quillet-test-no-such-key"));
}

} // namespace
} // namespace tollex::editor
