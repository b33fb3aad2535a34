// In-process watchers for a system message box that runs modally on the test's own thread:
// the order in which that thread's top-level windows are created, shown, hidden and
// destroyed, and the box itself as seen from a second thread, which then closes it.
#pragma once

#include <windows.h>

#include <atomic>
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
    bool seen = false;       // a visible box appeared within the timeout
    bool active = false;     // it became the active window of its thread
    bool foreground = false; // and the system's foreground window
    std::wstring caption, text;
};

// Watches `threadId` from a thread of its own for a visible dialog-class window, reads it,
// waits (bounded) for it to become active, and presses OK. Until the thread's box call has
// returned (Result) it presses OK on every box of the thread, also one that shows only after
// the timeout or never shows, so that no box can hang the test; a call that still has not
// returned after that ends the test process with a message.
class BoxCloser {
public:
    explicit BoxCloser(DWORD threadId = GetCurrentThreadId(), DWORD timeout = 10000);
    ~BoxCloser();
    BoxCloser(const BoxCloser&) = delete;
    BoxCloser& operator=(const BoxCloser&) = delete;

    // Ends the watcher and gives what it saw; call once the box call has returned.
    const SeenBox& Result();

private:
    void Watch(DWORD threadId, DWORD timeout);
    void CloseUntilReturned(DWORD threadId);

    SeenBox seen_;
    std::atomic<bool> returned_{false};
    std::thread watcher_; // last: it uses the members above as soon as it starts
};

} // namespace tickora_test
