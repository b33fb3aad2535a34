// The import window: its look, controls and layout, its messages (the source list in
// import_window_drives.cpp, the preview in _plan, the commands in _commands, the run in _run,
// the clock in import_clock.cpp).
#include "retimer/import_window/import_window.h"

#include "retimer/import_window/import_window_messages.h"

#include "retimer/ui/model/clock_texts.h"
#include "win32/control_views.h"
#include "retimer/logic/stamp.h"
#include "retimer/import_window/import_folder_setting.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/engine/system_zone.h"
#include "retimer/engine/test_seams.h"
#include "retimer/ui/window_class.h"
#include "retimer/ui/window_dlls.h"
#include "retimer/ui/window_support.h"

#include <commctrl.h>
#include <dbt.h>
#include <windowsx.h>

#include <algorithm>

namespace tollex::retimer::import_window {

namespace {

ui::TopWindowLook ImportLook() {
    ui::TopWindowLook look{L"TollexRetimerImport", import_texts::kTitle};
    look.width = kDefaultWidth;
    look.height = kDefaultHeight;
    look.smallestWidth = kMinimumWidth;
    look.smallestHeight = kMinimumHeight;
    return look;
}

// By column (Column), within the default width.
constexpr ui::ListColumn kListColumns[kColumnCount] = {
    {&import_texts::kColumns[kName], 100},        {&import_texts::kColumns[kLength], 66, true},
    {&import_texts::kColumns[kNewCreation], 180}, {&import_texts::kColumns[kNewLastWrite], 180},
    {&import_texts::kColumns[kDestination], 228}, {&import_texts::kColumns[kStatus], 118},
    {&clock_texts::kStretchColumn, 60},
};

} // namespace

ImportWindow::ImportWindow(ImportWindowOptions options)
    : TopWindow(ImportLook()), options_(std::move(options)), cancel_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    recorderClock_ = ClockNow();
    if (const auto ms = TestSeamNumber(L"TOLLEX_RETIMER_TEST_WRITE_DELAY"); ms && !options_.beforeEachFile)
        options_.beforeEachFile = [ms = static_cast<DWORD>(*ms)] { ::Sleep(ms); };
}

ImportWindow::~ImportWindow() {
    if (cancel_)
        ::SetEvent(cancel_.get());
    runWorker_.Join();
    if (Handle())
        ::DestroyWindow(Handle());
}

HWND ImportWindow::Create(HINSTANCE instance) {
    HWND hwnd = Make(instance);
    if (hwnd)
        Show();
    return hwnd;
}

LRESULT ImportWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_DEVICECHANGE:
        OnDeviceChange(wParam, lParam);
        return TRUE;
    case WM_CONTEXTMENU:
        if (reinterpret_cast<HWND>(wParam) == list_) {
            OnContextMenu({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        break;
    case kRunProgress:
        OnRunProgress();
        return 0;
    case kRunDone:
        OnRunDone();
        return 0;
    case kPlanListed:
        OnPlanListed();
        return 0;
    case kPlanDone:
        OnPlanDone();
        return 0;
    case kDrivesCounted:
        OnDrivesCounted();
        return 0;
    case WM_CLOSE:
        if (running_)
            ::SetEvent(cancel_.get()); // the worker stops after the piece it copies; the copy is removed
        runWorker_.Join();
        planWorker_.Join();
        countWorker_.Join();
        ::DestroyWindow(Handle());
        return 0;
    case WM_DESTROY:
        ::RemovePropW(Handle(), kPlanningProperty);
        ::RemovePropW(Handle(), kCountingProperty);
        if (options_.endsProgram)
            ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        list_ = nullptr;
        controls_ = {};
        break;
    }
    return DefaultProcedure(message, wParam, lParam);
}

bool ImportWindow::OnCreate() {
    LayOutClient();
    quiet_ = true;
    FillDrives(true); // counted while the controls are made
    // Each control made where the layout puts it, so that none is moved before the window is shown.
    if (!ui::MakeControls(Handle(), ImportControlTable(), layout_, controls_)) {
        countWorker_.Join();
        return false;
    }
    list_ = Control(kFileList);
    win::EditView(Control(kFolderEdit)).SetText(ImportFolder().c_str());
    for (int id : {kDayFoldersCheck, kKeepNameRadio})
        win::ButtonView(Control(id)).SetChecked(true);
    panel_.SetUp(retime::UtcToLocal(recorderClock_.utcNow, recorderClock_.offset));

    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    MakeColumns(list_, kListColumns);
    ApplyFont();
    ::SendMessageW(Control(kDriveCombo), CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(import_texts::kLookingForDrives.get()));
    ::SendMessageW(Control(kDriveCombo), CB_SETCURSEL, 0, 0);
    quiet_ = false;
    Refresh();
    ::SetFocus(Control(kDriveCombo));
    return true;
}

ui::TopWindow::Placement ImportWindow::Arrange(int width, int height) {
    layout_ = LayOutImport(width, height, Dpi(), clockLine_, clockDismiss_);
    return {controls_, layout_};
}

void ImportWindow::OnDeviceChange(WPARAM event, LPARAM data) {
    if (event != DBT_DEVICEARRIVAL && event != DBT_DEVICEREMOVECOMPLETE)
        return;
    const auto* header = reinterpret_cast<const DEV_BROADCAST_HDR*>(data);
    if (!header || header->dbch_devicetype != DBT_DEVTYP_VOLUME || running_)
        return;
    // Planned again once counted where the entry shown changes, or a drive arrived.
    FillDrives(event == DBT_DEVICEARRIVAL);
}

int RunImportWindow(ImportWindowOptions options) {
    ui::dll::InitCommonControls();
    ImportWindow window(std::move(options));
    HWND hwnd = window.Create(::GetModuleHandleW(nullptr));
    if (!hwnd)
        return 1;
    return ui::RunMessageLoop(hwnd);
}

} // namespace tollex::retimer::import_window
