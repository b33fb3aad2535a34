// A top-level form: its window class, its window procedure (win32/window_procedure.h) with an
// overridable WndProc, controls created from a table and reached by name,
// click and change events by control name, key preview, the focus sequence and one font.
#pragma once

#include "forms/controls.h"
#include "win32/unique_handle.h"
#include "win32/window_procedure.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::forms {

// Units of a form's sizes and positions: pixels (perPixel 1) or twips (perPixel 15, at 96 dpi).
struct Units {
    int perPixel = 1;
    int ToPixels(int value) const { return perPixel == 1 ? value : MulDiv(value, 1, perPixel); }
};
inline constexpr Units kPixels{1};
// Control IDs follow the table: row i gets kFirstControlId + i.
inline constexpr int kFirstControlId = 1000;
inline constexpr Units kTwips{15};

struct FontSpec {
    std::string_view face = "宋体";
    int heightPixels = 12; // character height (the font is asked for with -height)
    BYTE charset = GB2312_CHARSET;
    int weight = FW_NORMAL;
};

struct FormSpec {
    std::string_view className;            // registered on first use
    std::string_view caption;              // GBK
    int clientWidth = 0, clientHeight = 0; // in `units`
    Units units = kPixels;
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    DWORD exStyle = 0;
    FontSpec font;
    bool keyPreview = false; // KeyPress sees every character typed in a control first
    int iconResource = 0;    // class icon, 0 for none
    bool centered = false;   // created in the middle of the screen
    HMENU menu = nullptr;    // menu bar; Form::Create takes it over (the window destroys
                             // it with itself)
};

class Form : public win::WindowProcedure {
public:
    Form();
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Creates the window (not yet visible) and its controls: each container's controls in tab
    // order, which is also their Z order. The client area is the layout's size whatever height
    // the menu bar takes. False when the window could not be created.
    bool Create(const FormSpec& layout, std::span<const ControlSpec> controls,
                HWND owner = nullptr);
    HFONT Font() const { return static_cast<HFONT>(font_.get()); }
    const Units& FormUnits() const { return units_; }

    // --- Controls by name (null / empty / false for a name not in the table) -------------
    HWND Control(std::string_view name) const;
    std::string_view NameOf(HWND control) const;
    std::string Text(std::string_view name) const;                // WM_GETTEXT
    void SetText(std::string_view name, const std::string& text); // WM_SETTEXT
    bool Checked(std::string_view name) const;
    void SetChecked(std::string_view name, bool checked);
    // Sets it; a control inside a disabled container is unusable too: enabling one gives its
    // controls back their own state.
    void SetEnabled(std::string_view name, bool enabled);
    bool Enabled(std::string_view name) const; // the control's own setting
    void Focus(std::string_view name);

    // --- Events ---------------------------------------------------------------------------
    // Handlers run under Application::Guard.
    void OnCommand(std::string_view name, WORD notifyCode, std::function<void()> handler);
    void OnClick(std::string_view name, std::function<void()> handler) {
        OnCommand(name, BN_CLICKED, std::move(handler));
    }
    void OnChange(std::string_view name, std::function<void()> handler) {
        OnCommand(name, EN_CHANGE, std::move(handler));
    }
    // Runs the click handler of a button as a click by the user does.
    void PerformClick(std::string_view name);

    // --- Focus sequence -------------------------------------------------------------------
    // The controls that can take the focus now, in tab order (depth first through containers).
    std::vector<HWND> FocusSequence() const;
    // Moves the focus to the next (or previous) control of the sequence, wrapping around.
    void FocusNext(bool forward = true);
    void FocusFirst();

    // --- Placement --------------------------------------------------------------------------
    void CenterOnScreen(); // moves the window only when it is elsewhere

protected:
    // The window procedure: every message of the form comes here first. Overrides pass what
    // they do not handle to Form::WndProc, which unpacks commands into events, keeps the focus
    // across activation and calls Shown, and hands the rest to DefWindowProc.
    LRESULT WndProc(UINT msg, WPARAM wp, LPARAM lp) override;
    // Shows an exception that escaped WndProc in the error box (Application::Guard).
    void Escaped(const char* what) noexcept override;
    // Key preview (FormSpec::keyPreview): a character typed in any control of the form, before
    // the control sees it. Set `key` to 0 to discard it.
    virtual void KeyPress(char& /*key*/) {}
    // The form became visible in a state other than minimised (on restore from a minimised
    // start too); called before it is on screen, once per showing.
    virtual void Shown() {}

private:
    struct ControlRecord;
    static LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT ControlMessage(ControlRecord& record, UINT msg, WPARAM wp, LPARAM lp);
    bool CreateControls(std::span<const ControlSpec> rows, std::string_view parent);
    static POINT CentredOrigin(int width, int height);
    void FitClientArea(SIZE client, bool centred);
    ControlRecord* Find(std::string_view name) const;
    ControlRecord* Find(HWND hwnd) const;
    bool EffectivelyEnabled(const ControlRecord& record) const;
    void ApplyEnabled();
    void AppendSequence(std::string_view parent, std::vector<HWND>& out) const;
    void Dispatch(HWND control, WORD code);
    void RaiseShown();
    bool CanRefocus(HWND control) const; // the control that had the focus can take it again

    Units units_;
    bool keyPreview_ = false;
    bool shownRaised_ = false;
    bool followingOwner_ = false;  // being hidden or shown with the owner, not on its own
    bool hiddenWithOwner_ = false; // hidden by the owner's minimise, shown at its restore
    HWND lastFocus_ = nullptr;
    win::UniqueGdiObject font_;
    std::vector<std::unique_ptr<ControlRecord>> controls_;
    std::map<std::pair<std::string, WORD>, std::function<void()>> handlers_;
};

} // namespace tollex::forms
