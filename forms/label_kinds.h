// Labels beyond the plain one: the web-link label (a label that raises a click event, with
// no underline and the normal cursor), the picture box that shows an icon and sizes itself to
// it, and label text colours (a system colour or a fixed one) for WM_CTLCOLORSTATIC.
#pragma once

#include "forms/controls.h"

#include <windows.h>

#include <map>
#include <optional>
#include <variant>

namespace tollex::forms {

extern const ControlKind kLinkLabel;  // STATIC that wraps and notifies clicks (STN_CLICKED)
extern const ControlKind kPictureBox; // STATIC showing an icon in a sunken border

// Shows `icon` in a picture box (not owned: keep it alive as long as the box) and sizes the
// box so that its inside is exactly the icon's size, the border around it.
void SetPicture(HWND pictureBox, HICON icon);

// Text colours of some labels of a form; the others keep the system's colours.
class LabelColours {
public:
    void SetSystemColour(HWND label, int systemColourIndex); // read when painted
    void SetColour(HWND label, COLORREF colour);
    // The brush to return for a listed label at the form's WM_CTLCOLORSTATIC (its text colour set
    // on the DC and the button-face background); nothing for the others.
    std::optional<LRESULT> CtlColor(WPARAM hdc, LPARAM label) const;
    // The colour a listed label's text is drawn in; nothing for the others.
    std::optional<COLORREF> ColourOf(HWND label) const;

private:
    struct System {
        int index;
    };
    std::map<HWND, std::variant<System, COLORREF>> colours_;
};

} // namespace tollex::forms
