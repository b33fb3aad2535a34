// Drives the suite's real programs from a separate test process through Win32 messages:
// start a program, find its windows and controls, read texts and states, click, type, and
// answer its message boxes. Every wait is bounded.
#pragma once

#include "tests/support/started_process.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tollex::driver {

using test_support::kDefaultTimeout;
using test_support::Process;

// Polls `condition` every few milliseconds until it holds or `timeout` passes.
bool WaitFor(const std::function<bool()>& condition, DWORD timeout = kDefaultTimeout);

// Starts a program by an ANSI command line (program path quoted by the caller) and waits
// (bounded) until it waits for input; check Started().
struct StartOptions {
    std::string commandLine;
    std::string workingFolder;      // empty: the test's own
    std::optional<WORD> showWindow; // STARTUPINFO.wShowWindow with STARTF_USESHOWWINDOW
};
Process StartProgram(const StartOptions& options);

// Full path of a file beside the test executable, in the ANSI code page.
std::string BesideTest(const std::string& fileName);

// --- Windows -----------------------------------------------------------------------------

std::string ClassOf(HWND hwnd);
// The text of any window, another process's edit box included (WM_GETTEXT).
std::string TextOf(HWND hwnd);
DWORD ProcessOf(HWND hwnd);

// Visible top-level windows of a process (all processes for 0), optionally of one class.
std::vector<HWND> TopLevelWindows(DWORD processId = 0, const std::string& className = {});
// Waits until the process has a visible top-level window with this caption (and class).
HWND WaitForTopLevel(DWORD processId, const std::string& caption, const std::string& className = {},
                     DWORD timeout = kDefaultTimeout);
// Sends WM_NULL to the window and waits (bounded) for the answer. The window's thread has then
// finished what it was doing when this was called, or it waits in the modal loop of a box
// that already exists: check that nothing appeared after this, not after a pause. False when
// the thread does not answer in time or the window is gone.
bool RoundTrip(HWND window, DWORD timeout = kDefaultTimeout);
// Direct and indirect children, in Z order (the order of creation for our windows).
std::vector<HWND> Descendants(HWND parent);
// The first descendant with this text (and class), or null.
HWND FindChildByText(HWND parent, const std::string& text, const std::string& className = {});
HWND FindChildById(HWND parent, int id);
// The window that has the keyboard focus in the thread of `anyWindowOfThread`.
HWND FocusOf(HWND anyWindowOfThread);

// Posts a click to a button (posted: a click that opens a modal box must not block us).
// Refuses (returns false) for a disabled button, which Wine would still click.
bool Click(HWND button);
// Posts a left-button press and release at a point of the window's client area, as a mouse
// click there (an edit box takes the focus and places its caret).
void ClickAt(HWND target, int x, int y);
// Posts key down and up of a virtual key to a window (TranslateMessage makes the WM_CHAR).
void PressKey(HWND target, UINT virtualKey);
// Posts WM_CHAR for each byte of an ASCII text.
void TypeChars(HWND target, const std::string& ascii);
void SetText(HWND hwnd, const std::string& text);
bool IsChecked(HWND checkBox);

// --- Message boxes and dialogs -----------------------------------------------------------

struct MessageBoxInfo {
    HWND hwnd = nullptr;
    std::string caption;
    std::string text;                 // the Static with ID 0xFFFF (system boxes) or first Static
    std::vector<std::string> buttons; // button texts in order
    bool hasIcon = false;             // an icon is actually set (STM_GETICON)
    int defaultButtonId = 0;          // the button with BS_DEFPUSHBUTTON, 0 if none
};

// Dialog-class (#32770) windows of a process that are visible now.
std::vector<HWND> Dialogs(DWORD processId);
// Waits for a visible #32770 window of the process that is not in `before`.
HWND WaitForNewDialog(DWORD processId, const std::vector<HWND>& before = {},
                      DWORD timeout = kDefaultTimeout);
// Dialog-class windows of the process that are not in `before`, shown or not yet shown (a
// box that is being created counts).
std::vector<HWND> NewDialogsShownOrNot(DWORD processId, const std::vector<HWND>& before = {});
// Clicks a button that opens a box (posted, so that the box does not block the test) and
// waits for a new dialog of the process; null when the click is refused or no box comes.
HWND ClickForBox(HWND button, DWORD processId, DWORD timeout = kDefaultTimeout);
MessageBoxInfo ReadMessageBox(HWND box);
// Presses a button of a box by its ID (IDOK, IDYES, IDNO...) and waits until the box is gone.
bool Answer(HWND box, int buttonId, DWORD timeout = kDefaultTimeout);

} // namespace tollex::driver
