// The import window: its class, its controls and their layout, its messages (the source list in
// import_window_drives.cpp, the preview in _plan, the commands in _commands, the run in _run).
#include "retimer/import_window/import_window.h"

#include "retimer/import_window/import_window_messages.h"

#include "retimer/ui/clock_line_view.h"
#include "retimer/ui/model/clock_texts.h"
#include "retimer/ui/com_ptr.h"
#include "win32/control_views.h"
#include "retimer/ui/model/display.h"
#include "retimer/logic/stamp.h"
#include "retimer/import_window/drives.h"
#include "retimer/import_window/import_folder_setting.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/import_window/model/import_view.h"
#include "retimer/engine/long_path.h"
#include "core/paths.h"
#include "retimer/engine/wide.h"
#include "retimer/ui/message_font.h"
#include "win32/module_path.h"
#include "win32/process_start.h"
#include "retimer/ui/picker_time.h"
#include "retimer/ui/reference_dialog.h"
#include "retimer/ui/reference_menu.h"
#include "retimer/ui/shell_dialog.h"
#include "win32/system_error_text.h"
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

constexpr wchar_t kClassName[] = L"TollexRetimerImport";

} // namespace

ImportWindow::ImportWindow(ImportWindowOptions options)
    : options_(std::move(options)), cancel_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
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
    if (!ui::RegisterWindowClass(instance, kClassName))
        return nullptr;
    dpi_ = ui::WindowDpi(nullptr);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{0, 0, S(kDefaultWidth), S(kDefaultHeight)};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
    const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    HWND hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, import_texts::kTitle, WS_OVERLAPPEDWINDOW,
                                  work.left + (work.right - work.left - width) / 2,
                                  work.top + (work.bottom - work.top - height) / 2, width, height, nullptr, nullptr,
                                  instance, this);
    if (!hwnd)
        return nullptr;
    // Never the start-up show state: this window must be seen whatever the starter asked.
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
    return hwnd;
}

LRESULT ImportWindow::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_GETMINMAXINFO: {
        RECT frame{0, 0, S(kMinimumWidth), S(kMinimumHeight)};
        ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize =
            ui::SmallestFrame(Handle(), frame.right - frame.left, frame.bottom - frame.top);
        return 0;
    }
    case WM_DPICHANGED: {
        dpi_ = HIWORD(wParam);
        ApplyFont();
        const RECT& r = *reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(Handle(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        Layout();
        return 0;
    }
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

// The batch window's panel without the times to correct: the copies get their creation and last
// write.
ui::PanelIds ImportWindow::PanelIds() {
    ui::PanelIds ids;
    ids.none = kNoCorrectionRadio;
    ids.shift = kShiftRadio;
    ids.reference = kReferenceRadio;
    ids.recorder = kRecorderRadio;
    ids.later = kLaterRadio;
    ids.earlier = kEarlierRadio;
    std::size_t i = 0;
    for (const ui::NumberField& f : ImportNumberFields())
        ids.fields[i++] = {f.edit, f.spin, f.highest};
    ids.picker = kRecorderPicker;
    ids.startFromLength = kStartFromLengthCheck;
    return ids;
}

bool ImportWindow::OnCreate() {
    dpi_ = ui::WindowDpi(Handle());
    RECT client{};
    ::GetClientRect(Handle(), &client);
    layout_ = LayOutImport(client.right, client.bottom, dpi_, clockLine_, clockDismiss_);
    quiet_ = true;
    // Each control made where the layout puts it, so that none is moved before the window is shown.
    if (!MakeImportControls(Handle(), layout_, controls_))
        return false;
    list_ = Control(kFileList);
    win::EditView(Control(kFolderEdit)).SetText(ImportFolder().c_str());
    for (int id : {kDayFoldersCheck, kKeepNameRadio})
        win::ButtonView(Control(id)).SetChecked(true);
    panel_.SetUp(retime::UtcToLocal(recorderClock_.utcNow, recorderClock_.offset));

    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    static constexpr int kWidths[kColumnCount] = {100, 66, 180, 180, 228, 118, 60}; // within the default width
    for (int c = 0; c < kColumnCount; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = c == kLength ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = S(kWidths[c]);
        std::wstring words =
            ui::HeaderWords(c == kStretch ? clock_texts::kStretchColumn.get() : import_texts::kColumns[c].get());
        column.pszText = words.data();
        column.iSubItem = c;
        ListView_InsertColumn(list_, c, &column);
    }
    ApplyFont();
    ::SendMessageW(Control(kDriveCombo), CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(import_texts::kLookingForDrives.get()));
    ::SendMessageW(Control(kDriveCombo), CB_SETCURSEL, 0, 0);
    FillDrives(true);
    quiet_ = false;
    Refresh();
    ::SetFocus(Control(kDriveCombo));
    return true;
}

void ImportWindow::ApplyFont() {
    win::UniqueGdiObject font = ui::MessageFont(dpi_);
    for (HWND child = ::GetWindow(Handle(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    font_ = std::move(font);
}

void ImportWindow::Layout() {
    RECT client{};
    ::GetClientRect(Handle(), &client);
    layout_ = LayOutImport(client.right, client.bottom, dpi_, clockLine_, clockDismiss_);
    HDWP dwp = ::BeginDeferWindowPos(kControlEnd - kFromLabel);
    for (int id = kFromLabel; id < kControlEnd && dwp; ++id) {
        const ControlRect& r = RectOf(layout_, id);
        if (HWND c = Control(id))
            dwp =
                ::DeferWindowPos(dwp, c, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (dwp)
        ::EndDeferWindowPos(dwp);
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
