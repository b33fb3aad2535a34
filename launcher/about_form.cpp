#include "launcher/about_form.h"

#include "launcher/about_icon.h"
#include "forms/command_button.h"
#include "launcher/launcher.h"
#include "launcher_settings.h"
#include "launcher/logic/launcher_texts.h"

#include <array>

namespace tollex::launcher {
namespace {

using forms::ControlSpec;
using forms::kLabel;
using forms::kLinkLabel;
using forms::kNoTabStop;

constexpr int kClientWidthTwips = 5700;
constexpr int kClientHeightTwips = 3000;

// Line1, a control array: a grey line over a wider white one, an etched separator.
const std::array<forms::LineSpec, 2> kLines{{
    {"Line1", 1, 120, 2160, 5684, 2160, RGB(128, 128, 128), 1},
    {"Line1", 0, 120, 2160, 5669, 2160, RGB(255, 255, 255), 2},
}};

} // namespace

AboutForm::AboutForm(Launcher& launcher)
    : launcher_(launcher), description_(AboutDescription(settings::kSupportPhone)) {}

AboutForm::~AboutForm() {
    // The window goes before the icon it shows.
    if (Handle())
        DestroyWindow(Handle());
}

bool AboutForm::Create(HWND owner) {
    // In twips, in the order of the box's definition. The picture takes no focus: the OK
    // button is the only control that does.
    const std::array<ControlSpec, 7> controls{{
        {"picIcon", &forms::kPictureBox, "", 240, 240, 540, 540, "", kNoTabStop},
        {"cmdOK", &forms::kDefaultButton, "", 4245, 2520, 1260, 345, kAboutOk, 0},
        {"l_url_tollex", &kLinkLabel, "", 3000, 1800, 2175, 255, settings::kProductUrl, kNoTabStop},
        {"l_url_velbrin", &kLinkLabel, "", 1080, 1800, 1575, 255, settings::kCompanyUrl,
         kNoTabStop},
        {"lblDescription", &kLabel, "", 1080, 840, 4365, 930, description_, kNoTabStop},
        {"lblTitle", &kLabel, "", 1050, 360, 3885, 360, kAboutTitle, kNoTabStop},
        {"lblDisclaimer", &kLabel, "", 255, 2520, 3870, 345, settings::kMakerNotice, kNoTabStop},
    }};
    forms::FormSpec layout;
    layout.className = "frmAbout";
    layout.caption = "";
    layout.clientWidth = kClientWidthTwips;
    layout.clientHeight = kClientHeightTwips;
    layout.units = forms::kTwips;
    // Fixed dialog border, a close button only.
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    layout.exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    layout.keyPreview = true;
    layout.centered = true;
    if (!Form::Create(layout, controls, owner))
        return false;

    // Only Move and Close are left on the system menu of a fixed box.
    if (HMENU system = GetSystemMenu(Handle(), FALSE)) {
        for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
            DeleteMenu(system, command, MF_BYCOMMAND);
    }

    icon_ = LoadAboutIcon();
    if (icon_)
        forms::SetPicture(Control("picIcon"), icon_.get());
    colours_.SetSystemColour(Control("l_url_tollex"), COLOR_HIGHLIGHT);
    colours_.SetSystemColour(Control("l_url_velbrin"), COLOR_HIGHLIGHT);
    for (const char* name : {"lblDescription", "lblTitle", "lblDisclaimer"})
        colours_.SetColour(Control(name), RGB(0, 0, 0));

    OnClick("cmdOK", [this] { cmdOKClick(); });
    forms::OnElementClick(*this, "l_url_velbrin", 0, [this](int i) { l_url_velbrinClick(i); });
    forms::OnElementClick(*this, "l_url_tollex", 1, [this](int i) { l_url_tollexClick(i); });
    Form_Load();
    return true;
}

void AboutForm::Form_Load() {
    SetWindowTextA(Handle(), std::string(kAboutCaption).c_str());
}

void AboutForm::PaintLines(HDC dc) const {
    forms::DrawLines(dc, FormUnits(), kLines);
}

LRESULT AboutForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        PaintLines(dc);
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        PaintLines(reinterpret_cast<HDC>(wp));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (auto brush = colours_.CtlColor(wp, lp))
            return *brush;
        break;
    case WM_CHAR:
        // The box itself has the focus (no control does): Enter and Esc still close it.
        if (wp == '\r' || wp == 27) {
            cmdOKClick();
            return 0;
        }
        break;
    case WM_DESTROY:
        launcher_.FormDestroyed(*this);
        break;
    default:
        break;
    }
    return Form::WndProc(msg, wp, lp);
}

void AboutForm::KeyPress(char& key) {
    // cmdOK is the cancel button too: Esc anywhere in the box presses it.
    if (key == 27) {
        key = 0;
        cmdOKClick();
    }
}

void AboutForm::cmdOKClick() {
    DestroyWindow(Handle());
}

void AboutForm::l_url_velbrinClick(int /*index*/) {
    launcher_.OpenAddress(Handle(), settings::kCompanyUrl);
}

void AboutForm::l_url_tollexClick(int /*index*/) {
    launcher_.OpenAddress(Handle(), settings::kProductUrl);
}

} // namespace tollex::launcher
