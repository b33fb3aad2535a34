// The top-level window both retimer windows are: a class of its own, made in its default size
// centred on the work area, no smaller than its layout's smallest client size, its controls
// moved where its layout puts them, and a move to a monitor of another DPI followed (the font,
// the list's columns, the rectangle the system suggests, the layout).
#pragma once

#include "retimer/ui/model/control_rect.h"
#include "retimer/ui/model/texts.h"
#include "win32/unique_handle.h"
#include "win32/window_procedure.h"

#include <windows.h>

#include <optional>
#include <span>

namespace tollex::retimer::ui {

// A column of a window's list: its words, its width at 96 dpi (kStampWidth: a stamp's width in
// the window's font, with the list's margins) and its alignment.
inline constexpr int kStampWidth = 0;
struct ListColumn {
    const texts::Text* words;
    int width = kStampWidth;
    bool right = false;
};

// What a top-level window is made as.
struct TopWindowLook {
    const wchar_t* className;
    texts::Text title;
    DWORD exStyle = WS_EX_CONTROLPARENT;
    // The default size at 96 dpi; the frame's with `sizeIsFrame`, else the client area's.
    int width = 0, height = 0;
    bool sizeIsFrame = false;
    // The smallest client size at 96 dpi (less where the monitor's work area is smaller).
    int smallestWidth = 0, smallestHeight = 0;
};

class TopWindow : public win::WindowProcedure {
protected:
    explicit TopWindow(const TopWindowLook& look) : look_(look) {}
    ~TopWindow() = default;

    // Makes the window, not shown: at the system's DPI, and placed again should its monitor's
    // differ. Null when it cannot be made.
    HWND Make(HINSTANCE instance);
    // Shows it, never in the start-up show state: the window must be seen whatever the starter
    // asked. It is drawn from the message loop.
    void Show() const;

    UINT Dpi() const { return dpi_; }
    int S(int pixels) const { return ::MulDiv(pixels, static_cast<int>(dpi_), 96); }

    // Called with every message of the window but WM_SIZE, WM_GETMINMAXINFO and WM_DPICHANGED,
    // which are the frame's; WM_CREATE comes once Dpi() is the window's and its font is made.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // The window's controls and where its layout puts them in a client area of `width` x
    // `height` at Dpi(): the control at each index of `controls` in the rectangle at the same
    // index of `rects` (a control not made is null).
    struct Placement {
        std::span<const HWND> controls;
        std::span<const ControlRect> rects;
    };
    virtual Placement Arrange(int width, int height) = 0;

    // The layout of the client area now, remembered as laid out: in WM_CREATE, so that each
    // control is made where it goes and none is moved before the window is shown.
    Placement LayOutClient();
    // Every control moved where the layout puts it, in one deferred move; nothing where the
    // client size and DPI are those last laid out.
    void Layout();
    // Laid out again with the same size and DPI: something the layout depends on changed.
    void Relayout();

    // The window's font (the message font at Dpi()) to every control.
    void ApplyFont() const;
    // The columns of `list`, made now and sized again when the DPI changes.
    void MakeColumns(HWND list, std::span<const ListColumn> columns);

private:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) final;
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    RECT DefaultPlace() const;
    POINT SmallestFrame() const;
    int ColumnWidth(const ListColumn& column, int stampWidth) const;
    int StampWidth() const;

    TopWindowLook look_;
    UINT dpi_ = 96;
    win::UniqueGdiObject font_;
    std::optional<SIZE> laidOut_; // the client size and DPI the controls were last laid out for
    UINT laidOutDpi_ = 0;
    HWND list_ = nullptr;
    std::span<const ListColumn> columns_;
};

} // namespace tollex::retimer::ui
