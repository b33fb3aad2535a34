// FTollex, the launcher's main window: two framed panels of instructions with a button each,
// the maker's notice and web address, and the menu bar.
#pragma once

#include "forms/form.h"
#include "forms/label_kinds.h"
#include "forms/menu_bar.h"
#include "win32/unique_handle.h"

namespace tollex::launcher {

class Launcher;

class MainForm : public forms::Form {
public:
    explicit MainForm(Launcher& launcher);
    ~MainForm() override;

    // Creates the window, hidden, centred on the screen, with its client area (below the
    // menu bar) at the designed size.
    bool Create();
    const forms::MenuBar& Menu() const { return menu_; }
    const forms::LabelColours& Colours() const { return colours_; }

protected:
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void b_tickoraClick(int index);
    void b_mdftimeClick(int index);
    void Label4Click();
    void m_tickoraClick();
    void m_mdftimeClick();
    void m_exitClick();
    void m_aboutClick();

    Launcher& launcher_;
    forms::MenuBar menu_;
    forms::LabelColours colours_;
};

} // namespace tollex::launcher
