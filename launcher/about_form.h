// frmAbout, the launcher's About box: title, a note with the support telephone number, the
// maker's and the product's web addresses as links, the maker's notice and an OK button.
// Modeless; closing it destroys it.
#pragma once

#include "forms/form.h"
#include "forms/label_kinds.h"
#include "forms/lines.h"
#include "win32/unique_handle.h"

#include <string>

namespace tollex::launcher {

class Launcher;

class AboutForm : public forms::Form {
public:
    explicit AboutForm(Launcher& launcher);
    ~AboutForm() override;

    // Creates the box, hidden and centred, owned by `owner` (a hidden window of the program:
    // no taskbar button, and not tied to the main window).
    bool Create(HWND owner);
    const forms::LabelColours& Colours() const { return colours_; }
    HICON Picture() const { return icon_.get(); }
    // Draws the separator lines; also what WM_PRINTCLIENT does.
    void PaintLines(HDC dc) const;

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    void KeyPress(char& key) override;

private:
    void Form_Load();
    void cmdOKClick();
    void l_url_velbrinClick(int index);
    void l_url_tollexClick(int index);

    Launcher& launcher_;
    std::string description_;
    win::UniqueIcon icon_;
    forms::LabelColours colours_;
};

} // namespace tollex::launcher
