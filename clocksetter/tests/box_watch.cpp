#include "clocksetter/tests/box_watch.h"

#include <algorithm>
#include <cstdio>

namespace tickora_test {

namespace {

// A hook procedure gets no context of its own: the recorder of the hooked thread.
thread_local WindowOrderRecorder* t_recorder = nullptr;

std::string ClassName(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// The text of a window of another thread: a sent WM_GETTEXT, answered by that thread's loop.
std::wstring WideText(HWND hwnd) {
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                        &copied);
    return text;
}

BOOL CALLBACK CollectDialog(HWND hwnd, LPARAM list) {
    if (ClassName(hwnd) == "#32770")
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

// Dialog-class windows of a thread, visible or not.
std::vector<HWND> ThreadDialogs(DWORD threadId) {
    std::vector<HWND> found;
    EnumThreadWindows(threadId, CollectDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

template <class Condition> bool WaitUntil(Condition condition, DWORD timeout) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeout)
            return false;
        Sleep(5);
    }
    return true;
}

} // namespace

WindowOrderRecorder::WindowOrderRecorder() {
    if (t_recorder)
        return;
    hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Procedure, nullptr, GetCurrentThreadId());
    if (hook_)
        t_recorder = this;
}

WindowOrderRecorder::~WindowOrderRecorder() {
    if (hook_) {
        UnhookWindowsHookEx(hook_);
        t_recorder = nullptr;
    }
}

std::vector<std::string> WindowOrderRecorder::UntilShown(const std::string& className) const {
    const auto shown = std::find(events_.begin(), events_.end(), "show " + className);
    return {events_.begin(), shown == events_.end() ? shown : shown + 1};
}

LRESULT CALLBACK WindowOrderRecorder::Procedure(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && t_recorder)
        t_recorder->Observe(*reinterpret_cast<const CWPSTRUCT*>(lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void WindowOrderRecorder::Observe(const CWPSTRUCT& m) {
    if (GetWindowLongA(m.hwnd, GWL_STYLE) & WS_CHILD)
        return;
    const std::string name = ClassName(m.hwnd);
    // The system's own hidden helper windows of the thread (input method, COM), never shown.
    if (name == "IME" || name == "OleMainThreadWndClass")
        return;
    const auto shown = std::find(shown_.begin(), shown_.end(), m.hwnd);
    bool show = false, hide = false;
    switch (m.message) {
    case WM_NCCREATE:
        events_.push_back("create " + name);
        return;
    case WM_NCDESTROY:
        if (shown != shown_.end())
            shown_.erase(shown);
        events_.push_back("destroy " + name);
        return;
    case WM_SHOWWINDOW:
        show = m.wParam != 0;
        hide = m.wParam == 0;
        break;
    case WM_WINDOWPOSCHANGED: {
        const auto* pos = reinterpret_cast<const WINDOWPOS*>(m.lParam);
        show = (pos->flags & SWP_SHOWWINDOW) != 0;
        hide = (pos->flags & SWP_HIDEWINDOW) != 0;
        break;
    }
    default:
        return;
    }
    if (show && shown == shown_.end()) {
        shown_.push_back(m.hwnd);
        events_.push_back("show " + name);
    } else if (hide && shown != shown_.end()) {
        shown_.erase(shown);
        events_.push_back("hide " + name);
    }
}

BoxCloser::BoxCloser(DWORD threadId, DWORD timeout) {
    // A process's first window, or first look at the windows, starts Wine's desktop process
    // when none runs and waits until it is ready. It is done here, before the watcher starts:
    // else the watcher's first look and the box's first window start a desktop process each at
    // the same moment, and the desktop's start counts against the watcher's timeout. (Measured:
    // a desktop whose start waited 10 s for a service held both threads 10.7 s; the watcher gave
    // up before the box showed, and the box then waited for ever for its OK.)
    GetDesktopWindow();
    watcher_ = std::thread([this, threadId, timeout] { Watch(threadId, timeout); });
}

BoxCloser::~BoxCloser() {
    Result();
}

const SeenBox& BoxCloser::Result() {
    returned_ = true;
    if (watcher_.joinable())
        watcher_.join();
    return seen_;
}

void BoxCloser::Watch(DWORD threadId, DWORD timeout) {
    HWND box = nullptr;
    WaitUntil(
        [&] {
            for (HWND d : ThreadDialogs(threadId))
                if (IsWindowVisible(d))
                    box = d;
            return box != nullptr || returned_;
        },
        timeout);
    seen_.seen = box != nullptr;
    if (seen_.seen) {
        seen_.caption = WideText(box);
        seen_.text = WideText(GetDlgItem(box, 0xFFFF));
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        seen_.active = WaitUntil(
            [&] { return GetGUIThreadInfo(threadId, &info) && info.hwndActive == box; }, 2000);
        seen_.foreground =
            WaitUntil([&] { return GetForegroundWindow() == box; }, seen_.active ? 2000 : 0);
    }
    CloseUntilReturned(threadId);
}

void BoxCloser::CloseUntilReturned(DWORD threadId) {
    constexpr DWORD kReturnTimeout = 20000;
    std::vector<HWND> pressed;
    const bool returned = WaitUntil(
        [&] {
            for (HWND d : ThreadDialogs(threadId))
                if (std::find(pressed.begin(), pressed.end(), d) == pressed.end()) {
                    PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                    pressed.push_back(d);
                }
            return returned_.load();
        },
        kReturnTimeout);
    if (returned)
        return;
    // The thread is held in a modal loop that OK does not end: nothing after it can run.
    std::fprintf(stderr,
                 "BoxCloser: the box call of thread %lu did not return within %lu ms, "
                 "with OK pressed on %u box(es); ending the test process\n",
                 threadId, kReturnTimeout, static_cast<unsigned>(pressed.size()));
    std::fflush(nullptr);
    ExitProcess(1);
}

} // namespace tickora_test
