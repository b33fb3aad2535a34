// Helpers of the in-process tests of windows built on the form layer: pumping this thread's
// messages, and a recording stand-in for the modal boxes.
#pragma once

#include "forms/boxes.h"

#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tollex::forms::testing {

// Processes this thread's pending messages; true when a request to end the program was
// among them.
inline bool Pump() {
    bool quit = false;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            quit = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return quit;
}

// Stands in for the notice box and the system message box while it lives. Message boxes are
// answered from `answers`, then with `defaultAnswer`.
struct RecordingBoxes : BoxSeam {
    struct Box {
        HWND owner;
        std::string text, caption;
        UINT type;
    };
    std::vector<std::string> notices;
    std::vector<Box> boxes;
    std::deque<int> answers;
    int defaultAnswer = IDYES;
    std::function<void()> onNotice; // runs inside the notice, e.g. to read the focus

    RecordingBoxes() { SetBoxSeam(this); }
    ~RecordingBoxes() override { SetBoxSeam(nullptr); }
    RecordingBoxes(const RecordingBoxes&) = delete;
    RecordingBoxes& operator=(const RecordingBoxes&) = delete;

    void Notice(const std::string& text) override {
        notices.push_back(text);
        if (onNotice)
            onNotice();
    }
    int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                   UINT type) override {
        boxes.push_back({owner, text, caption, type});
        if (answers.empty())
            return defaultAnswer;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace tollex::forms::testing
