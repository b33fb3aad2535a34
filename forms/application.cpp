#include "forms/application.h"

#include "forms/application_window.h"
#include "forms/boxes.h"
#include "forms/form.h"

namespace tollex::forms {

Application& Application::Get() {
    static Application app;
    return app;
}

Application::Application() : instance_(GetModuleHandleA(nullptr)) {}

int Application::StartupShowRequest() {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    GetStartupInfoA(&si);
    return (si.dwFlags & STARTF_USESHOWWINDOW) ? si.wShowWindow : SW_SHOWDEFAULT;
}

int Application::Run() {
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void Application::ShowError(const std::string& text) noexcept {
    try {
        HWND owner = mainForm_ ? mainForm_->Handle() : nullptr;
        HWND active = GetActiveWindow();
        // Not the application window, which takes no input (the box would leave the form usable).
        if (active && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId() &&
            !ApplicationWindow::Is(active))
            owner = active;
        ShowMessageBox(owner, text, title_, MB_OK | MB_ICONERROR);
    } catch (...) {
        // Nothing more can be reported; the program goes on.
    }
}

} // namespace tollex::forms
