// The floor for start-up figures: the smallest honest Win32 program with a window that shows
// Chinese text in 宋体, as every window of the suite does (the font is most of the memory a
// Chinese window costs under Wine).
//
// Built a second time as floor_controls.exe with FLOOR_CONTROLS=25: the same window with as
// many child controls of each class as the editor's (7 labels, 6 edit boxes, 12 buttons, check
// boxes and group boxes), to tell the cost of the window the editor must show from the cost
// of the editor's own code.
#include <windows.h>

#ifndef FLOOR_CONTROLS
#define FLOOR_CONTROLS 1
#endif

static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "FloorWindow";
    RegisterClassA(&wc);
    HWND hwnd = CreateWindowExA(0, "FloorWindow", "Floor", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                CW_USEDEFAULT, 553, 418, nullptr, nullptr, instance, nullptr);
    HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0,
                             0, "宋体");
    // A label, an edit box and two buttons in turn; the one-control floor has just the label.
    const char* kinds[] = {"STATIC", "EDIT", "BUTTON", "BUTTON"};
    for (int i = 0; i < FLOOR_CONTROLS; ++i) {
        const DWORD exStyle = (i % 4 == 1) ? WS_EX_CLIENTEDGE : 0;
        HWND control = CreateWindowExA(
            exStyle, kinds[i % 4], "文件名：", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
            16 + (i % 3) * 170, 26 + (i / 3) * 36, 160, 22, hwnd,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + i)), instance, nullptr);
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    DeleteObject(font);
    return 0;
}
