// The launcher program: its main window FTollex, the About box frmAbout, and what their
// events do (start a tool, open a web address, show the About box, exit). The program ends
// when its last window has closed.
#pragma once

#include "launcher/logic/command_lines.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

namespace tollex::forms {
class Form;
}

namespace tollex::launcher {

class MainForm;
class AboutForm;

class Launcher {
public:
    Launcher();
    // With the launcher's own path and the Windows folder as given ("" when unreadable).
    Launcher(std::string programPath, std::string windowsFolder);
    ~Launcher();
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    // Creates FTollex, centred, and shows it with `showCommand`. False when it cannot.
    bool Open(int showCommand);

    MainForm* Main() const;   // null once closed
    AboutForm* About() const; // null while not open

    // Starts tickora.exe or quillet.exe from the launcher's own folder, show state 0; an
    // error box owned by `owner` when that fails.
    void StartClockSetter(HWND owner);
    void StartEditor(HWND owner);
    // Starts explorer.exe with the address, show state 2; an error box when that fails.
    void OpenAddress(HWND owner, std::string_view address);
    // Opens the About box, or brings the open one to the front.
    void ShowAbout();
    // The exit question; Yes closes every window of the program and ends it.
    void ConfirmExit();

    // Ends the message loop as the last form's window goes; each form calls it then.
    void FormDestroyed(const forms::Form& form);

    // What the launcher starts, for the tests.
    StartRequest ClockSetterStart() const;
    StartRequest EditorStart() const;
    StartRequest AddressStart(std::string_view address) const;

private:
    void Start(HWND owner, const StartRequest& request);
    bool Alive(const forms::Form* form, const forms::Form& closing) const;

    std::string programPath_;
    std::string windowsFolder_;
    std::unique_ptr<MainForm> main_;
    std::unique_ptr<AboutForm> about_;
    // The About box's hidden owner: it keeps the box off the taskbar without tying it to the
    // main window, which may close first.
    win::UniqueWindow aboutOwner_;
};

} // namespace tollex::launcher
