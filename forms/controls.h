// Controls declared as data: a row per control (name, kind, parent, position, size, caption,
// tab order), and the kinds a row can name. A new kind is a ControlKind value, in a file of
// its own, with an optional behaviour that sees the control's messages first.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

namespace tollex::forms {

class Form;

// Extra handling of one control's messages, installed by subclassing the control.
class ControlBehaviour {
public:
    virtual ~ControlBehaviour() = default;
    // Takes the control once made; `original` is its own window procedure.
    virtual void Attached(HWND /*control*/, WNDPROC /*original*/) {}
    // Sees a message before the control's own procedure. Return true when it is handled and
    // `result` is its result; false passes it on to the control.
    virtual bool Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) = 0;
};

struct ControlKind {
    const char* windowClass; // a system class ("EDIT", "BUTTON"...) or one of ours, which
                             // leaves GWLP_USERDATA to the form
    DWORD style;             // added to WS_CHILD | WS_VISIBLE
    DWORD exStyle;
    bool container = false;  // rows may name it as their parent; it passes their
                             // notifications (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*) to the form
    bool pushButton = false; // Enter on it presses it
    std::unique_ptr<ControlBehaviour> (*makeBehaviour)() = nullptr;
};

// The standard kinds.
extern const ControlKind kLabel;        // STATIC, left aligned, no prefix
extern const ControlKind kEdit;         // single line, sunken
extern const ControlKind kReadOnlyEdit; // single line, sunken, takes the focus, not editable
extern const ControlKind kCheckBox;     // automatic check box
extern const ControlKind kGroupBox;     // frame with a caption; a container
extern const ControlKind kButton;       // push button

inline constexpr int kNoTabStop = -1;

// One row of a form's control table. Positions are in the form's units, relative to the
// parent's client area; `parent` is empty for the form itself. Rows of a container come after
// the container's own row. tabOrder counts within the parent; kNoTabStop takes no focus.
struct ControlSpec {
    std::string_view name;
    const ControlKind* kind;
    std::string_view parent;
    int left, top, width, height;
    std::string_view caption; // GBK
    int tabOrder = kNoTabStop;
    bool enabled = true;
};

} // namespace tollex::forms
