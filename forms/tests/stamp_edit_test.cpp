// The time-field control: the stamp text in and out by WM_SETTEXT / WM_GETTEXT, typing and
// editing keys, byte positions mapped onto the EDIT underneath (bytes on Windows, characters
// under Wine), clipboard, and the mouse caret snapping to digit positions.
#include "forms/application.h"
#include "tests/driver/driver.h"
#include "forms/form.h"
#include "forms/stamp_edit.h"

#include "forms/tests/forms_test_support.h"
#include "forms/tests/modal_watch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tollex::forms {
namespace {

using testing::Pump;

constexpr ControlSpec kTable[] = {
    {"field", &kStampEdit, "", 10, 10, 184, 20, "", 0},
    {"other", &kEdit, "", 10, 40, 184, 20, "", 1},
};

class FieldForm : public Form {
public:
    bool Make() {
        FormSpec layout;
        layout.className = "TollexFieldForm";
        layout.caption = "field";
        layout.clientWidth = 220;
        layout.clientHeight = 80;
        layout.keyPreview = true;
        return Create(layout, kTable);
    }
};

class StampEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(form.Make());
        ShowWindow(form.Handle(), SW_SHOWNORMAL);
        field = form.Control("field");
        form.Focus("field");
        WNDCLASSA wc{};
        ASSERT_TRUE(GetClassInfoA(nullptr, "EDIT", &wc));
        editProc = wc.lpfnWndProc;
    }
    // What the EDIT underneath holds and shows.
    std::string Shown() {
        char buffer[64] = {};
        CallWindowProcA(editProc, field, WM_GETTEXT, sizeof buffer,
                        reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
    // The EDIT's own selection, in its own unit.
    std::pair<DWORD, DWORD> EditSelection() {
        DWORD s = 0, e = 0;
        CallWindowProcA(editProc, field, EM_GETSEL, reinterpret_cast<WPARAM>(&s),
                        reinterpret_cast<LPARAM>(&e));
        return {s, e};
    }
    std::pair<DWORD, DWORD> Selection() {
        DWORD s = 0, e = 0;
        SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return {s, e};
    }
    void Type(const std::string& keys) {
        driver::TypeChars(field, keys);
        Pump();
    }
    void Key(UINT vk) {
        driver::PressKey(field, vk);
        Pump();
    }
    void WithShift(UINT vk) {
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
        SendMessageA(field, WM_KEYDOWN, vk, 1);
        state[VK_SHIFT] = 0;
        SetKeyboardState(state);
    }

    // Presses Ctrl with a letter key as the keyboard does: the key goes through the message
    // loop, whose TranslateMessage makes the control character of it.
    void WithControl(char letter) {
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
        Key(static_cast<UINT>(letter));
        state[VK_CONTROL] = 0;
        SetKeyboardState(state);
    }

    FieldForm form;
    HWND field = nullptr;
    WNDPROC editProc = nullptr;
};

TEST_F(StampEditTest, ReadsAndWritesTheStampTextAndShowsUnderscoresForEmptyDigits) {
    EXPECT_EQ(driver::TextOf(field), "    年  月  日   时  分  秒");
    EXPECT_EQ(SendMessageA(field, WM_GETTEXTLENGTH, 0, 0), 27);
    EXPECT_EQ(Shown(), "____年__月__日 __时__分__秒");

    driver::SetText(field, "2009年06月19日 08时05分04秒");
    EXPECT_EQ(driver::TextOf(field), "2009年06月19日 08时05分04秒");
    EXPECT_EQ(Shown(), "2009年06月19日 08时05分04秒");
    char small[5] = {};
    EXPECT_EQ(SendMessageA(field, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 4);
    EXPECT_STREQ(small, "2009");

    driver::SetText(field, "20x9年06月");
    EXPECT_EQ(driver::TextOf(field), "20 9年06月  日   时  分  秒");
}

TEST_F(StampEditTest, TypingFillsDigitsSkipsLiteralsAndRefusesOthers) {
    Type("2009a0619083");
    EXPECT_EQ(driver::TextOf(field), "2009年06月19日 08时3 分  秒");
    Type("0504999");
    EXPECT_EQ(driver::TextOf(field), "2009年06月19日 08时30分50秒");
    // Backspace walks back over the literal "秒" and "分"
    Type("\b\b\b");
    EXPECT_EQ(driver::TextOf(field), "2009年06月19日 08时3 分  秒");
    EXPECT_EQ(Selection(), std::make_pair(DWORD{20}, DWORD{20}));
}

TEST_F(StampEditTest, BytePositionsAreMappedOntoTheEditUnderneath) {
    // Is the EDIT counting bytes or characters here? 27 bytes are 21 characters.
    CallWindowProcA(editProc, field, EM_SETSEL, 0, -1);
    const bool bytes = EditSelection().second == 27;
    driver::SetText(field, "2009年06月19日 08时05分04秒");
    SendMessageA(field, EM_SETSEL, 0, 0);
    Type("2010");
    // The caret is before the month: byte 6, character 5.
    EXPECT_EQ(Selection(), std::make_pair(DWORD{6}, DWORD{6}));
    EXPECT_EQ(EditSelection(),
              std::make_pair(bytes ? DWORD{6} : DWORD{5}, bytes ? DWORD{6} : DWORD{5}));
    Key(VK_END);
    Key(VK_LEFT);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{24}, DWORD{24}));
    EXPECT_EQ(EditSelection().first, bytes ? 24u : 19u);
    Key(VK_DELETE);
    EXPECT_EQ(driver::TextOf(field), "2010年06月19日 08时05分0 秒");
    Key(VK_HOME);
    WithShift(VK_RIGHT);
    WithShift(VK_RIGHT);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{2}));
    // A selection given between the two bytes of a literal snaps to the literal's start.
    SendMessageA(field, EM_SETSEL, 5, 11);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{4}, DWORD{11}));
    EXPECT_EQ(EditSelection(), std::make_pair(DWORD{4}, bytes ? DWORD{11} : DWORD{9}));
}

TEST_F(StampEditTest, CutCopyAndPasteGoThroughTheClipboardAsDigitsOnly) {
    driver::SetText(field, "2009年06月19日 08时05分04秒");
    SendMessageA(field, EM_SETSEL, 0, 10);
    SendMessageA(field, WM_CUT, 0, 0);
    EXPECT_EQ(driver::TextOf(field), "    年  月19日 08时05分04秒");
    ASSERT_TRUE(OpenClipboard(form.Handle()));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(data);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "2009年06月");
    GlobalUnlock(data);
    CloseClipboard();

    SendMessageA(field, EM_SETSEL, 0, 0);
    SendMessageA(field, WM_PASTE, 0, 0);
    EXPECT_EQ(driver::TextOf(field), "2009年06月19日 08时05分04秒");
    EXPECT_EQ(Selection(), std::make_pair(DWORD{10}, DWORD{10}));
    SendMessageA(field, EM_SETSEL, 0, -1);
    SendMessageA(field, WM_CLEAR, 0, 0);
    EXPECT_EQ(driver::TextOf(field), "    年  月  日   时  分  秒");
}

TEST_F(StampEditTest, AClickOnALiteralPutsTheCaretBeforeTheNextDigit) {
    driver::SetText(field, "2009年06月19日 08时05分04秒");
    // Find the pixel of the literal "年" (byte 4) through the EDIT itself.
    const LRESULT at = CallWindowProcA(editProc, field, EM_POSFROMCHAR, 4, 0);
    const int x = static_cast<short>(LOWORD(at)) + 3, y = static_cast<short>(HIWORD(at)) + 4;
    SendMessageA(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(field, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    EXPECT_EQ(Selection(), std::make_pair(DWORD{6}, DWORD{6}));
    Type("1");
    EXPECT_EQ(driver::TextOf(field), "2009年16月19日 08时05分04秒");
}

TEST_F(StampEditTest, CtrlXAndCtrlVCutAndPasteAsTheirMessagesDo) {
    driver::SetText(field, "2009年06月19日 08时05分04秒");
    SendMessageA(field, EM_SETSEL, 0, 10);
    WithControl('X');
    EXPECT_EQ(driver::TextOf(field), "    年  月19日 08时05分04秒");
    ASSERT_TRUE(OpenClipboard(form.Handle()));
    HANDLE data = GetClipboardData(CF_TEXT);
    ASSERT_TRUE(data);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "2009年06月");
    GlobalUnlock(data);
    CloseClipboard();

    SendMessageA(field, EM_SETSEL, 0, 0);
    WithControl('V');
    EXPECT_EQ(driver::TextOf(field), "2009年06月19日 08时05分04秒");
    EXPECT_EQ(Selection(), std::make_pair(DWORD{10}, DWORD{10}));
    // Pasted at the day, the six digits "200906" fill the day, the hour and the minute.
    SendMessageA(field, EM_SETSEL, 10, 10);
    WithControl('V');
    EXPECT_EQ(driver::TextOf(field), "2009年06月20日 09时06分04秒");

    // A read-only field keeps its text.
    SendMessageA(field, EM_SETREADONLY, TRUE, 0);
    SendMessageA(field, EM_SETSEL, 0, 10);
    WithControl('X');
    WithControl('V');
    EXPECT_EQ(driver::TextOf(field), "2009年06月20日 09时06分04秒");
}

// The context menu, chosen from by its mnemonic as a user at the keyboard does. A menu that
// the mnemonic leaves open is closed by the watcher and counts as a failure.
bool ChooseFromContextMenu(HWND field, char mnemonic, std::vector<std::string>& failures) {
    testing::ModalWatch watch([field, mnemonic](testing::ModalWatch& w) {
        std::vector<HWND> menus;
        if (!driver::WaitFor(
                [&] {
                    menus = driver::TopLevelWindows(GetCurrentProcessId(), "#32768");
                    return !menus.empty();
                },
                5000))
            return w.Fail("no context menu appeared");
        PostMessageA(field, WM_CHAR, static_cast<unsigned char>(mnemonic), 1);
        if (!testing::WaitGoneOrEnd(menus.front(), w.UiThread()))
            w.Fail(std::string("mnemonic ") + mnemonic + " left the menu open");
    });
    SendMessageA(field, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(field), -1);
    failures = watch.Finish();
    return failures.empty();
}

TEST_F(StampEditTest, TheContextMenuCutsPastesAndSelectsAll) {
    driver::SetText(field, "2009年06月19日 08时05分04秒");
    SendMessageA(field, EM_SETSEL, 0, 4);
    std::vector<std::string> failures;
    ASSERT_TRUE(ChooseFromContextMenu(field, 't', failures)) << failures.front(); // 剪切(&T)
    EXPECT_EQ(driver::TextOf(field), "    年06月19日 08时05分04秒");
    SendMessageA(field, EM_SETSEL, 10, 10);
    ASSERT_TRUE(ChooseFromContextMenu(field, 'p', failures)) << failures.front(); // 粘贴(&P)
    EXPECT_EQ(driver::TextOf(field), "    年06月20日 09时05分04秒");
    ASSERT_TRUE(ChooseFromContextMenu(field, 'a', failures)) << failures.front(); // 全选(&A)
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{27}));
}

} // namespace
} // namespace tollex::forms
