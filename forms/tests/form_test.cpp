// Forms built from control tables: placement in pixels and twips, font, containers, the focus
// sequence, events, key preview, the error box for a throwing handler and the notice box.
#include "forms/application.h"
#include "forms/boxes.h"
#include "forms/controls.h"
#include "tests/driver/driver.h"
#include "forms/form.h"

#include "forms/tests/forms_test_support.h"
#include "forms/tests/modal_watch.h"
#include "win32/unique_handle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tollex::forms {
namespace {

using testing::Pump;

bool PumpUntil(const std::function<bool()>& condition) {
    return driver::WaitFor(
        [&] {
            Pump();
            return condition();
        },
        5000);
}

constexpr ControlSpec kTable[] = {
    {"lbl", &kLabel, "", 10, 10, 60, 12, "标签："},
    {"first", &kEdit, "", 80, 8, 100, 20, "", 0},
    {"box", &kGroupBox, "", 10, 40, 300, 120, "组", 2},
    {"inner1", &kEdit, "box", 10, 20, 100, 20, "", 0},
    {"inner2", &kCheckBox, "box", 10, 50, 100, 17, "选项", 1},
    {"innerButton", &kButton, "box", 120, 50, 75, 25, "内部", 2},
    {"last", &kButton, "", 200, 170, 75, 25, "按钮", 3},
    {"second", &kButton, "", 190, 8, 75, 25, "第二", 1},
};

FormSpec TestLayout(int clientWidth, int clientHeight) {
    FormSpec layout;
    layout.className = "TollexTestForm";
    layout.caption = "测试";
    layout.clientWidth = clientWidth;
    layout.clientHeight = clientHeight;
    return layout;
}

class TestForm : public Form {
public:
    bool Make(Units units = kPixels) {
        FormSpec layout = TestLayout(units.perPixel * 320, units.perPixel * 200);
        layout.keyPreview = true;
        layout.units = units;
        std::vector<ControlSpec> rows(std::begin(kTable), std::end(kTable));
        if (units.perPixel != 1)
            for (auto& r : rows) {
                r.left *= units.perPixel;
                r.top *= units.perPixel;
                r.width *= units.perPixel;
                r.height *= units.perPixel;
            }
        return Create(layout, rows);
    }
    std::string typed;
    int shown = 0;

protected:
    void KeyPress(char& key) override {
        typed.push_back(key);
        if (key == '\r') {
            FocusNext();
            key = 0;
        }
    }
    void Shown() override { ++shown; }
};

RECT ClientRectIn(HWND control, HWND parent) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST(Form, PlacesControlsFromTheTableInPixelsAndTwips) {
    for (Units units : {kPixels, kTwips}) {
        TestForm form;
        ASSERT_TRUE(form.Make(units));
        RECT client;
        GetClientRect(form.Handle(), &client);
        EXPECT_EQ(client.right, 320);
        EXPECT_EQ(client.bottom, 200);

        HWND inner = form.Control("inner1");
        ASSERT_TRUE(inner);
        EXPECT_EQ(GetParent(inner), form.Control("box"));
        const RECT r = ClientRectIn(inner, form.Control("box"));
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 20);
        EXPECT_EQ(r.right - r.left, 100);
        EXPECT_EQ(r.bottom - r.top, 20);
        EXPECT_EQ(driver::ClassOf(form.Control("lbl")), "Static");
        EXPECT_EQ(form.Text("lbl"), "标签：");
        EXPECT_EQ(form.NameOf(form.Control("second")), "second");
        EXPECT_EQ(form.Control("no such"), nullptr);
        for (const char* name : {"lbl", "first", "inner2", "last"})
            EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(form.Control(name), WM_GETFONT, 0, 0)),
                      form.Font())
                << name;
        LOGFONTA lf{};
        GetObjectA(form.Font(), sizeof lf, &lf);
        EXPECT_EQ(lf.lfHeight, -12);
        EXPECT_EQ(lf.lfCharSet, GB2312_CHARSET);
        EXPECT_STREQ(lf.lfFaceName, "宋体");
    }
}

TEST(Form, FocusSequenceFollowsTabOrderThroughContainersAndSkipsDisabledOnes) {
    TestForm form;
    ASSERT_TRUE(form.Make());
    ShowWindow(form.Handle(), SW_SHOWNORMAL);
    auto names = [&] {
        std::vector<std::string> out;
        for (HWND h : form.FocusSequence())
            out.emplace_back(form.NameOf(h));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(), (V{"first", "second", "inner1", "inner2", "innerButton", "last"}));

    form.SetEnabled("box", false);
    EXPECT_EQ(names(), (V{"first", "second", "last"}));
    EXPECT_FALSE(IsWindowEnabled(form.Control("inner2")));
    EXPECT_TRUE(form.Enabled("inner2")); // its own setting is kept

    form.SetEnabled("inner2", false);
    form.SetEnabled("box", true);
    EXPECT_EQ(names(), (V{"first", "second", "inner1", "innerButton", "last"}));
    EXPECT_FALSE(IsWindowEnabled(form.Control("inner2")));

    form.Focus("last");
    form.FocusNext();
    EXPECT_EQ(GetFocus(), form.Control("first")); // wraps
    form.FocusNext(false);
    EXPECT_EQ(GetFocus(), form.Control("last"));
}

std::vector<std::string> ChildNamesInZOrder(const Form& form, HWND parent) {
    std::vector<std::string> out;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        out.emplace_back(form.NameOf(h));
    return out;
}

TEST(Form, EachParentsControlsLieInTabOrderAndStartInTheirEnabledState) {
    using V = std::vector<std::string>;
    TestForm form;
    ASSERT_TRUE(form.Make());
    // Labels (no tab stop) first, then the tab order; the IDs still follow the table.
    EXPECT_EQ(ChildNamesInZOrder(form, form.Handle()),
              (V{"lbl", "first", "second", "box", "last"}));
    EXPECT_EQ(ChildNamesInZOrder(form, form.Control("box")),
              (V{"inner1", "inner2", "innerButton"}));
    EXPECT_EQ(GetDlgCtrlID(form.Control("second")), kFirstControlId + 7);

    // A disabled container's controls are created disabled and keep their own setting; a row
    // naming no row as its parent lies on the form.
    const ControlSpec rows[] = {
        {"off", &kGroupBox, "", 10, 10, 200, 100, "关", 1, /*enabled=*/false},
        {"inside", &kEdit, "off", 10, 20, 100, 20, "", 0},
        {"stray", &kButton, "nowhere", 10, 120, 75, 25, "外", 0},
    };
    Form other;
    ASSERT_TRUE(other.Create(TestLayout(320, 200), rows));
    EXPECT_FALSE(IsWindowEnabled(other.Control("off")));
    EXPECT_FALSE(IsWindowEnabled(other.Control("inside")));
    EXPECT_TRUE(other.Enabled("inside"));
    EXPECT_EQ(GetParent(other.Control("stray")), other.Handle());
    EXPECT_EQ(ChildNamesInZOrder(other, other.Handle()), (V{"stray", "off"}));
    other.SetEnabled("off", true);
    EXPECT_TRUE(IsWindowEnabled(other.Control("inside")));
}

TEST(Form, ACentredFormWithAMenuBarIsCreatedInTheMiddleWithTheWholeClientArea) {
    const char* const captions[] = {"操作", "帮助"};
    // A bar too long for one line wraps: the client area keeps its size all the same.
    for (int items : {2, 40}) {
        HMENU menu = CreateMenu();
        for (int i = 0; i < items; ++i)
            AppendMenuA(menu, MF_STRING, 100 + i, captions[i % 2]);
        FormSpec layout = TestLayout(300, 150);
        layout.centered = true;
        layout.menu = menu;
        Form form;
        ASSERT_TRUE(form.Create(layout, {}));
        EXPECT_EQ(GetMenu(form.Handle()), menu);
        RECT client, window;
        GetClientRect(form.Handle(), &client);
        GetWindowRect(form.Handle(), &window);
        EXPECT_EQ(client.right, 300) << items;
        EXPECT_EQ(client.bottom, 150) << items;
        EXPECT_LE(std::abs((window.left + window.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2),
                  1);
        EXPECT_LE(std::abs((window.top + window.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2),
                  1);
        EXPECT_FALSE(IsWindowVisible(form.Handle()));
    }
}

TEST(Form, ClicksInsideContainersReachTheirHandlersAndEnterOnAButtonPressesIt) {
    TestForm form;
    ASSERT_TRUE(form.Make());
    ShowWindow(form.Handle(), SW_SHOWNORMAL);
    int inner = 0, last = 0;
    form.OnClick("innerButton", [&] { ++inner; });
    form.OnClick("last", [&] { ++last; });
    ASSERT_TRUE(driver::Click(form.Control("innerButton")));
    EXPECT_TRUE(PumpUntil([&] { return inner == 1; }));

    form.Focus("last");
    driver::PressKey(form.Control("last"), VK_RETURN);
    EXPECT_TRUE(PumpUntil([&] { return last == 1; }));
    EXPECT_EQ(form.typed.find('\r'), std::string::npos); // never became a character
}

TEST(Form, KeyPreviewSeesCharactersBeforeTheControlAndTabWalksTheSequence) {
    TestForm form;
    ASSERT_TRUE(form.Make());
    ShowWindow(form.Handle(), SW_SHOWNORMAL);
    int changes = 0;
    form.OnChange("first", [&] { ++changes; });
    form.Focus("first");
    driver::TypeChars(form.Control("first"), "ab\r");
    EXPECT_TRUE(PumpUntil([&] { return form.typed == "ab\r"; }));
    EXPECT_EQ(form.Text("first"), "ab"); // Enter discarded by the preview
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(GetFocus(), form.Control("second"));

    driver::PressKey(form.Control("second"), VK_TAB);
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == form.Control("inner1"); }));
}

TEST(Form, ShownRunsOncePerShowing) {
    TestForm form;
    ASSERT_TRUE(form.Make());
    EXPECT_EQ(form.shown, 0);
    ShowWindow(form.Handle(), SW_SHOWNORMAL);
    EXPECT_EQ(form.shown, 1);
    ShowWindow(form.Handle(), SW_SHOWNORMAL);
    EXPECT_EQ(form.shown, 1);

    TestForm minimised;
    ASSERT_TRUE(minimised.Make());
    ShowWindow(minimised.Handle(), SW_SHOWMINNOACTIVE);
    Pump();
    EXPECT_EQ(minimised.shown, 0);
    ShowWindow(minimised.Handle(), SW_RESTORE);
    EXPECT_EQ(minimised.shown, 1);
}

TEST(Form, ReactivationGivesTheFocusBackToTheControlThatHadIt) {
    TestForm form, other;
    ASSERT_TRUE(form.Make());
    ASSERT_TRUE(other.Make());
    ShowWindow(form.Handle(), SW_SHOWNORMAL);
    ShowWindow(other.Handle(), SW_SHOWNORMAL);
    auto activate = [](HWND window) {
        SetActiveWindow(window);
        Pump();
        return GetActiveWindow() == window;
    };
    ASSERT_TRUE(activate(form.Handle()));
    form.Focus("inner2"); // neither the first of the sequence nor the form itself
    ASSERT_TRUE(activate(other.Handle()));
    EXPECT_EQ(GetFocus(), other.Control("first"));
    ASSERT_TRUE(activate(form.Handle()));
    EXPECT_EQ(GetFocus(), form.Control("inner2"));

    // Minimised and restored, too.
    form.Focus("last");
    ShowWindow(form.Handle(), SW_MINIMIZE);
    Pump();
    ShowWindow(form.Handle(), SW_RESTORE);
    ASSERT_TRUE(activate(form.Handle()));
    EXPECT_EQ(GetFocus(), form.Control("last"));

    // A control disabled while the form was inactive cannot have it: the first one takes it.
    form.Focus("inner2");
    ASSERT_TRUE(activate(other.Handle()));
    form.SetEnabled("inner2", false);
    ASSERT_TRUE(activate(form.Handle()));
    EXPECT_EQ(GetFocus(), form.Control("first"));
}

using testing::RecordingBoxes;

TEST(Application, AnExceptionLeavingAHandlerIsShownInTheErrorBoxAndTheProgramGoesOn) {
    RecordingBoxes boxes;
    SetBoxSeam(&boxes);
    Application::Get().SetTitle("应用标题");
    TestForm form;
    ASSERT_TRUE(form.Make());
    Application::Get().SetMainForm(&form);
    int after = 0;
    form.OnClick("second", [] { throw std::runtime_error("Failed to set data for ''"); });
    form.OnClick("last", [&] { ++after; });
    form.PerformClick("second");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Failed to set data for ''");
    EXPECT_EQ(boxes.boxes[0].caption, "应用标题");
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(boxes.boxes[0].owner, form.Handle());
    form.PerformClick("last");
    EXPECT_EQ(after, 1);
    Application::Get().SetMainForm(nullptr);
    SetBoxSeam(nullptr);
}

// A form whose own window procedure throws for one message.
class ThrowingForm : public TestForm {
public:
    static constexpr UINT kThrow = WM_APP + 1, kThrowOther = WM_APP + 2;
    int handled = 0;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override {
        if (msg == kThrow)
            throw std::runtime_error("窗口过程出错");
        if (msg == kThrowOther)
            throw 42;
        if (msg == WM_APP)
            return ++handled;
        return TestForm::WndProc(msg, wp, lp);
    }
};

TEST(Application, AnExceptionLeavingAWindowProcedureIsShownInTheErrorBoxAndTheFormGoesOn) {
    RecordingBoxes boxes;
    Application::Get().SetTitle("应用标题");
    ThrowingForm form;
    ASSERT_TRUE(form.Make());
    ShowWindow(form.Handle(), SW_SHOWNORMAL);
    Application::Get().SetMainForm(&form);
    SendMessageA(form.Handle(), ThrowingForm::kThrow, 0, 0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "窗口过程出错");
    EXPECT_EQ(boxes.boxes[0].caption, "应用标题");
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(boxes.boxes[0].owner, form.Handle());
    // Something that is no std::exception is shown too.
    SendMessageA(form.Handle(), ThrowingForm::kThrowOther, 0, 0);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[1].caption, "应用标题");
    EXPECT_EQ(boxes.boxes[1].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    // The window is still there and goes on answering its messages.
    EXPECT_TRUE(IsWindow(form.Handle()));
    EXPECT_EQ(SendMessageA(form.Handle(), WM_APP, 0, 0), 1);
    int clicks = 0;
    form.OnClick("last", [&] { ++clicks; });
    ASSERT_TRUE(driver::Click(form.Control("last")));
    EXPECT_TRUE(PumpUntil([&] { return clicks == 1; }));
    EXPECT_EQ(boxes.boxes.size(), 2u);
    Application::Get().SetMainForm(nullptr);
}

// The real notice box, read and answered from a second thread as a user would: each key
// answers one box (0: a click on OK). A box that the answer leaves open is closed by the
// watcher and counts as a failure.
struct NoticeAnswers {
    std::vector<UINT> keys;
    std::vector<driver::MessageBoxInfo> seen;
    std::vector<RECT> rects;
    void operator()(testing::ModalWatch& watch) {
        for (UINT key : keys) {
            HWND box = driver::WaitForNewDialog(GetCurrentProcessId(), {}, 5000);
            if (!box) {
                watch.Fail("no notice box appeared");
                return;
            }
            seen.push_back(driver::ReadMessageBox(box));
            RECT r;
            GetWindowRect(box, &r);
            rects.push_back(r);
            HWND ok = GetDlgItem(box, IDOK);
            if (key == 0)
                driver::Click(ok);
            else
                driver::PressKey(ok, key);
            if (!testing::WaitGoneOrEnd(box, watch.UiThread()))
                watch.Fail("key " + std::to_string(key) + " left the notice box open");
        }
    }
};

TEST(Notice, IsAModalBoxWithTheTitleTheTextAndOneOkButtonThatEnterAndEscClose) {
    Application::Get().SetTitle("应用标题");
    TestForm form;
    ASSERT_TRUE(form.Make());
    ShowWindow(form.Handle(), SW_SHOWNORMAL);
    Application::Get().SetMainForm(&form);
    NoticeAnswers answers;
    answers.keys = {0, VK_RETURN, VK_ESCAPE};
    testing::ModalWatch watch(std::ref(answers));
    ShowNotice("第一行\r\n第二行");
    ShowNotice("二");
    ShowNotice("三");
    EXPECT_EQ(watch.Finish(), std::vector<std::string>{});
    ASSERT_EQ(answers.seen.size(), 3u);
    EXPECT_EQ(answers.seen[0].caption, "应用标题");
    EXPECT_EQ(answers.seen[0].text, "第一行\r\n第二行");
    EXPECT_EQ(answers.seen[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_FALSE(answers.seen[0].hasIcon);
    EXPECT_EQ(answers.seen[0].defaultButtonId, IDOK);
    EXPECT_EQ(answers.seen[2].text, "三");
    const RECT& r = answers.rects[0];
    EXPECT_LE(std::abs((r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);
    Application::Get().SetMainForm(nullptr);
}

// A top-level window that is no form, with two edit boxes: the system gives such a window
// itself the focus when it is activated again, so only the notice can give it back.
class PlainWindow {
public:
    PlainWindow() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "TollexPlainTestWindow";
        RegisterClassA(&wc); // fails harmlessly when already registered
        window_.reset(CreateWindowExA(0, wc.lpszClassName, "普通窗口", WS_OVERLAPPEDWINDOW, 100,
                                      100, 300, 150, nullptr, nullptr, wc.hInstance, nullptr));
        for (int i = 0; i < 2; ++i)
            edits_[i] =
                CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10 + 30 * i,
                                200, 20, window_.get(), nullptr, wc.hInstance, nullptr);
    }
    HWND Handle() const { return window_.get(); }
    HWND Edit(int i) const { return edits_[i]; }

private:
    win::UniqueWindow window_;
    HWND edits_[2] = {}; // views: the window destroys them
};

// Clicks the close button of a window's title bar with the mouse, as a user does. The point
// is found by the window's own hit test, so it holds for whatever frame the system draws.
bool ClickCloseButton(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    const int top = r.top + GetSystemMetrics(SM_CYFRAME);
    for (int y = top; y < top + GetSystemMetrics(SM_CYCAPTION); ++y)
        for (int x = r.right - 1; x > r.right - 60; --x) {
            DWORD_PTR hit = 0;
            if (!SendMessageTimeoutA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_BLOCK, 2000,
                                     &hit) ||
                hit != HTCLOSE)
                continue;
            // Each event carries the point: a cursor moved just before may not be there yet.
            INPUT clicks[3] = {};
            const DWORD flags[] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
            for (int i = 0; i < 3; ++i) {
                clicks[i].type = INPUT_MOUSE;
                clicks[i].mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
                clicks[i].mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
                clicks[i].mi.dwFlags = flags[i] | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
            }
            return SendInput(3, clicks, sizeof(INPUT)) == 3;
        }
    return false;
}

TEST(Notice, DisablesItsOwnerClosesFromItsCloseButtonAndGivesTheFocusBack) {
    Application::Get().SetTitle("应用标题");
    TestForm form;
    ASSERT_TRUE(form.Make());
    PlainWindow plain;
    ASSERT_TRUE(plain.Handle());
    const struct {
        const char* what;
        HWND window;
        HWND focus; // where the focus is when the notice comes
    } owners[] = {{"form", form.Handle(), form.Control("inner2")},
                  {"plain window", plain.Handle(), plain.Edit(1)}};
    for (const auto& o : owners) {
        ShowWindow(o.window, SW_SHOWNORMAL);
        SetActiveWindow(o.window);
        SetFocus(o.focus);
        Pump();
        ASSERT_EQ(GetFocus(), o.focus) << o.what;
        HWND owner = nullptr;
        bool ownerEnabled = true, clicked = false;
        testing::ModalWatch watch([&](testing::ModalWatch& w) {
            HWND box = driver::WaitForNewDialog(GetCurrentProcessId(), {}, 5000);
            if (!box)
                return w.Fail("no notice box appeared");
            owner = GetWindow(box, GW_OWNER);
            ownerEnabled = IsWindowEnabled(o.window) != 0;
            clicked = ClickCloseButton(box);
            if (!testing::WaitGoneOrEnd(box, w.UiThread()))
                w.Fail("the close button left the notice box open");
        });
        ShowNotice("关闭按钮");
        EXPECT_EQ(watch.Finish(), std::vector<std::string>{}) << o.what;
        EXPECT_TRUE(clicked) << o.what;
        EXPECT_EQ(owner, o.window) << o.what;
        EXPECT_FALSE(ownerEnabled) << o.what;
        EXPECT_TRUE(IsWindowEnabled(o.window)) << o.what;
        EXPECT_EQ(GetFocus(), o.focus) << o.what;
        ShowWindow(o.window, SW_HIDE);
    }
}

} // namespace
} // namespace tollex::forms
