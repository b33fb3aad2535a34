// The application object: title, main form, start-up show request, message loop, and the
// error box for an exception that escapes an event handler.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <utility>

namespace tollex::forms {

class Form;

class Application {
public:
    // The one application object of the process.
    static Application& Get();

    HINSTANCE Instance() const { return instance_; }
    // The caption of notice boxes and of the error box (GBK).
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // The show request the starting process made: STARTUPINFO.wShowWindow when
    // STARTF_USESHOWWINDOW is set, otherwise SW_SHOWDEFAULT (10).
    static int StartupShowRequest();

    // The form whose destruction ends the message loop.
    Form* MainForm() const { return mainForm_; }
    void SetMainForm(Form* form) { mainForm_ = form; }

    // Runs the message loop until the main form is destroyed; returns the exit code.
    int Run();

    // Runs an event handler. An exception that leaves it is shown in the error box (its text,
    // the title as caption, the stop icon, OK) and the program goes on.
    template <typename Handler> void Guard(Handler&& handler) noexcept {
        try {
            std::forward<Handler>(handler)();
        } catch (const std::exception& e) {
            ShowEscaped(e.what());
        } catch (...) {
            ShowEscaped(nullptr);
        }
    }
    void ShowError(const std::string& text) noexcept;
    // The error box for an exception that escaped: its text, null for one that is no
    // std::exception.
    void ShowEscaped(const char* what) noexcept { ShowError(what ? what : "Unknown error"); }

private:
    Application();

    HINSTANCE instance_;
    std::string title_;
    Form* mainForm_ = nullptr;
};

} // namespace tollex::forms
