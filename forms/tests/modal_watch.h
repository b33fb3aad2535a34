// A second thread that answers a modal box or menu of the test thread as a user would, and
// ends that modal loop itself when the answer does not, so a regression fails in seconds.
#pragma once

#include "tests/driver/driver.h"

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tollex::forms::testing {

// Waits until `window` (a box or menu of `uiThread`) is no longer on screen. If it still is
// after `timeout`, ends the modal loop holding `uiThread` the hard way and returns false: the
// box's cancel and OK commands, Esc (which closes a menu), and at last WM_QUIT, which every
// modal loop gives up on.
inline bool WaitGoneOrEnd(HWND window, DWORD uiThread, DWORD timeout = 3000) {
    auto gone = [window] { return !IsWindow(window) || !IsWindowVisible(window); };
    if (driver::WaitFor(gone, timeout))
        return true;
    PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    PostMessageA(window, WM_COMMAND, IDOK, 0);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(window, WM_KEYUP, VK_ESCAPE, 1 | (3u << 30));
    if (!driver::WaitFor(gone, 2000))
        PostThreadMessageA(uiThread, WM_QUIT, 0, 0);
    driver::WaitFor(gone, 2000);
    return false;
}

// Runs `body` on a second thread while the test thread sits in a modal loop; what went wrong
// there is collected in `failures` and checked on the test thread once the loop has ended.
class ModalWatch {
public:
    explicit ModalWatch(std::function<void(ModalWatch&)> body)
        : uiThread_(GetCurrentThreadId()), thread_([this, b = std::move(body)] { b(*this); }) {}
    ~ModalWatch() { Finish(); }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    DWORD UiThread() const { return uiThread_; }
    void Fail(std::string what) { failures_.push_back(std::move(what)); }
    // Waits for the body to end (its waits are bounded); then the failures may be read.
    const std::vector<std::string>& Finish() {
        if (thread_.joinable())
            thread_.join();
        return failures_;
    }

private:
    DWORD uiThread_;
    std::vector<std::string> failures_;
    std::thread thread_; // last: the body may use the members above as soon as it starts
};

} // namespace tollex::forms::testing
