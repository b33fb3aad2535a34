#include "clocksetter/system_message_box.h"

#include <string>

#include "clocksetter/logic/startup_show.h"
#include "win32/unique_handle.h"

namespace {

// Gives the process's first ShowWindow to a throwaway window, off screen and without size,
// destroyed before the box is created. Windows applies the starter's show state
// (STARTUPINFO.wShowWindow; the launcher passes 0, SW_HIDE) to the first ShowWindow of a new
// process, whatever that call asks for (here a normal show, the call the rule is documented to
// override, then a hide); were that the message box, it would be created hidden, and the program
// would wait invisibly, for ever, on a box nobody can close. Wine does not apply the rule, so only
// a test that watches the order of the windows shown can catch its loss.
void UseUpStartupShowState(HINSTANCE instance) {
    tollex::win::UniqueWindow throwaway(CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP,
                                                        -32000, -32000, 0, 0, nullptr, nullptr,
                                                        instance, nullptr));
    if (!throwaway)
        return;
    ShowWindow(throwaway.get(), SW_SHOWNORMAL);
    ShowWindow(throwaway.get(), SW_HIDE);
}

bool Widen(const CString& bytes, UINT codePage, std::wstring& wide) {
    if (bytes.IsEmpty()) {
        wide.clear();
        return true;
    }
    const int n = MultiByteToWideChar(codePage, 0, bytes, bytes.GetLength(), nullptr, 0);
    if (n <= 0)
        return false;
    wide.assign(static_cast<std::size_t>(n), L'\0');
    return MultiByteToWideChar(codePage, 0, bytes, bytes.GetLength(), wide.data(), n) == n;
}

} // namespace

void ShowSystemMessageBox(const CString& text, const CString& caption, UINT codePage) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    ShowSystemMessageBox(text, caption, codePage, startup);
}

void ShowSystemMessageBox(const CString& text, const CString& caption, UINT codePage,
                          const STARTUPINFOA& startup) {
    // Only a request that would hide or minimise the first window needs the throwaway one.
    // On any other start (a double click asks for nothing) the box must be that first window:
    // a window shown before it would use up the process's right to take the foreground, and
    // the box would open behind the windows already there.
    if (tollex::StartupShowHidesFirstWindow(startup.dwFlags, startup.wShowWindow))
        UseUpStartupShowState(GetModuleHandleA(nullptr));
    std::wstring wideText;
    std::wstring wideCaption;
    if (Widen(text, codePage, wideText) && Widen(caption, codePage, wideCaption)) {
        MessageBoxW(nullptr, wideText.c_str(), wideCaption.c_str(), MB_OK);
        return;
    }
    // A system without that code page's table: the bytes as the ANSI code page reads them.
    MessageBoxA(nullptr, text, caption, MB_OK);
}
