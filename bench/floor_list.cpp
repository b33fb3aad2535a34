// The floor for the batch window's start with many files: a Unicode window with common
// controls 6 (the batch corrector's manifest), its default size and message font, and a
// 10,000-row virtual report list view with the batch window's columns, whose cells are texts
// made on request. It reads no files: what the batch window spends over it is its own listing,
// reading of times and planning, and its other controls.
#include "texts.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kRows = 10000;
constexpr int kListId = 107;

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NOTIFY: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lp);
        if (info->hdr.code == LVN_GETDISPINFOW && (info->item.mask & LVIF_TEXT)) {
            const int row = info->item.iItem + 1;
            if (info->item.iSubItem == 0)
                std::swprintf(info->item.pszText, info->item.cchTextMax, L"REC%05d.WAV", row);
            else if (info->item.iSubItem == 1)
                std::swprintf(info->item.pszText, info->item.cchTextMax, L"Z:\\recordings");
            else if (info->item.iSubItem == 2)
                std::swprintf(info->item.pszText, info->item.cchTextMax, L"0:00:00");
            else
                std::swprintf(info->item.pszText, info->item.cchTextMax,
                              L"2000年01月01日 09时%02d分%02d秒", row / 60 % 60, row % 60);
        }
        return 0;
    }
    case WM_SIZE: {
        RECT r;
        GetClientRect(hwnd, &r);
        MoveWindow(GetDlgItem(hwnd, kListId), 8, 8, r.right - 16, r.bottom - 16, TRUE);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof controls),
                                  ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"FloorList";
    RegisterClassExW(&wc);
    HWND hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, L"FloorList", tollex::retimer::texts::kTitle,
                                WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                                    LVS_SHOWSELALWAYS,
                                0, 0, 0, 0, hwnd, reinterpret_cast<HMENU>(kListId), instance,
                                nullptr);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER |
                                                LVS_EX_HEADERDRAGDROP | LVS_EX_LABELTIP);
    int c = 0;
    for (const wchar_t* caption : tollex::retimer::texts::kColumns) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = c == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = c < 2 ? 140 : 160;
        column.pszText = const_cast<wchar_t*>(caption);
        column.iSubItem = c;
        ListView_InsertColumn(list, c++, &column);
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::min<int>(1180, work.right - work.left);
    const int height = std::min<int>(700, work.bottom - work.top);
    SetWindowPos(hwnd, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height, SWP_NOZORDER);
    ListView_SetItemCountEx(list, kRows, LVSICF_NOSCROLL);
    // Drawn from the message loop, as the other floors and the batch window are.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(hwnd, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    DeleteObject(font);
    return 0;
}
