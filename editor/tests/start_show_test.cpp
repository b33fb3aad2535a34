// The editor's start, in process: which windows are shown in which order and state for each
// show request, seen by a hook on this thread's window messages. Windows applies the starter's
// show value to the first ShowWindow of a process in place of the value asked for; Wine does
// not, so a stand-in for ShowWindow does it here.
#include "forms/application.h"
#include "forms/application_window.h"
#include "editor/main_form.h"
#include "editor/start_show.h"
#include "editor/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tollex::editor {
namespace {

using namespace testing;

// A window becoming visible, as the hook sees it.
struct Shown {
    HWND hwnd;
    bool activating;
};

// Records every window of this thread that becomes visible, in order, while it lives.
class ShowRecorder {
public:
    ShowRecorder() {
        current_ = this;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~ShowRecorder() {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    ShowRecorder(const ShowRecorder&) = delete;
    ShowRecorder& operator=(const ShowRecorder&) = delete;
    bool Hooked() const { return hook_ != nullptr; }
    std::vector<Shown> shown;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lp);
        if (code == HC_ACTION && current_ && call->message == WM_WINDOWPOSCHANGED) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(call->lParam);
            if (pos->flags & SWP_SHOWWINDOW)
                current_->shown.push_back({call->hwnd, !(pos->flags & SWP_NOACTIVATE)});
        }
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    static inline ShowRecorder* current_ = nullptr; // the hook procedure takes no context
    HHOOK hook_ = nullptr;
};

// ShowWindow as Windows runs it in a process started with STARTF_USESHOWWINDOW: the first call
// of the process applies the starter's value, whatever it asks for.
struct FirstCallTakesTheStartersValue {
    int startersValue;
    bool used = false;
    BOOL operator()(HWND hwnd, int command) {
        const int applied = used ? command : startersValue;
        used = true;
        return ShowWindow(hwnd, applied);
    }
};

bool Centred(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return std::abs((r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2) <= 1 &&
           std::abs((r.top + r.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2) <= 1;
}

enum class Expect { kNormal, kMaximised, kMinimisedToTheEntry };

TEST(
    EditorStart,
    TheEntryIsShownFirstWithoutActivationThenTheWindowInItsStateWhateverTheFirstShowWindowApplies) {
    RecordingBoxes boxes;
    FileApi files;
    RegistryApi registry;
    const struct {
        int request; // the starter's show value, which is also the show request
        Expect expect;
    } cases[] = {
        {SW_HIDE, Expect::kNormal}, // the launcher's
        {SW_SHOWMINIMIZED, Expect::kNormal},
        {SW_MINIMIZE, Expect::kNormal},
        {SW_FORCEMINIMIZE, Expect::kNormal},
        {SW_SHOWNORMAL, Expect::kNormal},
        {SW_SHOWDEFAULT, Expect::kNormal},
        {SW_SHOWNOACTIVATE, Expect::kNormal},
        {SW_SHOWMAXIMIZED, Expect::kMaximised},
        {SW_SHOWMINNOACTIVE, Expect::kMinimisedToTheEntry},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        forms::ApplicationWindow entry;
        ASSERT_TRUE(entry.Create("修改文件的属性、时间"));
        std::optional<TForm1> form;
        form.emplace("quillet.exe", files, registry);
        ASSERT_TRUE(form->Create(entry.Handle()));
        entry.SetMainWindow(form->Handle());
        forms::Application::Get().SetMainForm(&*form);
        ShowRecorder recorder;
        ASSERT_TRUE(recorder.Hooked());

        ShowMainForm(*form, c.request, FirstCallTakesTheStartersValue{c.request});
        Pump();

        HWND main = form->Handle();
        EXPECT_TRUE(IsWindowVisible(entry.Handle()));
        if (c.expect == Expect::kMinimisedToTheEntry) {
            EXPECT_TRUE(IsIconic(entry.Handle()));
            EXPECT_FALSE(IsWindowVisible(main));
            ASSERT_EQ(recorder.shown.size(), 1u);
            EXPECT_EQ(recorder.shown[0].hwnd, entry.Handle());
        } else {
            EXPECT_FALSE(IsIconic(entry.Handle()));
            EXPECT_TRUE(IsWindowVisible(main));
            EXPECT_FALSE(IsIconic(main));
            EXPECT_EQ(IsZoomed(main) != 0, c.expect == Expect::kMaximised);
            if (c.expect == Expect::kNormal) {
                EXPECT_TRUE(Centred(main));
            }
            // A starter that asks for no activation is obeyed by the first call.
            if (c.request != SW_SHOWNOACTIVATE) {
                EXPECT_EQ(GetActiveWindow(), main);
            }
            // The entry first, without taking the activation; then the window, once.
            ASSERT_EQ(recorder.shown.size(), 2u);
            EXPECT_EQ(recorder.shown[0].hwnd, entry.Handle());
            EXPECT_FALSE(recorder.shown[0].activating);
            EXPECT_EQ(recorder.shown[1].hwnd, main);
        }
        forms::Application::Get().SetMainForm(nullptr);
        form.reset();
    }
}

} // namespace
} // namespace tollex::editor
