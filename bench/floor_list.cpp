// The floors for the batch window's start with many files, built from this one source.
//
// floor_list.exe: a Unicode window with common controls 6 (the batch corrector's manifest), its
// default size and message font, and a 10,000-row virtual report list view with the batch
// window's columns, whose cells are texts made on request. It reads no files and has no other
// control.
//
// floor_batch.exe (FLOOR_BATCH): the same window with the batch window's 40 controls, of its
// classes and styles and where its layout puts them: 8 push buttons, 5 check boxes, 5 radio
// buttons, 2 group boxes, 8 labels, 4 edit boxes and their 4 up-downs, a date-time picker, a
// drop-down list, a progress bar and the list view (the progress bar, a label and a button
// hidden). Before it fills its list it lists the folder named on its command line on its own
// thread, as a plain program would: FindFirstFileW and FindNextFileW, the *.wav, *.mp3, *.wma
// and *.amr files, std::sort by name. Its cells are each file's name, folder and three times;
// it reads no length and plans nothing, so the preview and status columns stay empty.
#include "retimer/batch_window/model/control_ids.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "win32/unique_handle.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwchar>

#ifdef FLOOR_BATCH
#include "bench/command_argument.h"
#include "retimer/batch_window/model/layout.h"

#include <iterator>
#include <string>
#include <vector>
#endif

namespace {

using namespace tollex::retimer::batch_window;
namespace texts = tollex::retimer::texts;
namespace batch_texts = tollex::retimer::batch_texts;

constexpr int kRows = 10000;
// The list's columns (batch_texts::kColumns), as far as a floor fills them.
enum Column { kName, kFolder, kLength, kCreation, kLastWrite, kLastAccess };
unsigned dpi = 96;

int S(int pixels) {
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

#ifdef FLOOR_BATCH

struct Recording {
    std::wstring name;
    FILETIME creation, lastWrite, lastAccess;
};
std::wstring folder;
std::vector<Recording> recordings;
SIZE laidOut{}; // the client size the controls were placed for

bool IsRecording(const wchar_t* name) {
    const wchar_t* dot = std::wcsrchr(name, L'.');
    if (!dot)
        return false;
    for (const wchar_t* extension : {L".wav", L".mp3", L".wma", L".amr"})
        if (_wcsicmp(dot, extension) == 0)
            return true;
    return false;
}

std::vector<Recording> ListRecordings(const std::wstring& path) {
    std::vector<Recording> found;
    WIN32_FIND_DATAW data;
    tollex::win::UniqueFind find(FindFirstFileW((path + L"\\*").c_str(), &data));
    if (!find)
        return found;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsRecording(data.cFileName))
            found.push_back(
                {data.cFileName, data.ftCreationTime, data.ftLastWriteTime, data.ftLastAccessTime});
    } while (FindNextFileW(find.get(), &data));
    std::sort(found.begin(), found.end(),
              [](const Recording& a, const Recording& b) { return a.name < b.name; });
    return found;
}

void Stamp(const FILETIME& utc, wchar_t* text, int size) {
    FILETIME local;
    SYSTEMTIME t;
    if (FileTimeToLocalFileTime(&utc, &local) && FileTimeToSystemTime(&local, &t))
        std::swprintf(text, size, L"%04d年%02d月%02d日 %02d时%02d分%02d秒", t.wYear, t.wMonth,
                      t.wDay, t.wHour, t.wMinute, t.wSecond);
    else if (size > 0)
        *text = L'\0';
}

struct Control {
    const wchar_t* cls;
    const wchar_t* text;
    DWORD style;
    int id;
    DWORD exStyle = 0;
    bool shown = true;
};
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kNumber = WS_TABSTOP | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL;
constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD kUnit = SS_LEFT | SS_CENTERIMAGE;
constexpr DWORD kLine = SS_LEFT | SS_CENTERIMAGE | SS_ENDELLIPSIS;
// The batch window's controls in the order it makes them (its tab order).
const Control kControls[] = {
    {WC_BUTTONW, batch_texts::kAddFiles, kButton, kAddFilesButton},
    {WC_BUTTONW, batch_texts::kAddFolder, kButton, kAddFolderButton},
    {WC_BUTTONW, batch_texts::kSubfolders, kCheck, kSubfoldersCheck},
    {WC_BUTTONW, batch_texts::kRemove, kButton, kRemoveButton},
    {WC_BUTTONW, batch_texts::kClear, kButton, kClearButton},
    {WC_BUTTONW, batch_texts::kImportFromRecorder, kButton, kImportButton},
    {WC_BUTTONW, batch_texts::kSendToAdd, kButton, kSendToButton},
    {WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, kFileList,
     WS_EX_CLIENTEDGE},
    {WC_BUTTONW, batch_texts::kHowGroup, BS_GROUPBOX, kHowGroup},
    {WC_BUTTONW, texts::kByShift, WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON, kShiftRadio},
    {WC_BUTTONW, texts::kLater, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, kLaterRadio},
    {WC_BUTTONW, texts::kEarlier, BS_AUTORADIOBUTTON, kEarlierRadio},
    {WC_EDITW, L"0", kNumber | WS_GROUP, kDaysEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kDaysSpin},
    {WC_STATICW, texts::kDays, kUnit, kDaysLabel},
    {WC_EDITW, L"0", kNumber, kHoursEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kHoursSpin},
    {WC_STATICW, texts::kHours, kUnit, kHoursLabel},
    {WC_EDITW, L"0", kNumber, kMinutesEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kMinutesSpin},
    {WC_STATICW, texts::kMinutes, kUnit, kMinutesLabel},
    {WC_EDITW, L"0", kNumber, kSecondsEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kSecondsSpin},
    {WC_STATICW, texts::kSeconds, kUnit, kSecondsLabel},
    {WC_BUTTONW, texts::kByReference, WS_TABSTOP | BS_RADIOBUTTON, kReferenceRadio},
    {WC_STATICW, texts::kReferenceHint, kLine, kReferenceHint},
    {WC_BUTTONW, texts::kByRecorder, WS_TABSTOP | BS_RADIOBUTTON, kRecorderRadio},
    {DATETIMEPICK_CLASSW, L"", WS_TABSTOP | WS_GROUP | DTS_UPDOWN, kRecorderPicker},
    {WC_STATICW, batch_texts::kRecorderHint, kLine, kRecorderHint},
    {WC_BUTTONW, batch_texts::kWhichGroup, BS_GROUPBOX, kWhichGroup},
    {WC_BUTTONW, batch_texts::kCreation, kCheck | WS_GROUP, kCreationCheck},
    {WC_BUTTONW, batch_texts::kLastWrite, kCheck, kLastWriteCheck},
    {WC_BUTTONW, batch_texts::kLastAccess, kCheck, kLastAccessCheck},
    {WC_BUTTONW, texts::kStartFromLength, kCheck | BS_MULTILINE, kStartFromLengthCheck},
    {WC_STATICW, L"", kLine, kSummaryLabel},
    {WC_COMBOBOXW, L"", WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL, kRunsCombo},
    {WC_BUTTONW, batch_texts::kUndo, kButton, kUndoButton},
    {WC_BUTTONW, batch_texts::kApply, kButton, kApplyButton},
    {PROGRESS_CLASSW, L"", 0, kProgressBar, 0, false},
    {WC_STATICW, L"", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS, kCurrentFileLabel, 0, false},
    {WC_BUTTONW, texts::kCancel, kButton, kCancelButton, 0, false},
    {WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, kClockLine, 0, false},
};
static_assert(std::size(kControls) == kControlEnd - kAddFilesButton, "one entry per control");

void MakeControls(HWND hwnd, HINSTANCE instance) {
    RECT client;
    GetClientRect(hwnd, &client);
    const ControlRects rects = LayOut(client.right, client.bottom, dpi);
    laidOut = {client.right, client.bottom};
    for (const Control& c : kControls) {
        const ControlRect& r = RectOf(rects, c.id);
        CreateWindowExW(c.exStyle, c.cls, c.text, c.style | WS_CHILD | (c.shown ? WS_VISIBLE : 0),
                        r.left, r.top, r.Width(), r.Height(), hwnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
    }
}

// What the batch window's controls show before any input: the shift, later, by 0; the
// creation and last write; the picker's picture.
void SetUpControls(HWND hwnd) {
    for (int id : {kShiftRadio, kLaterRadio, kCreationCheck, kLastWriteCheck})
        SendDlgItemMessageW(hwnd, id, BM_SETCHECK, BST_CHECKED, 0);
    const struct {
        int edit, spin, max;
    } fields[] = {{kDaysEdit, kDaysSpin, 999999},
                  {kHoursEdit, kHoursSpin, 23},
                  {kMinutesEdit, kMinutesSpin, 59},
                  {kSecondsEdit, kSecondsSpin, 59}};
    for (const auto& f : fields) {
        SendDlgItemMessageW(hwnd, f.spin, UDM_SETBUDDY,
                            reinterpret_cast<WPARAM>(GetDlgItem(hwnd, f.edit)), 0);
        SendDlgItemMessageW(hwnd, f.spin, UDM_SETRANGE32, 0, f.max);
    }
    SendDlgItemMessageW(hwnd, kRecorderPicker, DTM_SETFORMATW, 0,
                        reinterpret_cast<LPARAM>(texts::kPickerFormat.get()));
    SetFocus(GetDlgItem(hwnd, kAddFilesButton));
}

// The batch window's column widths: a time column as wide as a stamp in the font.
int ColumnWidth(int column, HFONT font) {
    static constexpr int kWidths[] = {110, 120, 64, 0, 0, 0, 0, 0, 0, 240};
    if (kWidths[column])
        return S(kWidths[column]);
    static constexpr wchar_t kSample[] = L"2009年06月19日 08时05分04秒";
    static int stamp = 0;
    if (!stamp) {
        const tollex::win::WindowDc dc(nullptr);
        const HGDIOBJ old = SelectObject(dc.get(), font);
        SIZE size{};
        GetTextExtentPoint32W(dc.get(), kSample, static_cast<int>(std::size(kSample)) - 1, &size);
        SelectObject(dc.get(), old);
        stamp = size.cx + S(16);
    }
    return stamp;
}

void Cell(NMLVDISPINFOW& info) {
    if (info.item.iItem < 0 || static_cast<std::size_t>(info.item.iItem) >= recordings.size())
        return;
    const Recording& r = recordings[static_cast<std::size_t>(info.item.iItem)];
    wchar_t* text = info.item.pszText;
    const int size = info.item.cchTextMax;
    switch (info.item.iSubItem) {
    case kName:
        lstrcpynW(text, r.name.c_str(), size);
        break;
    case kFolder:
        lstrcpynW(text, folder.c_str(), size);
        break;
    case kLength:
        lstrcpynW(text, batch_texts::kLengthReading, size);
        break;
    case kCreation:
        Stamp(r.creation, text, size);
        break;
    case kLastWrite:
        Stamp(r.lastWrite, text, size);
        break;
    case kLastAccess:
        Stamp(r.lastAccess, text, size);
        break;
    default:
        if (size > 0)
            *text = L'\0';
    }
}

void OnSize(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (client.right == laidOut.cx && client.bottom == laidOut.cy)
        return;
    laidOut = {client.right, client.bottom};
    const ControlRects rects = LayOut(client.right, client.bottom, dpi);
    for (const Control& c : kControls) {
        const ControlRect& r = RectOf(rects, c.id);
        MoveWindow(GetDlgItem(hwnd, c.id), r.left, r.top, r.Width(), r.Height(), TRUE);
    }
}

#else

void MakeControls(HWND hwnd, HINSTANCE instance) {
    CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, 0, 0,
        0, 0, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFileList)), instance, nullptr);
}

void SetUpControls(HWND) {}

int ColumnWidth(int column, HFONT) {
    return column < 2 ? 140 : 160;
}

void Cell(NMLVDISPINFOW& info) {
    const int row = info.item.iItem + 1;
    if (info.item.iSubItem == 0)
        std::swprintf(info.item.pszText, info.item.cchTextMax, L"REC%05d.WAV", row);
    else if (info.item.iSubItem == 1)
        std::swprintf(info.item.pszText, info.item.cchTextMax, L"Z:\\recordings");
    else if (info.item.iSubItem == 2)
        std::swprintf(info.item.pszText, info.item.cchTextMax, L"0:00:00");
    else
        std::swprintf(info.item.pszText, info.item.cchTextMax, L"2000年01月01日 09时%02d分%02d秒",
                      row / 60 % 60, row % 60);
}

void OnSize(HWND hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    MoveWindow(GetDlgItem(hwnd, kFileList), 8, 8, r.right - 16, r.bottom - 16, TRUE);
}

#endif

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NOTIFY: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lp);
        if (info->hdr.code == LVN_GETDISPINFOW && (info->item.mask & LVIF_TEXT))
            Cell(*info);
        return 0;
    }
    case WM_SIZE:
        OnSize(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof controls),
                                  ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS |
                                      ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
#ifdef FLOOR_BATCH
    folder = CommandArgument();
    recordings = ListRecordings(folder);
    const int rows = static_cast<int>(recordings.size());
#else
    const int rows = kRows;
#endif
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"FloorList";
    RegisterClassExW(&wc);
    const int screenDpi = GetDeviceCaps(tollex::win::WindowDc(nullptr).get(), LOGPIXELSX);
    dpi = screenDpi > 0 ? static_cast<unsigned>(screenDpi) : 96;
    // Made where it is shown, in the batch window's default size centred on the work area.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::min<int>(S(1180), work.right - work.left);
    const int height = std::min<int>(S(700), work.bottom - work.top);
    HWND hwnd =
        CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, L"FloorList", batch_texts::kTitle,
                        WS_OVERLAPPEDWINDOW, work.left + (work.right - work.left - width) / 2,
                        work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                        nullptr, instance, nullptr);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const tollex::win::UniqueGdiObject font(CreateFontIndirectW(&metrics.lfMessageFont));
    MakeControls(hwnd, instance);
    HWND list = GetDlgItem(hwnd, kFileList);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER |
                                                LVS_EX_HEADERDRAGDROP | LVS_EX_LABELTIP);
    int c = 0;
    for (const wchar_t* caption : batch_texts::kColumns) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = c == kLength ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = ColumnWidth(c, static_cast<HFONT>(font.get()));
        column.pszText = const_cast<wchar_t*>(caption);
        column.iSubItem = c;
        ListView_InsertColumn(list, c++, &column);
    }
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SetUpControls(hwnd);
    ListView_SetItemCountEx(list, rows, LVSICF_NOSCROLL);
    // Drawn from the message loop, as the other floors and the batch window are.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(hwnd, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
