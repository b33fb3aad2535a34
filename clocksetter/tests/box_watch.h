// In-process watchers for a system message box that runs modally on the test's own thread:
// the order in which that thread's top-level windows are created, shown, hidden and
// destroyed, and the box itself as seen from a second thread, which then closes it.
#pragma once

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace tickora_test {

// Records, through a WH_CALLWNDPROC hook on the calling thread, the top-level windows of that
// thread as "create CLASS", "show CLASS", "hide CLASS" and "destroy CLASS", in order (the
// system's hidden helper windows left out). One per thread at a time.
class WindowOrderRecorder {
public:
    WindowOrderRecorder();
    ~WindowOrderRecorder();
    WindowOrderRecorder(const WindowOrderRecorder&) = delete;
    WindowOrderRecorder& operator=(const WindowOrderRecorder&) = delete;

    bool Hooked() const { return hook_ != nullptr; }
    const std::vector<std::string>& Events() const { return events_; }
    // The events up to and including the first show of a window of `className`.
    std::vector<std::string> UntilShown(const std::string& className) const;

private:
    static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam);
    void Observe(const CWPSTRUCT& message);

    HHOOK hook_ = nullptr;
    std::vector<std::string> events_;
    std::vector<HWND> shown_;
};

// What the watcher saw of the box.
struct SeenBox {
    bool seen = false;        // a visible box appeared within the timeout
    bool active = false;      // it became the active window of its thread
    bool foreground = false;  // and the system's foreground window
    std::wstring caption, text;
};

// Watches `threadId` from a thread of its own for a visible dialog-class window, reads it,
// waits (bounded) for it to become active, and presses OK. On timeout it closes whatever box
// the thread has, seen or not, so that a box that never shows cannot hang the test.
class BoxCloser {
public:
    explicit BoxCloser(DWORD threadId = GetCurrentThreadId(), DWORD timeout = 10000);
    ~BoxCloser();
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;

    // Waits for the watcher to finish; call after the box has returned.
    const SeenBox& Result();

private:
    void Watch(DWORD threadId, DWORD timeout);

    SeenBox seen_;
    std::thread watcher_;
};

} // namespace tickora_test
