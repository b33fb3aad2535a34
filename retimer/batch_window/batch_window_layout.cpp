// The batch window's font, and its controls moved where the layout (layout.h) puts them.
#include "retimer/batch_window/batch_window.h"

#include "retimer/ui/message_font.h"

#include <commctrl.h>

#include <iterator>

namespace tollex::retimer::batch_window {

namespace {

constexpr wchar_t kStampSample[] = L"2009年06月19日 08时05分04秒";

} // namespace

win::UniqueGdiObject BatchWindow::MakeFont() const { return ui::MessageFont(dpi_); }

// A time column is as wide as a stamp in the font, with the list's margins.
int BatchWindow::StampWidth(HFONT font) const {
    win::WindowDc dc(nullptr);
    SIZE size{};
    const HGDIOBJ old = ::SelectObject(dc.get(), font);
    ::GetTextExtentPoint32W(dc.get(), kStampSample, static_cast<int>(std::size(kStampSample)) - 1, &size);
    ::SelectObject(dc.get(), old);
    return size.cx + S(16);
}

int BatchWindow::ColumnWidth(int column, int stampWidth) const {
    static constexpr int kWidths[kColumnCount] = {110, 120, 66, 0, 0, 0, 0, 0, 0, 240, 60};
    return kWidths[column] ? S(kWidths[column]) : stampWidth;
}

void BatchWindow::SetControlsFont(win::UniqueGdiObject font) {
    for (HWND control : controls_)
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    font_ = std::move(font); // the old font goes once no control uses it
}

void BatchWindow::ApplyFont() {
    win::UniqueGdiObject font = MakeFont();
    const int stamp = StampWidth(static_cast<HFONT>(font.get()));
    SetControlsFont(std::move(font));
    for (int c = 0; c < kColumnCount; ++c)
        ListView_SetColumnWidth(list_, c, ColumnWidth(c, stamp));
}

void BatchWindow::OnSize() { Layout(); }

void BatchWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    ApplyFont();
    ::SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
}

void BatchWindow::Layout() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // Moving 40 controls (and a list of thousands of rows) costs; the first show sends the
    // size they were made for.
    if (laidOut_ && laidOut_->cx == client.right && laidOut_->cy == client.bottom && laidOutDpi_ == dpi_)
        return;
    ComputeLayout(client.right, client.bottom);
    HDWP dwp = ::BeginDeferWindowPos(kControlEnd - kAddFilesButton);
    for (int id = kAddFilesButton; id < kControlEnd && dwp; ++id) {
        const ui::ControlRect& r = RectOf(layout_, id);
        if (HWND c = Control(id))
            dwp = ::DeferWindowPos(dwp, c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (dwp)
        ::EndDeferWindowPos(dwp);
}

void BatchWindow::ComputeLayout(int w, int h) {
    laidOut_ = SIZE{w, h};
    laidOutDpi_ = dpi_;
    layout_ = LayOut(w, h, dpi_, clockLine_);
}

} // namespace tollex::retimer::batch_window
