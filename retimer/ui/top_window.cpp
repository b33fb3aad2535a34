/*
 * Runs what a top window needs whatever its contents: its first place, its smallest size, its
 * font, its list's columns and its layout at the current DPI. Messages come in through WndProc,
 * which handles sizing and DPI itself and passes the rest to OnMessage. Layout asks Arrange for
 * the places and moves the controls in one batch. The size and DPI last laid out are remembered,
 * so a repeated request costs nothing.
 */
#include "retimer/ui/top_window.h"

#include "retimer/ui/message_font.h"
#include "retimer/ui/window_class.h"
#include "retimer/ui/window_support.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

namespace tollex::retimer::ui {

namespace {

// Shared by the window's creation and the frame calculations, which must agree for the client area
// to come out as asked.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr wchar_t kStampSample[] = L"2009年06月19日 08时05分04秒";

} // namespace

HWND TopWindow::Make(HINSTANCE instance) {
    if (!RegisterWindowClass(instance, look_.className))
        return nullptr;
    // Made where it is shown, in its default size centred on the work area, so that its
    // controls are laid out once; at the system's DPI, and again should its monitor's differ.
    dpi_ = WindowDpi(nullptr);
    // WM_CREATE arrives inside CreateWindowExW and sets dpi_ to the window's own, so the value
    // used for the first place is kept for comparison.
    const UINT assumedDpi = dpi_;
    RECT at = DefaultPlace();
    HWND hwnd = ::CreateWindowExW(look_.exStyle, look_.className, look_.title, kStyle, at.left, at.top,
                                  at.right - at.left, at.bottom - at.top, nullptr, nullptr, instance, this);
    if (!hwnd)
        return nullptr;
    if (dpi_ != assumedDpi) {
        at = DefaultPlace();
        ::SetWindowPos(hwnd, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return hwnd;
}

void TopWindow::Show() const { ::ShowWindow(Handle(), SW_SHOWNORMAL); }

// The size is cut to the work area, then centred: a frame 800 wide in a work area from 0 to 1920
// gets left 560 and right 1360. Unless the look gives a frame size, its scaled size is the
// client's and the frame is added around it.
RECT TopWindow::DefaultPlace() const {
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{0, 0, S(look_.width), S(look_.height)};
    if (!look_.sizeIsFrame)
        ::AdjustWindowRectEx(&frame, kStyle, FALSE, look_.exStyle);
    const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}

// The smallest client size as a frame, within the work area of the window's monitor.
POINT TopWindow::SmallestFrame() const {
    RECT frame{0, 0, S(look_.smallestWidth), S(look_.smallestHeight)};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, look_.exStyle);
    return ui::SmallestFrame(Handle(), frame.right - frame.left, frame.bottom - frame.top);
}

LRESULT TopWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Goes on to OnMessage after this, so the DPI and font are ready when that handles the
    // creation.
    case WM_CREATE:
        dpi_ = WindowDpi(Handle());
        font_ = MessageFont(dpi_);
        break;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = SmallestFrame();
        return 0;
    case WM_DPICHANGED:
        OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    // The children are already destroyed here, so the list's handle must not be used again.
    case WM_NCDESTROY:
        list_ = nullptr;
        break;
    }
    return OnMessage(message, wParam, lParam);
}

void TopWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    // dpi_ is set before this, and the old font is held until ApplyFont has given every child the
    // new one.
    win::UniqueGdiObject old = std::exchange(font_, MessageFont(dpi_));
    ApplyFont();
    old.reset(); // once no control uses it
    if (list_) {
        const int stamp = StampWidth();
        for (std::size_t c = 0; c < columns_.size(); ++c)
            ListView_SetColumnWidth(list_, static_cast<int>(c), ColumnWidth(columns_[c], stamp));
    }
    ::SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The move lays out through WM_SIZE if the size changes; this covers a DPI change that leaves
    // the size alone, and otherwise returns at once.
    Layout();
}

// Works out the places and moves nothing. It records the size and DPI they are for, so whoever
// calls it must put the controls there: the next Layout at the same size and DPI does nothing.
TopWindow::Placement TopWindow::LayOutClient() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    laidOut_ = SIZE{client.right, client.bottom};
    laidOutDpi_ = dpi_;
    return Arrange(client.right, client.bottom);
}

void TopWindow::Layout() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // Moving 40 controls (and a list of thousands of rows) costs; the first show sends the
    // size they were made for.
    if (laidOut_ && laidOut_->cx == client.right && laidOut_->cy == client.bottom && laidOutDpi_ == dpi_)
        return;
    const Placement placed = LayOutClient();
    const std::size_t count = std::min(placed.controls.size(), placed.rects.size());
    HDWP dwp = ::BeginDeferWindowPos(static_cast<int>(count));
    // DeferWindowPos gives null on failure; the loop then stops and the batch is not ended.
    for (std::size_t i = 0; i < count && dwp; ++i) {
        const ControlRect& r = placed.rects[i];
        // A null control is passed over but keeps its index, so that controls and rectangles stay
        // paired.
        if (HWND c = placed.controls[i])
            dwp =
                ::DeferWindowPos(dwp, c, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (dwp)
        ::EndDeferWindowPos(dwp);
}

// For when the places change though size and DPI do not; without the reset Layout would return
// early.
void TopWindow::Relayout() {
    laidOut_.reset();
    Layout();
}

void TopWindow::ApplyFont() const {
    for (HWND child = ::GetWindow(Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
}

// Keeps the span, not a copy: the column array must outlive the list, as OnDpiChanged reads it
// again. The font must exist by now, since time columns are measured in it.
void TopWindow::MakeColumns(HWND list, std::span<const ListColumn> columns) {
    list_ = list;
    columns_ = columns;
    const bool stamps =
        std::any_of(columns.begin(), columns.end(), [](const ListColumn& c) { return c.width == kStampWidth; });
    // Measured once for all time columns, and not at all when there are none.
    const int stamp = stamps ? StampWidth() : 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = columns[c].right ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = ColumnWidth(columns[c], stamp);
        // A named string, because the column's text pointer must stay valid through the insertion.
        std::wstring words = HeaderWords(columns[c].words->get());
        column.pszText = words.data();
        column.iSubItem = static_cast<int>(c);
        ListView_InsertColumn(list, static_cast<int>(c), &column);
    }
}

// kStampWidth is a marker, not a width: such a column takes the measured width, which is already
// in pixels and must not be scaled again.
int TopWindow::ColumnWidth(const ListColumn& column, int stampWidth) const {
    return column.width == kStampWidth ? stampWidth : S(column.width);
}

// A time column's width: a stamp's in the font, with the list's margins.
int TopWindow::StampWidth() const {
    win::WindowDc dc(nullptr);
    SIZE size{};
    const HGDIOBJ old = ::SelectObject(dc.get(), font_.get());
    ::GetTextExtentPoint32W(dc.get(), kStampSample, static_cast<int>(std::size(kStampSample)) - 1, &size);
    ::SelectObject(dc.get(), old);
    return size.cx + S(16);
}

} // namespace tollex::retimer::ui
