// What the floors of the retimer's two windows (floor_list.cpp, floor_import_window.cpp) do
// alike, each as a plain program would: common controls loaded, the window made centred on the
// work area at the screen's dpi, the message font on every control, controls made and moved
// from a table where the window's layout puts them, the recordings a listing finds and their
// times as the windows show them, the list's cells given on request, painted from the loop.
#pragma once

#include "win32/unique_handle.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <cstddef>

namespace floors {

inline unsigned dpi = 96;

inline int S(int pixels) {
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

// Whether the windows list `name`.
inline bool IsRecording(const wchar_t* name) {
    const wchar_t* dot = std::wcsrchr(name, L'.');
    if (!dot)
        return false;
    for (const wchar_t* extension : {L".wav", L".mp3", L".wma", L".amr"})
        if (_wcsicmp(dot, extension) == 0)
            return true;
    return false;
}

// A time as the windows' cells show it: "2009年06月19日 08时05分04秒", local.
inline void Stamp(const FILETIME& utc, wchar_t* text, int size) {
    FILETIME local;
    SYSTEMTIME t;
    if (FileTimeToLocalFileTime(&utc, &local) && FileTimeToSystemTime(&local, &t))
        std::swprintf(text, size, L"%04d年%02d月%02d日 %02d时%02d分%02d秒", t.wYear, t.wMonth,
                      t.wDay, t.wHour, t.wMinute, t.wSecond);
    else if (size > 0)
        *text = L'\0';
}

// A row of a floor's table of controls, in the window's order (its tab order).
struct Control {
    const wchar_t* cls;
    const wchar_t* text;
    DWORD style;
    int id;
    DWORD exStyle = 0;
    bool shown = true;
};
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kNumber = WS_TABSTOP | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL;
constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

inline SIZE laidOut{}; // the client size the controls were placed for

// Makes the controls of `controls` where `places(width, height)`, given a control's ID, puts it
// in the client area.
template <std::size_t N, class Places>
void MakeControls(HWND hwnd, HINSTANCE instance, const Control (&controls)[N], Places places) {
    RECT client;
    GetClientRect(hwnd, &client);
    const auto place = places(client.right, client.bottom);
    laidOut = {client.right, client.bottom};
    for (const Control& c : controls) {
        const auto r = place(c.id);
        CreateWindowExW(c.exStyle, c.cls, c.text, c.style | WS_CHILD | (c.shown ? WS_VISIBLE : 0),
                        r.left, r.top, r.Width(), r.Height(), hwnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
    }
}

// Moves them where they go at the new client size, unless they were placed for it.
template <std::size_t N, class Places>
void MoveControls(HWND hwnd, const Control (&controls)[N], Places places) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (client.right == laidOut.cx && client.bottom == laidOut.cy)
        return;
    laidOut = {client.right, client.bottom};
    const auto place = places(client.right, client.bottom);
    for (const Control& c : controls) {
        const auto r = place(c.id);
        MoveWindow(GetDlgItem(hwnd, c.id), r.left, r.top, r.Width(), r.Height(), TRUE);
    }
}

// The window procedure: the list's cells from `Cell`, a new size to `OnSize`.
template <void (*Cell)(NMLVDISPINFOW&), void (*OnSize)(HWND)>
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NOTIFY: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lp);
        if (info->hdr.code == LVN_GETDISPINFOW && (info->item.mask & LVIF_TEXT))
            Cell(*info);
        return 0;
    }
    case WM_SIZE:
        OnSize(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// The common controls both windows use.
inline void LoadCommonControls() {
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof controls),
                                  ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS |
                                      ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
}

struct Window {
    const wchar_t* className;
    WNDPROC procedure;
    const wchar_t* title;
    DWORD exStyle;
    int width, height; // at 96 dpi
    bool clientSize;   // of the client area, else of the whole window
};

// Registers the class and makes the window where it is shown, in its size at the screen's dpi
// (`dpi` is set) centred on the work area.
inline HWND MakeWindow(HINSTANCE instance, const Window& window) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = window.procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = window.className;
    RegisterClassExW(&wc);
    const int screenDpi = GetDeviceCaps(tollex::win::WindowDc(nullptr).get(), LOGPIXELSX);
    dpi = screenDpi > 0 ? static_cast<unsigned>(screenDpi) : 96;
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{0, 0, S(window.width), S(window.height)};
    if (window.clientSize)
        AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, window.exStyle);
    const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    return CreateWindowExW(window.exStyle, window.className, window.title, WS_OVERLAPPEDWINDOW,
                           work.left + (work.right - work.left - width) / 2,
                           work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                           nullptr, instance, nullptr);
}

inline tollex::win::UniqueGdiObject MessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return tollex::win::UniqueGdiObject(CreateFontIndirectW(&metrics.lfMessageFont));
}

inline void SetFontOfControls(HWND hwnd, const tollex::win::UniqueGdiObject& font) {
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
}

// Shows the window and runs its loop, which draws it, as the other floors and the windows do.
inline int ShowAndRun(HWND hwnd) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(hwnd, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

} // namespace floors
