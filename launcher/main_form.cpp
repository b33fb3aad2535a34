#include "launcher/main_form.h"

#include "batch_way_in/batch_way_in.h"
#include "forms/command_button.h"
#include "launcher/launcher.h"
#include "launcher_settings.h"
#include "launcher/logic/launcher_texts.h"

#include <array>

namespace tollex::launcher {
namespace {

using forms::ControlSpec;
using forms::kButton;
using forms::kGroupBox;
using forms::kLabel;
using forms::kLinkLabel;
using forms::kNoTabStop;

// In twips, in the order of the window's definition; positions inside a frame are relative
// to the frame.
const std::array<ControlSpec, 8> kControls{{
    {"Frame2", &kGroupBox, "", 5760, 120, 4935, 5175, kFrame2Caption, 1},
    {"b_mdftime", &kButton, "Frame2", 1560, 4440, 1455, 375, kMdftimeCaption, 3},
    {"Label2", &kLabel, "Frame2", 240, 360, 4335, 3375, kLabel2Text, kNoTabStop},
    {"Frame1", &kGroupBox, "", 240, 120, 4935, 5175, kFrame1Caption, 0},
    {"b_tickora", &kButton, "Frame1", 1800, 4440, 1455, 375, kTickoraCaption, 2},
    {"Label1", &kLabel, "Frame1", 120, 360, 4695, 3495, kLabel1Text, kNoTabStop},
    {"Label4", &kLinkLabel, "", 8520, 5640, 1695, 255, settings::kCompanyUrl, kNoTabStop},
    {"Label3", &kLabel, "", 4800, 5640, 3495, 255, settings::kMakerNotice, kNoTabStop},
}};

// No access keys, shortcuts or separators.
const std::array<forms::MenuItemSpec, 6> kMenu{{
    {"m_oper", kMenuOper, ""},
    {"m_tickora", kMenuTickora, "m_oper"},
    {"m_mdftime", kMenuMdftime, "m_oper"},
    {"m_exit", kMenuExit, "m_oper"},
    {"m_help", kMenuHelp, ""},
    {"m_about", kMenuAbout, "m_help"},
}};

constexpr int kClientWidthTwips = 10950;
constexpr int kClientHeightTwips = 6060;

} // namespace

MainForm::MainForm(Launcher& launcher) : launcher_(launcher) {}

MainForm::~MainForm() {
    if (Handle())
        DestroyWindow(Handle());
}

bool MainForm::Create() {
    forms::FormSpec layout;
    layout.className = "FTollex";
    layout.caption = kMainCaption;
    layout.clientWidth = kClientWidthTwips;
    layout.clientHeight = kClientHeightTwips;
    layout.units = forms::kTwips;
    // Sizable, with minimize but no maximize button; nothing moves when it is resized.
    layout.style = WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX;
    layout.centered = true;
    // The designed client area lies below the menu bar, whatever height the bar has.
    if (!menu_.Create(kMenu))
        return false;
    layout.menu = menu_.Handover();
    if (!Form::Create(layout, kControls))
        return false;

    colours_.SetSystemColour(Control("Label4"), COLOR_HIGHLIGHT);

    forms::OnElementClick(*this, "b_tickora", 0, [this](int i) { b_tickoraClick(i); });
    forms::OnElementClick(*this, "b_mdftime", 1, [this](int i) { b_mdftimeClick(i); });
    OnClick("Label4", [this] { Label4Click(); });
    menu_.OnClick("m_tickora", [this] { m_tickoraClick(); });
    menu_.OnClick("m_mdftime", [this] { m_mdftimeClick(); });
    menu_.OnClick("m_exit", [this] { m_exitClick(); });
    menu_.OnClick("m_about", [this] { m_aboutClick(); });
    batch_way_in::AddBatchCorrectorItems(Handle());
    return true;
}

LRESULT MainForm::WndProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_COMMAND:
        if (menu_.Dispatch(wp, lp))
            return 0;
        break;
    case WM_CTLCOLORSTATIC:
        if (auto brush = colours_.CtlColor(wp, lp))
            return *brush;
        break;
    case WM_SYSCOMMAND:
        if (batch_way_in::IsBatchCorrectorCommand(wp)) {
            batch_way_in::StartBatchCorrector(Handle(), {});
            return 0;
        }
        if (batch_way_in::IsImportCommand(wp)) {
            batch_way_in::StartImport(Handle());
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

void MainForm::b_tickoraClick(int /*index*/) {
    launcher_.StartClockSetter(Handle());
}

void MainForm::b_mdftimeClick(int /*index*/) {
    launcher_.StartEditor(Handle());
}

void MainForm::Label4Click() {
    launcher_.OpenAddress(Handle(), settings::kCompanyUrl);
}

void MainForm::m_tickoraClick() {
    launcher_.StartClockSetter(Handle());
}

void MainForm::m_mdftimeClick() {
    launcher_.StartEditor(Handle());
}

void MainForm::m_exitClick() {
    launcher_.ConfirmExit();
}

void MainForm::m_aboutClick() {
    launcher_.ShowAbout();
}

} // namespace tollex::launcher
