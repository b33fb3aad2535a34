// The message boxes of a form program: the notice box (a modal box of ours, centred on the
// screen, the application title as caption, the text in a static control, one "OK" button,
// no icon), the system message box, and a seam that replaces both in in-process tests.
#pragma once

#include <windows.h>

#include <string>

namespace tollex::forms {

// Shows the notice box over the active window of the program and waits until it is closed
// (OK, Enter, Esc or the close button).
void ShowNotice(const std::string& text);

// MessageBoxA owned by `owner`; returns the button pressed.
int ShowMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);
// MessageBoxW, for a text that names a path the code page may not hold.
int ShowMessageBoxW(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

// What an in-process test puts in place of the modal boxes, which would block it.
class BoxSeam {
public:
    virtual ~BoxSeam() = default;
    virtual void Notice(const std::string& text) = 0;
    virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                           UINT type) = 0;
    // A wide box, recorded as the code page's text unless a seam wants it wide.
    virtual int WideMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                               UINT type);
};
// Null restores the real boxes.
void SetBoxSeam(BoxSeam* seam);

// The notice box's control IDs (the text is the Static 0xFFFF, as in a system message box).
inline constexpr int kNoticeTextId = 0xFFFF;
inline constexpr int kNoticeOkId = IDOK;

} // namespace tollex::forms
