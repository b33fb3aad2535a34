// The batch window's font and layout: rectangle arithmetic at 96 dpi, scaled to the window's DPI.
#include "batch_window.h"

#include "texts.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>

namespace tollex::retimer::window {

namespace {

constexpr wchar_t kStampSample[] = L"2009年06月19日 08时05分04秒";

} // namespace

win::UniqueGdiObject BatchWindow::MakeFont() const {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    const auto forDpi = reinterpret_cast<ForDpiFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi_)) {
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        const int systemDpi = ::GetDeviceCaps(win::WindowDc(nullptr).get(), LOGPIXELSY);
        metrics.lfMessageFont.lfHeight = ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi_), systemDpi);
    }
    return win::UniqueGdiObject(::CreateFontIndirectW(&metrics.lfMessageFont));
}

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
    static constexpr int kWidths[kColumnCount] = {110, 120, 64, 0, 0, 0, 0, 0, 0, 240};
    return kWidths[column] ? S(kWidths[column]) : stampWidth;
}

void BatchWindow::SetControlsFont(win::UniqueGdiObject font) {
    for (HWND child = ::GetWindow(hwnd_, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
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
    ::SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
}

void BatchWindow::Layout() {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    // Moving 40 controls (and a list of thousands of rows) is dear; the first show sends the
    // size they were made for.
    if (laidOut_ && laidOut_->cx == client.right && laidOut_->cy == client.bottom && laidOutDpi_ == dpi_)
        return;
    ComputeLayout(client.right, client.bottom);
    HDWP dwp = ::BeginDeferWindowPos(kControlEnd - kAddFilesButton);
    for (int id = kAddFilesButton; id < kControlEnd && dwp; ++id) {
        const RECT& r = layout_[id - kAddFilesButton];
        if (HWND c = Control(id))
            dwp = ::DeferWindowPos(dwp, c, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (dwp)
        ::EndDeferWindowPos(dwp);
}

// Plain rectangle arithmetic at 96 dpi, scaled by S().
void BatchWindow::ComputeLayout(int w, int h) {
    laidOut_ = SIZE{w, h};
    laidOutDpi_ = dpi_;
    layout_.fill(RECT{});
    const int m = S(10), gap = S(6), bh = S(26);
    auto place = [&](int id, int x, int y, int cx, int cy) {
        layout_[id - kAddFilesButton] = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    };
    int x = m;
    place(kAddFilesButton, x, m, S(104), bh);
    x += S(104) + gap;
    place(kAddFolderButton, x, m, S(104), bh);
    x += S(104) + gap;
    place(kSubfoldersCheck, x, m, S(116), bh);
    x += S(116) + gap;
    place(kRemoveButton, x, m, S(72), bh);
    x += S(72) + gap;
    place(kClearButton, x, m, S(72), bh);
    place(kSendToButton, w - m - S(170), m, S(170), bh);

    const int bottomRow = h - m - bh;
    const int panelHeight = S(126);
    const int panelTop = bottomRow - gap - panelHeight;
    const int listTop = m + bh + gap;
    place(kFileList, m, listTop, w - 2 * m, panelTop - gap - listTop);

    const int whichWidth = S(300);
    const int howWidth = w - 2 * m - gap - whichWidth;
    place(kHowGroup, m, panelTop, howWidth, panelHeight);
    const int gx = m + S(12), row1 = panelTop + S(22), rowStep = S(33), fh = S(24);
    const int optionWidth = S(170);
    place(kShiftRadio, gx, row1, optionWidth, fh);
    int fx = gx + optionWidth;
    place(kLaterRadio, fx, row1, S(50), fh);
    place(kEarlierRadio, fx + S(50), row1, S(50), fh);
    fx += S(100) + gap;
    for (int id : {kDaysEdit, kHoursEdit, kMinutesEdit, kSecondsEdit}) {
        const int ew = id == kDaysEdit ? S(64) : S(36);
        place(id, fx, row1, ew, fh);
        place(id + 1, fx + ew, row1, S(16), fh);
        place(id + 2, fx + ew + S(18), row1, S(18), fh);
        fx += ew + S(40);
    }
    place(kReferenceRadio, gx, row1 + rowStep, optionWidth, fh);
    place(kReferenceHint, gx + optionWidth, row1 + rowStep, m + howWidth - S(10) - gx - optionWidth, fh);
    place(kRecorderRadio, gx, row1 + 2 * rowStep, optionWidth, fh);
    place(kRecorderPicker, gx + optionWidth, row1 + 2 * rowStep, S(230), fh);
    place(kRecorderHint, gx + optionWidth + S(240), row1 + 2 * rowStep,
          m + howWidth - S(10) - (gx + optionWidth + S(240)), fh);

    const int wx = m + howWidth + gap;
    place(kWhichGroup, wx, panelTop, whichWidth, panelHeight);
    place(kCreationCheck, wx + S(12), row1, S(90), fh);
    place(kLastWriteCheck, wx + S(104), row1, S(90), fh);
    place(kLastAccessCheck, wx + S(196), row1, S(90), fh);
    place(kStartFromLengthCheck, wx + S(12), row1 + rowStep, whichWidth - S(24), S(44));

    const int applyWidth = S(112), undoWidth = S(120), runsWidth = S(250);
    place(kApplyButton, w - m - applyWidth, bottomRow, applyWidth, bh);
    place(kUndoButton, w - m - applyWidth - gap - undoWidth, bottomRow, undoWidth, bh);
    const int runsX = w - m - applyWidth - gap - undoWidth - gap - runsWidth;
    place(kRunsCombo, runsX, bottomRow + S(1), runsWidth, S(240));
    place(kSummaryLabel, m, bottomRow, runsX - gap - m, bh);
    const int cancelWidth = S(96);
    place(kProgressBar, m, bottomRow + S(3), S(240), bh - S(6));
    place(kCurrentFileLabel, m + S(240) + gap, bottomRow, w - 2 * m - S(240) - 2 * gap - cancelWidth, bh);
    place(kCancelButton, w - m - cancelWidth, bottomRow, cancelWidth, bh);
}

} // namespace tollex::retimer::window
