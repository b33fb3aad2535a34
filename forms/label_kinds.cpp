#include "forms/label_kinds.h"

#include "win32/unique_handle.h"

namespace tollex::forms {

const ControlKind kLinkLabel{"STATIC", SS_LEFT | SS_NOPREFIX | SS_NOTIFY, 0};
const ControlKind kPictureBox{"STATIC", SS_ICON | SS_CENTERIMAGE | SS_REALSIZEIMAGE,
                              WS_EX_CLIENTEDGE};

void SetPicture(HWND pictureBox, HICON icon) {
    SendMessageA(pictureBox, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    int width = 0, height = 0;
    ICONINFO info{};
    if (icon && GetIconInfo(icon, &info)) {
        // GetIconInfo hands over copies of the icon's bitmaps.
        const win::UniqueGdiObject color(info.hbmColor), mask(info.hbmMask);
        BITMAP bm{};
        if (info.hbmColor && GetObjectA(info.hbmColor, sizeof bm, &bm)) {
            width = bm.bmWidth;
            height = bm.bmHeight;
        } else if (info.hbmMask && GetObjectA(info.hbmMask, sizeof bm, &bm)) {
            width = bm.bmWidth;
            height = bm.bmHeight / 2; // a monochrome icon holds its mask and image stacked
        }
    }
    if (width <= 0 || height <= 0)
        return;
    RECT window, client;
    GetWindowRect(pictureBox, &window);
    GetClientRect(pictureBox, &client);
    const int borderX = (window.right - window.left) - client.right;
    const int borderY = (window.bottom - window.top) - client.bottom;
    SetWindowPos(pictureBox, nullptr, 0, 0, width + borderX, height + borderY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LabelColours::SetSystemColour(HWND label, int systemColourIndex) {
    colours_[label] = System{systemColourIndex};
}

void LabelColours::SetColour(HWND label, COLORREF colour) {
    colours_[label] = colour;
}

std::optional<COLORREF> LabelColours::ColourOf(HWND label) const {
    auto it = colours_.find(label);
    if (it == colours_.end())
        return std::nullopt;
    if (const auto* s = std::get_if<System>(&it->second))
        return GetSysColor(s->index);
    return std::get<COLORREF>(it->second);
}

std::optional<LRESULT> LabelColours::CtlColor(WPARAM hdc, LPARAM label) const {
    const auto colour = ColourOf(reinterpret_cast<HWND>(label));
    if (!colour)
        return std::nullopt;
    HDC dc = reinterpret_cast<HDC>(hdc);
    SetTextColor(dc, *colour);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

} // namespace tollex::forms
