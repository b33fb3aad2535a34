#include "forms/boxes.h"

#include "forms/application.h"
#include "forms/application_window.h"
#include "win32/code_page.h"
#include "forms/form.h"
#include "win32/unique_handle.h"

#include <algorithm>
#include <vector>

namespace tollex::forms {

namespace {

BoxSeam* g_seam = nullptr;

struct NoticeData {
    const std::string* text;
    HFONT font;
};

// An empty dialog template: a popup with a caption, the text's Static and the OK button.
// Texts and placement are set at WM_INITDIALOG, in pixels, from the measured text.
std::vector<WORD> NoticeTemplate() {
    std::vector<WORD> t;
    auto dword = [&t](DWORD v) {
        t.push_back(LOWORD(v));
        t.push_back(HIWORD(v));
    };
    auto align = [&t] {
        if (t.size() % 2)
            t.push_back(0);
    };
    dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME); // style
    dword(0);                                                  // extended style
    t.push_back(2);                                            // items
    t.insert(t.end(), {0, 0, 100, 50});                        // x, y, cx, cy
    t.insert(t.end(), {0, 0, 0});                              // menu, class, title
    auto item = [&](DWORD style, WORD id, WORD atom) {
        align();
        dword(style);
        dword(0);
        t.insert(t.end(), {0, 0, 10, 10, id, 0xFFFF, atom, 0, 0}); // ... title, extra bytes
    };
    item(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, static_cast<WORD>(kNoticeTextId), 0x0082);
    item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, kNoticeOkId, 0x0080);
    return t;
}

INT_PTR CALLBACK NoticeProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: {
        const auto& data = *reinterpret_cast<const NoticeData*>(lp);
        HWND text = GetDlgItem(dlg, kNoticeTextId);
        HWND ok = GetDlgItem(dlg, kNoticeOkId);
        SetWindowTextA(dlg, Application::Get().Title().c_str());
        SetWindowTextA(text, data.text->c_str());
        SetWindowTextA(ok, "OK");
        SendMessageA(text, WM_SETFONT, reinterpret_cast<WPARAM>(data.font), FALSE);
        SendMessageA(ok, WM_SETFONT, reinterpret_cast<WPARAM>(data.font), FALSE);

        // Measure the text, then lay the box out around it.
        RECT measured{0, 0, GetSystemMetrics(SM_CXSCREEN) * 2 / 3, 0};
        {
            const win::WindowDc dc(text);
            HGDIOBJ old = SelectObject(dc.get(), data.font);
            DrawTextA(dc.get(), data.text->empty() ? " " : data.text->c_str(), -1, &measured,
                      DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
            SelectObject(dc.get(), old);
        }
        constexpr int margin = 16, gap = 18, buttonW = 75, buttonH = 25;
        const int textW = measured.right, textH = measured.bottom;
        const int clientW = std::max(textW, buttonW) + 2 * margin;
        const int clientH = margin + textH + gap + buttonH + 12;
        MoveWindow(text, margin, margin, textW, textH, FALSE);
        MoveWindow(ok, (clientW - buttonW) / 2, margin + textH + gap, buttonW, buttonH, FALSE);
        RECT frame{0, 0, clientW, clientH};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dlg, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(dlg, GWL_EXSTYLE)));
        const int w = frame.right - frame.left, h = frame.bottom - frame.top;
        SetWindowPos(dlg, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, SWP_NOZORDER);
        return TRUE; // the focus goes to OK
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return FALSE;
}

HWND NoticeOwner() {
    // The application window takes no input: a box it owned would leave the form usable.
    HWND active = GetActiveWindow();
    if (active && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId() &&
        !ApplicationWindow::Is(active))
        return active;
    Form* main = Application::Get().MainForm();
    return main ? main->Handle() : nullptr;
}

} // namespace

void SetBoxSeam(BoxSeam* seam) {
    g_seam = seam;
}

void ShowNotice(const std::string& text) {
    if (g_seam) {
        g_seam->Notice(text);
        return;
    }
    Form* main = Application::Get().MainForm();
    win::UniqueGdiObject ownFont;
    HFONT font = main ? main->Font() : nullptr;
    if (!font) {
        ownFont.reset(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, "宋体"));
        font = static_cast<HFONT>(ownFont.get());
    }
    const std::vector<WORD> tmpl = NoticeTemplate();
    NoticeData data{&text, font};
    HWND owner = NoticeOwner();
    HWND focus = GetFocus();
    DialogBoxIndirectParamA(Application::Get().Instance(),
                            reinterpret_cast<const DLGTEMPLATE*>(tmpl.data()), owner, NoticeProc,
                            reinterpret_cast<LPARAM>(&data));
    if (focus && IsWindow(focus))
        SetFocus(focus);
}

int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    if (g_seam)
        return g_seam->MessageBox(owner, text, caption, type);
    return MessageBoxA(owner, text.c_str(), caption.c_str(), type);
}

int ShowMessageBoxW(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
    if (g_seam)
        return g_seam->WideMessageBox(owner, text, caption, type);
    return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}

int BoxSeam::WideMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                            UINT type) {
    return MessageBox(owner, win::ToCodePage(text), win::ToCodePage(caption), type);
}

} // namespace tollex::forms
