#include "forms/form.h"

#include "forms/application.h"
#include "forms/application_window.h"

#include <algorithm>

namespace tollex::forms {

namespace {

bool RegisterFormClass(HINSTANCE instance, const FormSpec& layout, WNDPROC proc) {
    const std::string name(layout.className);
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(instance, name.c_str(), &existing))
        return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name.c_str();
    if (layout.iconResource) {
        wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(layout.iconResource));
        wc.hIconSm = wc.hIcon;
    }
    return RegisterClassExA(&wc) != 0;
}

} // namespace

struct Form::ControlRecord {
    std::string name;
    std::string parent;
    HWND hwnd = nullptr;
    const ControlKind* kind = nullptr;
    int tabOrder = kNoTabStop;
    bool enabled = true;
    WNDPROC original = nullptr;
    Form* form = nullptr;
    std::unique_ptr<ControlBehaviour> behaviour;
    int id = 0;
};

Form::Form() = default;

Form::~Form() {
    // Destroying the object is no request to end the program (a test's forms come and go).
    if (Application::Get().MainForm() == this)
        Application::Get().SetMainForm(nullptr);
    // Destroyed while the form is whole: its handlers see the window's last messages.
    if (Handle())
        DestroyWindow(Handle());
}

bool Form::Create(const FormSpec& layout, std::span<const ControlSpec> controls, HWND owner) {
    // The menu is the window's once it exists; until then it is ours to destroy.
    win::UniqueMenu menu(layout.menu);
    HINSTANCE instance = Application::Get().Instance();
    if (!RegisterFormClass(instance, layout, &WindowProcedure::AnsiProcedure))
        return false;
    units_ = layout.units;
    keyPreview_ = layout.keyPreview;
    const std::string face(layout.font.face);
    font_.reset(CreateFontA(-layout.font.heightPixels, 0, 0, 0, layout.font.weight, FALSE, FALSE,
                            FALSE, layout.font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str()));

    // The window is created where and as large as it is to be shown: every later move or
    // resize of a top-level window costs a round of frame messages.
    const SIZE client{units_.ToPixels(layout.clientWidth), units_.ToPixels(layout.clientHeight)};
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectEx(&frame, layout.style, menu.get() != nullptr, layout.exStyle);
    POINT at{CW_USEDEFAULT, CW_USEDEFAULT};
    if (layout.centered)
        at = CentredOrigin(frame.right - frame.left, frame.bottom - frame.top);
    const std::string className(layout.className);
    const std::string caption(layout.caption);
    CreateWindowExA(layout.exStyle, className.c_str(), caption.c_str(), layout.style, at.x, at.y,
                    frame.right - frame.left, frame.bottom - frame.top, owner, menu.get(), instance,
                    this);
    if (!Handle())
        return false;
    static_cast<void>(menu.release()); // the window owns it now
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    FitClientArea(client, layout.centered);

    int id = kFirstControlId;
    for (const ControlSpec& row : controls) {
        auto record = std::make_unique<ControlRecord>();
        record->name = row.name;
        record->parent = row.parent;
        record->kind = row.kind;
        record->tabOrder = row.tabOrder;
        record->enabled = row.enabled;
        record->form = this;
        record->id = id++;
        controls_.push_back(std::move(record));
    }
    // A row naming no row of the table as its parent lies on the form.
    for (auto& r : controls_)
        if (!r->parent.empty() && !Find(r->parent))
            r->parent.clear();
    if (!CreateControls(controls, ""))
        return false;
    // Rows whose parents form a loop are never reached from the form.
    return std::all_of(controls_.begin(), controls_.end(), [](auto& r) { return r->hwnd; });
}

bool Form::CreateControls(std::span<const ControlSpec> rows, std::string_view parent) {
    // A new child goes to the bottom of its siblings' Z order, so creating each parent's
    // controls in tab order gives the order the system walks; containers come before their
    // controls.
    std::vector<std::size_t> children;
    for (std::size_t i = 0; i < controls_.size(); ++i)
        if (controls_[i]->parent == parent && !controls_[i]->hwnd)
            children.push_back(i);
    std::stable_sort(children.begin(), children.end(), [&](std::size_t a, std::size_t b) {
        return controls_[a]->tabOrder < controls_[b]->tabOrder;
    });
    HWND parentWindow = Handle();
    if (!parent.empty())
        if (ControlRecord* container = Find(parent))
            parentWindow = container->hwnd;
    HINSTANCE instance = Application::Get().Instance();
    for (std::size_t i : children) {
        ControlRecord* record = controls_[i].get();
        const ControlSpec& row = rows[i];
        const std::string text(row.caption);
        const DWORD disabled = EffectivelyEnabled(*record) ? 0 : WS_DISABLED;
        record->hwnd = CreateWindowExA(
            row.kind->exStyle, row.kind->windowClass, text.c_str(),
            WS_CHILD | WS_VISIBLE | disabled | row.kind->style, units_.ToPixels(row.left),
            units_.ToPixels(row.top), units_.ToPixels(row.width), units_.ToPixels(row.height),
            parentWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(record->id)), instance,
            nullptr);
        if (!record->hwnd)
            return false;
        SendMessageA(record->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
        // The record is found from the control's user data: standard controls leave it to
        // the program, and reading it costs no call to the system.
        SetWindowLongPtrA(record->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
        record->original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(record->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
        if (row.kind->makeBehaviour) {
            record->behaviour = row.kind->makeBehaviour();
            record->behaviour->Attached(record->hwnd, record->original);
        }
    }
    for (std::size_t i : children)
        if (!CreateControls(rows, controls_[i]->name))
            return false;
    return true;
}

// --- Controls -----------------------------------------------------------------------------

Form::ControlRecord* Form::Find(std::string_view name) const {
    for (auto& r : controls_)
        if (r->name == name)
            return r.get();
    return nullptr;
}

Form::ControlRecord* Form::Find(HWND hwnd) const {
    for (auto& r : controls_)
        if (r->hwnd == hwnd)
            return r.get();
    return nullptr;
}

HWND Form::Control(std::string_view name) const {
    ControlRecord* r = Find(name);
    return r ? r->hwnd : nullptr;
}

std::string_view Form::NameOf(HWND control) const {
    ControlRecord* r = Find(control);
    return r ? std::string_view(r->name) : std::string_view();
}

std::string Form::Text(std::string_view name) const {
    HWND h = Control(name);
    if (!h)
        return {};
    const LRESULT length = SendMessageA(h, WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendMessageA(h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void Form::SetText(std::string_view name, const std::string& text) {
    if (HWND h = Control(name))
        SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool Form::Checked(std::string_view name) const {
    HWND h = Control(name);
    return h && SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Form::SetChecked(std::string_view name, bool checked) {
    if (HWND h = Control(name))
        SendMessageA(h, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool Form::EffectivelyEnabled(const ControlRecord& record) const {
    for (const ControlRecord* r = &record; r; r = r->parent.empty() ? nullptr : Find(r->parent))
        if (!r->enabled)
            return false;
    return true;
}

void Form::ApplyEnabled() {
    HWND focus = GetFocus();
    for (auto& r : controls_)
        EnableWindow(r->hwnd, EffectivelyEnabled(*r));
    // A disabled control keeps the focus but takes no keys: hand the focus on.
    if (focus && IsChild(Handle(), focus) && !IsWindowEnabled(focus))
        FocusNext();
}

void Form::SetEnabled(std::string_view name, bool enabled) {
    if (ControlRecord* r = Find(name)) {
        r->enabled = enabled;
        ApplyEnabled();
    }
}

bool Form::Enabled(std::string_view name) const {
    ControlRecord* r = Find(name);
    return r && r->enabled;
}

void Form::Focus(std::string_view name) {
    if (HWND h = Control(name))
        SetFocus(h);
}

// --- Events -------------------------------------------------------------------------------

void Form::OnCommand(std::string_view name, WORD notifyCode, std::function<void()> handler) {
    handlers_[{std::string(name), notifyCode}] = std::move(handler);
}

void Form::PerformClick(std::string_view name) {
    auto it = handlers_.find({std::string(name), static_cast<WORD>(BN_CLICKED)});
    if (it != handlers_.end())
        Application::Get().Guard(it->second);
}

void Form::Dispatch(HWND control, WORD code) {
    ControlRecord* r = Find(control);
    if (!r)
        return;
    auto it = handlers_.find({r->name, code});
    if (it != handlers_.end())
        Application::Get().Guard(it->second);
}

// --- Focus --------------------------------------------------------------------------------

void Form::AppendSequence(std::string_view parent, std::vector<HWND>& out) const {
    std::vector<const ControlRecord*> children;
    for (auto& r : controls_)
        if (r->parent == parent && r->tabOrder != kNoTabStop)
            children.push_back(r.get());
    std::stable_sort(children.begin(), children.end(),
                     [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
    for (const ControlRecord* r : children) {
        if (!IsWindowVisible(r->hwnd) || !EffectivelyEnabled(*r))
            continue;
        if (r->kind->container)
            AppendSequence(r->name, out);
        else if (GetWindowLongA(r->hwnd, GWL_STYLE) & WS_TABSTOP)
            out.push_back(r->hwnd);
    }
}

std::vector<HWND> Form::FocusSequence() const {
    std::vector<HWND> sequence;
    AppendSequence("", sequence);
    return sequence;
}

void Form::FocusNext(bool forward) {
    const std::vector<HWND> sequence = FocusSequence();
    if (sequence.empty())
        return;
    const auto at = std::find(sequence.begin(), sequence.end(), GetFocus());
    std::size_t next = 0;
    if (at != sequence.end()) {
        const std::size_t i = static_cast<std::size_t>(at - sequence.begin());
        next = forward ? (i + 1) % sequence.size() : (i + sequence.size() - 1) % sequence.size();
    } else if (!forward) {
        next = sequence.size() - 1;
    }
    SetFocus(sequence[next]);
}

void Form::FocusFirst() {
    const std::vector<HWND> sequence = FocusSequence();
    if (!sequence.empty())
        SetFocus(sequence.front());
}

POINT Form::CentredOrigin(int width, int height) {
    return {(GetSystemMetrics(SM_CXSCREEN) - width) / 2,
            (GetSystemMetrics(SM_CYSCREEN) - height) / 2};
}

void Form::FitClientArea(SIZE client, bool centred) {
    // A menu bar that wraps onto a second line takes more than the frame allowed for it.
    RECT now, window;
    GetClientRect(Handle(), &now);
    if (now.right == client.cx && now.bottom == client.cy)
        return;
    GetWindowRect(Handle(), &window);
    const int width = (window.right - window.left) + (client.cx - now.right);
    const int height = (window.bottom - window.top) + (client.cy - now.bottom);
    const POINT at = centred ? CentredOrigin(width, height) : POINT{window.left, window.top};
    SetWindowPos(Handle(), nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::CenterOnScreen() {
    RECT r;
    GetWindowRect(Handle(), &r);
    const POINT at = CentredOrigin(r.right - r.left, r.bottom - r.top);
    if (at.x != r.left || at.y != r.top)
        SetWindowPos(Handle(), nullptr, at.x, at.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- Window procedures --------------------------------------------------------------------

bool Form::CanRefocus(HWND control) const {
    return control && IsWindow(control) && IsChild(Handle(), control) && IsWindowEnabled(control) &&
           IsWindowVisible(control);
}

void Form::RaiseShown() {
    shownRaised_ = true;
    Application::Get().Guard([this] { Shown(); });
}

LRESULT Form::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        if (lp) {
            Dispatch(reinterpret_cast<HWND>(lp), HIWORD(wp));
            return 0;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(Handle(), focus))
                lastFocus_ = focus;
        } else if (!HIWORD(wp)) {
            // The system would give the focus to the form itself: give it back to the control
            // that had it, or to the first of the sequence.
            HWND focus = GetFocus();
            if (CanRefocus(lastFocus_))
                SetFocus(lastFocus_);
            else if (!focus || !IsChild(Handle(), focus))
                FocusFirst();
            return 0;
        }
        break;
    case WM_SETFOCUS:
        // The form itself got the focus (a restore from minimised activates it that way).
        if (CanRefocus(lastFocus_))
            SetFocus(lastFocus_);
        else
            FocusFirst();
        return 0;
    case WM_SHOWWINDOW:
        if (lp == SW_PARENTCLOSING || lp == SW_PARENTOPENING) {
            // Hidden and shown again with its owner (the program minimised to its taskbar entry
            // and restored): still the same showing, shown again as it was (a maximised form
            // too, which the default SW_SHOWNOACTIVATE would restore to normal). The focus is
            // taken down now: by the time the form hears it is inactive, hiding it may have
            // taken the focus away.
            followingOwner_ = true;
            if (!wp && IsWindowVisible(Handle())) {
                HWND focus = GetFocus();
                if (focus && IsChild(Handle(), focus))
                    lastFocus_ = focus;
                hiddenWithOwner_ = true;
                ShowWindow(Handle(), SW_HIDE);
            } else if (wp && hiddenWithOwner_) {
                hiddenWithOwner_ = false;
                ShowWindow(Handle(), SW_SHOWNA);
            }
            followingOwner_ = false;
            return 0;
        }
        if (followingOwner_)
            break;
        if (!wp)
            shownRaised_ = false;
        else if (!IsIconic(Handle()) && !shownRaised_)
            RaiseShown();
        break;
    case WM_WINDOWPOSCHANGED:
        // A form started minimised is first shown when it is restored.
        if (!shownRaised_ && IsWindowVisible(Handle()) && !IsIconic(Handle()))
            RaiseShown();
        break;
    case WM_SYSCOMMAND:
        // A form owned by the application window minimises the program to its taskbar entry,
        // which hides the form with it.
        if ((wp & 0xFFF0) == SC_MINIMIZE) {
            HWND owner = GetWindow(Handle(), GW_OWNER);
            if (ApplicationWindow::Is(owner))
                return SendMessageA(owner, WM_SYSCOMMAND, SC_MINIMIZE, lp);
        }
        break;
    case WM_DESTROY:
        if (Application::Get().MainForm() == this)
            PostQuitMessage(0);
        break;
    default:
        break;
    }
    return DefaultProcedure(msg, wp, lp);
}

void Form::Escaped(const char* what) noexcept {
    Application::Get().ShowEscaped(what);
}

LRESULT CALLBACK Form::ControlProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* record = reinterpret_cast<ControlRecord*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!record)
        return DefWindowProcA(hwnd, msg, wp, lp);
    return record->form->ControlMessage(*record, msg, wp, lp);
}

LRESULT Form::ControlMessage(ControlRecord& record, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_SETFOCUS:
        // Kept here and not only on deactivation: a form that is minimised loses the focus
        // before it is deactivated, and would otherwise get back an older control on restore.
        lastFocus_ = record.hwnd;
        break;
    case WM_KEYDOWN:
        // Tab and Shift+Tab walk the focus sequence, as in a dialog.
        if (wp == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            FocusNext(GetKeyState(VK_SHIFT) >= 0);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wp == '\t')
            return 0;
        // Enter on a push button presses it and never becomes a character.
        if (wp == '\r' && record.kind->pushButton) {
            PerformClick(record.name);
            return 0;
        }
        if (keyPreview_) {
            char key = static_cast<char>(wp);
            Application::Get().Guard([&] { KeyPress(key); });
            if (key == 0)
                return 0;
            wp = static_cast<unsigned char>(key);
        }
        break;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
        if (record.kind->container)
            return SendMessageA(Handle(), msg, wp, lp);
        break;
    case WM_NCDESTROY: {
        const WNDPROC original = record.original;
        SetWindowLongPtrA(record.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        SetWindowLongPtrA(record.hwnd, GWLP_USERDATA, 0);
        return CallWindowProcA(original, record.hwnd, msg, wp, lp);
    }
    default:
        break;
    }
    LRESULT result = 0;
    if (record.behaviour && record.behaviour->Message(msg, wp, lp, result))
        return result;
    return CallWindowProcA(record.original, record.hwnd, msg, wp, lp);
}

} // namespace tollex::forms
