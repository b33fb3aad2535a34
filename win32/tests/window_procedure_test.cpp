// The window procedure of window objects, on real windows of an ANSI and of a Unicode class:
// which messages reach the object, what the default procedure answers, an exception that
// escapes a handler, a window that outlives its object.
#include "win32/window_procedure.h"

#include "win32/unique_handle.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tollex::win {
namespace {

constexpr UINT kAnswer = WM_APP, kThrow = WM_APP + 1, kThrowOther = WM_APP + 2;

// Writes down every message it gets, with its window as the object saw it then.
class Recorder : public WindowProcedure {
public:
    struct Seen {
        UINT message;
        HWND handle;
    };
    explicit Recorder(std::vector<Seen>& seen) : seen_(seen) {}
    // Leaves the window to the base, which must let it go before destroying it.
    ~Recorder() = default;

    std::vector<std::string> escaped;

    HWND Make(bool wide) {
        const HINSTANCE instance = ::GetModuleHandleW(nullptr);
        if (wide) {
            WNDCLASSEXW wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = &WindowProcedure::WideProcedure;
            wc.hInstance = instance;
            wc.lpszClassName = L"TollexWindowProcedureTestW";
            ::RegisterClassExW(&wc);
            return ::CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                     nullptr, nullptr, instance, this);
        }
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &WindowProcedure::AnsiProcedure;
        wc.hInstance = instance;
        wc.lpszClassName = "TollexWindowProcedureTestA";
        ::RegisterClassExA(&wc);
        return ::CreateWindowExA(0, wc.lpszClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                 nullptr, nullptr, instance, this);
    }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        seen_.push_back({message, Handle()});
        if (message == kAnswer)
            return 42;
        if (message == kThrow)
            throw std::runtime_error("窗口过程出错");
        if (message == kThrowOther)
            throw 7;
        return DefaultProcedure(message, wParam, lParam);
    }
    void Escaped(const char* what) noexcept override { escaped.push_back(what ? what : "(none)"); }

private:
    std::vector<Seen>& seen_;
};

class WindowProcedureTest : public ::testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(Both, WindowProcedureTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wide" : "Ansi"; });

TEST_P(WindowProcedureTest, TheObjectGetsItsMessagesFromNcCreateToNcDestroy) {
    std::vector<Recorder::Seen> seen;
    Recorder window(seen);
    const HWND hwnd = window.Make(GetParam());
    ASSERT_TRUE(hwnd);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().message, static_cast<UINT>(WM_NCCREATE));
    for (const auto& s : seen)
        EXPECT_EQ(s.handle, hwnd) << s.message; // the handle is there from the first message on
    EXPECT_EQ(window.Handle(), hwnd);
    EXPECT_EQ(::IsWindowUnicode(hwnd) != FALSE, GetParam());

    EXPECT_TRUE(::DestroyWindow(hwnd));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, static_cast<UINT>(WM_NCDESTROY));
    EXPECT_EQ(window.Handle(), nullptr);
}

TEST_P(WindowProcedureTest, WhatTheObjectLeavesIsAnsweredByTheDefaultProcedureOfItsCharacterSet) {
    std::vector<Recorder::Seen> seen;
    Recorder window(seen);
    const HWND hwnd = window.Make(GetParam());
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(::SendMessageW(hwnd, kAnswer, 0, 0), 42);
    // The text goes through the default procedure, which keeps it in the window only when it
    // reads the message in the window's own character set.
    if (GetParam()) {
        const std::wstring text = L"录音 🎤 ā";
        ::SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        wchar_t back[64] = {};
        EXPECT_EQ(::SendMessageW(hwnd, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(back)),
                  static_cast<LRESULT>(text.size()));
        EXPECT_EQ(std::wstring(back), text);
    } else {
        const std::string text = "录音文件"; // GBK bytes
        ::SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        char back[64] = {};
        EXPECT_EQ(::SendMessageA(hwnd, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(back)),
                  static_cast<LRESULT>(text.size()));
        EXPECT_EQ(std::string(back), text);
    }
}

TEST_P(WindowProcedureTest, AnExceptionThatEscapesAHandlerIsCaughtAndTheWindowGoesOn) {
    std::vector<Recorder::Seen> seen;
    Recorder window(seen);
    const HWND hwnd = window.Make(GetParam());
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(::SendMessageW(hwnd, kThrow, 0, 0), 0);
    EXPECT_EQ(::SendMessageW(hwnd, kThrowOther, 0, 0), 0);
    EXPECT_EQ(window.escaped, (std::vector<std::string>{"窗口过程出错", "(none)"}));
    EXPECT_EQ(::SendMessageW(hwnd, kAnswer, 0, 0), 42);
    EXPECT_EQ(window.Handle(), hwnd);
}

// What a window holds in its user data as it is being destroyed, seen from a CBT hook.
HWND g_watched = nullptr;
LONG_PTR g_userDataAtDestroy = -1;

LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_DESTROYWND && reinterpret_cast<HWND>(wParam) == g_watched)
        g_userDataAtDestroy = ::GetWindowLongPtrW(g_watched, GWLP_USERDATA);
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_P(WindowProcedureTest, AWindowThatOutlivesItsObjectIsLetGoThenDestroyed) {
    std::vector<Recorder::Seen> seen;
    HWND hwnd = nullptr;
    UniqueHook hook(::SetWindowsHookExW(WH_CBT, &WatchDestroy, nullptr, ::GetCurrentThreadId()));
    ASSERT_TRUE(hook);
    {
        Recorder window(seen);
        hwnd = window.Make(GetParam());
        ASSERT_TRUE(hwnd);
        g_watched = hwnd;
        g_userDataAtDestroy = -1;
        seen.clear();
    }
    hook.reset();
    EXPECT_FALSE(::IsWindow(hwnd));
    // Let go before it was destroyed: its last messages went to the default procedure, not to
    // what was left of the object.
    EXPECT_EQ(g_userDataAtDestroy, 0);
    EXPECT_TRUE(seen.empty()) << seen.size();
}

} // namespace
} // namespace tollex::win
