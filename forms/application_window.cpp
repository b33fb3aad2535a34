#include "forms/application_window.h"

#include "forms/application.h"

#include <string_view>

namespace tollex::forms {

namespace {

constexpr char kClassName[] = "TollexApplication";

} // namespace

bool ApplicationWindow::Create(const std::string& title) {
    HINSTANCE instance = Application::Get().Instance();
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (!GetClassInfoExA(instance, kClassName, &existing)) {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &WindowProcedure::AnsiProcedure;
        wc.hInstance = instance;
        wc.lpszClassName = kClassName;
        if (!RegisterClassExA(&wc))
            return false;
    }
    // A caption and a system menu give the entry its menu (restore, minimise, close); without
    // a size nothing of it is ever on screen.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    CreateWindowExA(0, kClassName, title.c_str(), style, GetSystemMetrics(SM_CXSCREEN) / 2,
                    GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr, instance, this);
    return Handle() != nullptr;
}

bool ApplicationWindow::Is(HWND hwnd) {
    char name[sizeof kClassName + 1] = {};
    return hwnd && GetClassNameA(hwnd, name, sizeof name) && std::string_view(name) == kClassName &&
           GetWindowLongPtrA(hwnd, GWLP_HINSTANCE) ==
               reinterpret_cast<LONG_PTR>(Application::Get().Instance());
}

HWND ApplicationWindow::ActiveTarget() const {
    if (!main_ || !IsWindow(main_) || !IsWindowVisible(main_))
        return nullptr;
    HWND popup = GetLastActivePopup(main_);
    return popup && IsWindowVisible(popup) && IsWindowEnabled(popup) ? popup : main_;
}

LRESULT ApplicationWindow::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    HWND hwnd = Handle();
    switch (msg) {
    case WM_SIZE:
        // The form is hidden with the entry and shown again with it, told as the system tells
        // owned windows (whether the system does so itself differs between platforms). A form
        // never shown yet (a start minimised to the entry) is shown in the normal state.
        if (wp == SIZE_MINIMIZED) {
            minimised_ = true;
            if (main_ && IsWindow(main_) && IsWindowVisible(main_))
                SendMessageA(main_, WM_SHOWWINDOW, FALSE, SW_PARENTCLOSING);
        } else if (wp == SIZE_RESTORED && minimised_) {
            minimised_ = false;
            if (main_ && IsWindow(main_) && !IsWindowVisible(main_)) {
                SendMessageA(main_, WM_SHOWWINDOW, TRUE, SW_PARENTOPENING);
                if (!IsWindowVisible(main_))
                    ShowWindow(main_, SW_SHOWNORMAL);
            }
        }
        break;
    case WM_SYSCOMMAND:
        // Restored without taking the activation itself (which it would only hand on): the
        // form, shown again with it, is activated at once.
        if ((wp & 0xFFF0) == SC_RESTORE && IsIconic(hwnd)) {
            ShowWindow(hwnd, SW_SHOWNOACTIVATE);
            if (HWND target = ActiveTarget())
                SetForegroundWindow(target);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // The entry itself takes no input: the form (or the box it has open) is activated and
        // puts the focus back on the control that had it. (Focusing the form itself would
        // move the focus to its first control.)
        if (HWND target = ActiveTarget()) {
            SetActiveWindow(target);
            return 0;
        }
        break;
    case WM_CLOSE:
        // Closing the entry closes the main form, which ends the program; not while a modal
        // box of the form is open (the form is disabled then), as the form's own close button.
        if (main_ && IsWindow(main_)) {
            if (IsWindowEnabled(main_))
                SendMessageA(main_, WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefaultProcedure(msg, wp, lp);
}

void ApplicationWindow::Escaped(const char* what) noexcept {
    Application::Get().ShowEscaped(what);
}

} // namespace tollex::forms
