// The floor for the import window's start: a Unicode window with common controls 6 (the batch
// corrector's manifest), the import window's default size and message font, and its 41 controls
// of its classes and styles where its layout puts them (5 push buttons, 3 check boxes, 8 radio
// buttons, a group box, 11 labels, 4 edit boxes with 4 up-downs and the folder's edit box, a
// date-time picker, a drop-down list, a progress bar and the list view; the progress bar, two
// labels and two buttons hidden: a run's progress and the clock check's line). Before it makes its window it lists the recorder's folder named
// first on its command line on its own thread, as a plain program would: FindFirstFileW and
// FindNextFileW through its folders, the *.wav, *.mp3, *.wma and *.amr files, std::sort by path.
// Its list then holds them: name, the last write as both new times, the folder named second
// on its command line with the name, "将导入". It reads no recording and plans nothing.
// Usage: floor_import_window RECORDER FOLDER
#include "bench/command_argument.h"
#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/import_window/model/import_layout.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/ui/model/clock_texts.h"
#include "retimer/ui/model/texts.h"
#include "win32/unique_handle.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace tollex::retimer::import_window;
namespace texts = tollex::retimer::texts;
namespace import_texts = tollex::retimer::import_texts;
namespace clock_texts = tollex::retimer::clock_texts;

// Stays at 96 until WinMain reads the screen's value, which has to happen before the first call of
// S and before the layout.
unsigned dpi = 96;

// Scales a length given for 96 dpi, rounding to the nearest pixel: at 144 dpi, 100 becomes 150.
int S(int pixels) {
    return MulDiv(pixels, static_cast<int>(dpi), 96);
}

// The path is the sort key and the name is what the list shows: a file x.wav in subfolder A has
// the path A\x.wav and the name x.wav.
struct Recording {
    std::wstring path; // below the recorder's folder
    std::wstring name;
    FILETIME lastWrite;
};
std::wstring destination;
// Filled and sorted before the window exists. Cell uses a row number as an index here, so neither
// the order nor the count may change once the list has its item count.
std::vector<Recording> recordings;
SIZE laidOut{}; // the client size the controls were placed for

// Compares from the last dot on, ignoring case: "A.B.WAV" is accepted, while "wav" with no dot and
// "x.wav.bak" are not.
bool IsRecording(const wchar_t* name) {
    const wchar_t* dot = std::wcsrchr(name, L'.');
    if (!dot)
        return false;
    for (const wchar_t* extension : {L".wav", L".mp3", L".wma", L".amr"})
        if (_wcsicmp(dot, extension) == 0)
            return true;
    return false;
}

// Walks the tree depth first, appending to one shared vector. `below` is the path so far relative
// to the recorder, empty at the top and otherwise ending in a backslash, so a name can be added
// directly. A folder that cannot be opened adds nothing and the walk goes on.
void ListRecordings(const std::wstring& folder, const std::wstring& below,
                    std::vector<Recording>& found) {
    WIN32_FIND_DATAW data;
    tollex::win::UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find)
        return;
    do {
        const std::wstring name = data.cFileName;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Without this test the walk would enter the same folder again through "." and climb
            // out of the recorder's folder through "..".
            if (name != L"." && name != L"..")
                ListRecordings(folder + L"\\" + name, below + name + L"\\", found);
        } else if (IsRecording(data.cFileName)) {
            found.push_back({below + name, name, data.ftLastWriteTime});
        }
    } while (FindNextFileW(find.get(), &data));
}

// Writes a UTC file time as local time, with zero-padded fields such as 2009年06月19日 08时05分04秒.
// `size` counts characters, not bytes. If either conversion fails the text becomes empty, so the
// caller's buffer never keeps old contents.
void Stamp(const FILETIME& utc, wchar_t* text, int size) {
    FILETIME local;
    SYSTEMTIME t;
    if (FileTimeToLocalFileTime(&utc, &local) && FileTimeToSystemTime(&local, &t))
        std::swprintf(text, size, L"%04d年%02d月%02d日 %02d时%02d分%02d秒", t.wYear, t.wMonth,
                      t.wDay, t.wHour, t.wMinute, t.wSecond);
    else if (size > 0)
        *text = L'\0';
}

// One row of the table below, holding the arguments of CreateWindowExW that differ between
// controls. WS_CHILD and WS_VISIBLE are left out of `style` because MakeControls adds them, the
// latter only when `shown` is true.
struct Control {
    const wchar_t* cls;
    const wchar_t* text;
    DWORD style;
    int id;
    DWORD exStyle = 0;
    bool shown = true;
};
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = SS_LEFT | SS_CENTERIMAGE;
constexpr DWORD kNumber = WS_TABSTOP | ES_NUMBER | ES_RIGHT | ES_AUTOHSCROLL;
// UDS_SETBUDDYINT makes an up-down write its position into its edit box. There is no
// UDS_AUTOBUDDY, so SetUpControls has to pair them. UDS_NOTHOUSANDS keeps 1000 from being written
// with a separator.
constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
// The import window's controls in the order it makes them (its tab order).
const Control kControls[] = {
    {WC_STATICW, import_texts::kFrom, kLabel, kFromLabel},
    {WC_COMBOBOXW, L"", WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST | WS_VSCROLL, kDriveCombo},
    {WC_BUTTONW, import_texts::kBrowse, kButton, kBrowseSourceButton},
    {WC_STATICW, import_texts::kTo, kLabel, kToLabel},
    {WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, kFolderEdit, WS_EX_CLIENTEDGE},
    {WC_BUTTONW, import_texts::kBrowse, kButton, kBrowseFolderButton},
    {WC_BUTTONW, import_texts::kDayFolders, WS_TABSTOP | BS_AUTOCHECKBOX, kDayFoldersCheck},
    {WC_BUTTONW, import_texts::kKeepName, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
     kKeepNameRadio},
    {WC_BUTTONW, import_texts::kDatedName, BS_AUTORADIOBUTTON, kDatedNameRadio},
    {WC_STATICW, import_texts::kNoExample, kLabel | SS_PATHELLIPSIS, kExampleLabel},
    {WC_BUTTONW, import_texts::kHowGroup, BS_GROUPBOX, kHowGroup},
    {WC_BUTTONW, import_texts::kNoCorrection, WS_TABSTOP | WS_GROUP | BS_RADIOBUTTON,
     kNoCorrectionRadio},
    {WC_BUTTONW, texts::kByReference, WS_TABSTOP | BS_RADIOBUTTON, kReferenceRadio},
    {WC_STATICW, texts::kReferenceHint, kLabel | SS_ENDELLIPSIS, kReferenceHint},
    {WC_BUTTONW, texts::kByShift, WS_TABSTOP | BS_RADIOBUTTON, kShiftRadio},
    {WC_BUTTONW, texts::kLater, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, kLaterRadio},
    {WC_BUTTONW, texts::kEarlier, BS_AUTORADIOBUTTON, kEarlierRadio},
    {WC_EDITW, L"0", kNumber | WS_GROUP, kDaysEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kDaysSpin},
    {WC_STATICW, texts::kDays, kLabel, kDaysLabel},
    {WC_EDITW, L"0", kNumber, kHoursEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kHoursSpin},
    {WC_STATICW, texts::kHours, kLabel, kHoursLabel},
    {WC_EDITW, L"0", kNumber, kMinutesEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kMinutesSpin},
    {WC_STATICW, texts::kMinutes, kLabel, kMinutesLabel},
    {WC_EDITW, L"0", kNumber, kSecondsEdit, WS_EX_CLIENTEDGE},
    {UPDOWN_CLASSW, L"", kSpin, kSecondsSpin},
    {WC_STATICW, texts::kSeconds, kLabel, kSecondsLabel},
    {WC_BUTTONW, texts::kByRecorder, WS_TABSTOP | BS_RADIOBUTTON, kRecorderRadio},
    {DATETIMEPICK_CLASSW, L"", WS_TABSTOP | WS_GROUP | DTS_UPDOWN, kRecorderPicker},
    {WC_BUTTONW, texts::kStartFromLength, WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX | BS_MULTILINE,
     kStartFromLengthCheck},
    {WC_BUTTONW, import_texts::kRemove, WS_TABSTOP | BS_AUTOCHECKBOX, kRemoveCheck},
    {WC_LISTVIEWW, L"", WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, kFileList,
     WS_EX_CLIENTEDGE},
    {WC_STATICW, L"", kLabel | SS_ENDELLIPSIS, kSummaryLabel},
    {WC_BUTTONW, import_texts::kImport, kButton | WS_GROUP, kImportButton},
    {PROGRESS_CLASSW, L"", 0, kProgressBar, 0, false},
    {WC_STATICW, L"", kLabel | SS_PATHELLIPSIS, kCurrentFileLabel, 0, false},
    {WC_BUTTONW, texts::kCancel, kButton, kCancelButton, 0, false},
    {WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, kClockLine, 0, false},
    {WC_BUTTONW, clock_texts::kDismiss, kButton, kClockDismissButton, 0, false},
};
// The ids run from kFromLabel up to, but not including, kControlEnd. The check catches a missing
// or surplus row, but not an id used twice.
static_assert(std::size(kControls) == kControlEnd - kFromLabel, "one entry per control");

// Computes every rectangle once from the client size and then creates the controls in table order.
// That order matters: it decides how Tab moves and where each WS_GROUP group of radio buttons
// begins and ends.
void MakeControls(HWND hwnd, HINSTANCE instance) {
    RECT client;
    GetClientRect(hwnd, &client);
    const ImportRects rects = LayOutImport(client.right, client.bottom, dpi);
    // Remembered so that a WM_SIZE with the same client size, such as the one on first showing,
    // moves nothing in OnSize.
    laidOut = {client.right, client.bottom};
    for (const Control& c : kControls) {
        const ControlRect& r = RectOf(rects, c.id);
        // For a child window the menu parameter carries the control id, which GetDlgItem and
        // SendDlgItemMessageW use later to find it.
        CreateWindowExW(c.exStyle, c.cls, c.text, c.style | WS_CHILD | (c.shown ? WS_VISIBLE : 0),
                        r.left, r.top, r.Width(), r.Height(), hwnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), instance, nullptr);
    }
}

// What the import window's controls show before any input: the folder, day folders, the same
// names, no correction, the fields at 0, the picker at now; the recorder in the drop-down list.
void SetUpControls(HWND hwnd, const std::wstring& recorder) {
    SetDlgItemTextW(hwnd, kFolderEdit, destination.c_str());
    // BM_SETCHECK does not clear the other buttons of a group. This works because all of them
    // start unchecked, and each radio group has just one id in this list.
    for (int id : {kDayFoldersCheck, kKeepNameRadio, kNoCorrectionRadio, kLaterRadio})
        SendDlgItemMessageW(hwnd, id, BM_SETCHECK, BST_CHECKED, 0);
    const struct {
        int edit, spin, max;
    } fields[] = {{kDaysEdit, kDaysSpin, 999999},
                  {kHoursEdit, kHoursSpin, 23},
                  {kMinutesEdit, kMinutesSpin, 59},
                  {kSecondsEdit, kSecondsSpin, 59}};
    for (const auto& f : fields) {
        // The limit follows from the maximum: six digits for days up to 999999, two for 23 and 59.
        SendDlgItemMessageW(hwnd, f.edit, EM_SETLIMITTEXT, f.max > 99 ? 6 : 2, 0);
        // The buddy comes first, since setting the position writes the number into it. The range
        // comes before the position because a new up-down runs from 100 down to 0, which would
        // make its up arrow count downwards.
        SendDlgItemMessageW(hwnd, f.spin, UDM_SETBUDDY,
                            reinterpret_cast<WPARAM>(GetDlgItem(hwnd, f.edit)), 0);
        SendDlgItemMessageW(hwnd, f.spin, UDM_SETRANGE32, 0, f.max);
        SendDlgItemMessageW(hwnd, f.spin, UDM_SETPOS32, 0, 0);
    }
    SendDlgItemMessageW(hwnd, kRecorderPicker, DTM_SETFORMATW, 0,
                        reinterpret_cast<LPARAM>(texts::kPickerFormat.get()));
    // The picker shows the fields as they are given, without converting time zones, so it needs
    // local time and not UTC.
    SYSTEMTIME now;
    GetLocalTime(&now);
    SendDlgItemMessageW(hwnd, kRecorderPicker, DTM_SETSYSTEMTIME, GDT_VALID,
                        reinterpret_cast<LPARAM>(&now));
    // Needs the finished listing, as the number of recordings is part of the entry's text.
    const std::wstring entry = recorder + L"  （" + std::to_wstring(recordings.size()) +
                               import_texts::kRecordingsOnDrive.get();
    SendDlgItemMessageW(hwnd, kDriveCombo, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(entry.c_str()));
    SendDlgItemMessageW(hwnd, kDriveCombo, CB_SETCURSEL, 0, 0);
    SetFocus(GetDlgItem(hwnd, kDriveCombo));
}

// Fills one cell on request, writing into the buffer the list supplies. `cchTextMax` includes the
// terminating null, and lstrcpynW cuts longer text to fit and still terminates it. A row outside
// the recordings leaves the buffer untouched.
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
    case kNewCreation:
    case kNewLastWrite:
        Stamp(r.lastWrite, text, size);
        break;
    case kDestination:
        // Uses the name and not the path, so A\x.wav on the recorder is shown directly under the
        // destination folder.
        lstrcpynW(text, (destination + L"\\" + r.name).c_str(), size);
        break;
    case kStatus:
        lstrcpynW(text, import_texts::kToImport, size);
        break;
    // The length column ends up here and stays blank, as no recording is opened to measure it.
    default:
        if (size > 0)
            *text = L'\0';
    }
}

// Places all controls again, hidden ones included, but only when the client size differs from the
// one last laid out.
void OnSize(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    if (client.right == laidOut.cx && client.bottom == laidOut.cy)
        return;
    laidOut = {client.right, client.bottom};
    const ImportRects rects = LayOutImport(client.right, client.bottom, dpi);
    for (const Control& c : kControls) {
        const ControlRect& r = RectOf(rects, c.id);
        MoveWindow(GetDlgItem(hwnd, c.id), r.left, r.top, r.Width(), r.Height(), TRUE);
    }
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NOTIFY: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(lp);
        // Every notification begins with an NMHDR, so the code can be read through this cast
        // before the kind is known. The item part is valid only after the code matches, and its
        // text buffer only when LVIF_TEXT is asked for.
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
    // Registers the list view, date picker, up-down and progress classes. Without it, creating
    // those controls in MakeControls would fail.
    INITCOMMONCONTROLSEX controls{static_cast<DWORD>(sizeof controls),
                                  ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES | ICC_UPDOWN_CLASS |
                                      ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const std::vector<std::wstring> arguments = CommandArguments();
    // A missing argument becomes an empty string, and arguments after the second are ignored.
    const std::wstring recorder = arguments.empty() ? std::wstring() : arguments[0];
    destination = arguments.size() > 1 ? arguments[1] : std::wstring();
    ListRecordings(recorder, L"", recordings);
    // Compares UTF-16 units, not by the user's language, so "B.wav" comes before "a.wav". Sorting
    // by path keeps a subfolder's files together: A\2.wav precedes B\1.wav.
    std::sort(recordings.begin(), recordings.end(),
              [](const Recording& a, const Recording& b) { return a.path < b.path; });
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour serves as a class brush only as its index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"FloorImportWindow";
    RegisterClassExW(&wc);
    const int screenDpi = GetDeviceCaps(tollex::win::WindowDc(nullptr).get(), LOGPIXELSX);
    dpi = screenDpi > 0 ? static_cast<unsigned>(screenDpi) : 96;
    // Made where it is shown, in the import window's default client size centred on the work area.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Starts as the wanted client area and is grown by the borders and caption, which makes left
    // and top negative; hence the differences below. The styles must match those given to
    // CreateWindowExW, or the client area comes out a different size.
    RECT frame{0, 0, S(kDefaultWidth), S(kDefaultHeight)};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, WS_EX_CONTROLPARENT);
    // Limits the window to the work area, so the leftover halved below is not negative: 1000
    // pixels on a 1920-pixel work area leave 460 on each side.
    const int width = std::min<int>(frame.right - frame.left, work.right - work.left);
    const int height = std::min<int>(frame.bottom - frame.top, work.bottom - work.top);
    HWND hwnd =
        CreateWindowExW(WS_EX_CONTROLPARENT, L"FloorImportWindow", import_texts::kTitle,
                        WS_OVERLAPPEDWINDOW, work.left + (work.right - work.left - width) / 2,
                        work.top + (work.bottom - work.top - height) / 2, width, height, nullptr,
                        nullptr, instance, nullptr);
    NONCLIENTMETRICSW metrics{};
    // The call fails unless the structure's size is filled in first.
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    // WM_SETFONT hands over only the handle, so the font has to outlive the controls; it is
    // deleted when WinMain returns, after the message loop.
    const tollex::win::UniqueGdiObject font(CreateFontIndirectW(&metrics.lfMessageFont));
    MakeControls(hwnd, instance);
    HWND list = GetDlgItem(hwnd, kFileList);
    ListView_SetExtendedListViewStyle(list,
                                      LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    static constexpr int kWidths[kColumnCount] = {100, 60, 180, 180, 272, 140};
    for (int c = 0; c < kColumnCount; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
        column.fmt = c == kLength ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = S(kWidths[c]);
        // The structure's text pointer is not const because it also serves for reading captions
        // back; inserting only reads it.
        column.pszText = const_cast<wchar_t*>(import_texts::kColumns[c].get());
        column.iSubItem = c;
        ListView_InsertColumn(list, c, &column);
    }
    // Visits the direct children. FALSE asks for no redraw, which would be wasted while the window
    // is still hidden.
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SetUpControls(hwnd, recorder);
    // An LVS_OWNERDATA list stores no rows, only this count, and asks for each text through
    // LVN_GETDISPINFOW. The count has to equal the size of `recordings` for its row numbers to be
    // valid in Cell.
    ListView_SetItemCountEx(list, static_cast<int>(recordings.size()), LVSICF_NOSCROLL);
    // Drawn from the message loop, as the other floors and the import window are.
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG msg;
    // Ends on 0, which is WM_QUIT posted from WM_DESTROY, and also on -1, which reports an error
    // and would otherwise loop.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Handles Tab and the arrow keys between controls. A message it has processed must not be
        // dispatched a second time.
        if (IsDialogMessageW(hwnd, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
