/*
 * Drives a running retimer.exe from the test process through window messages and reads back what
 * its controls show. Start comes first: it fills window_, through which Control and List find the
 * child windows the other methods work on. Input methods act on a control, then wait for the
 * visible effect, and several finish with a round trip to the window's thread so that a following
 * read sees the settled state. SetReference and Run note the open dialogs beforehand to recognise
 * the one that appears next. The destructor closes the window and ends the process.
 */
#include "retimer/batch_window/e2e/session.h"

#include "retimer/ui/reference_dialog.h"

#include "tests/driver/list_view.h"
#include "tests/driver/row_menu.h"
#include "win32/unique_handle.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "core/wide_command_line.h"
#include "tests/driver/wide_text.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>

namespace tollex::batch_window_test {

using namespace tollex::driver;
using test_support::Utf8;

namespace {

// A time that cannot be converted gives "?", which matches no real cell, so a comparison fails
// visibly instead of the helper crashing.
std::wstring StampText(std::int64_t utcTicks, bool fat) {
    std::optional<SYSTEMTIME> st = test_support::LocalTimeOf(utcTicks);
    if (!st)
        return L"?";
    // Taking off the remainder never borrows from the minute: second 5 becomes 4, second 0 stays
    // 0. Years outside the range keep their odd second.
    if (fat && st->wYear >= 1980 && st->wYear <= 2107)
        st->wSecond -= st->wSecond % 2;
    wchar_t text[64];
    std::swprintf(text, 64, L"%04u年%02u月%02u日 %02u时%02u分%02u秒", st->wYear, st->wMonth, st->wDay, st->wHour,
                  st->wMinute, st->wSecond);
    return text;
}

} // namespace

std::wstring Stamp(std::int64_t utcTicks) { return StampText(utcTicks, false); }
std::wstring StampOnFat(std::int64_t utcTicks) { return StampText(utcTicks, true); }

std::wstring PathOf(const Row& row) {
    // No separator is put between the two cells, so the folder cell has to end with its backslash.
    // A row too short to have a folder cell gives an empty path.
    return row.size() > ids::kFolder ? row[ids::kFolder] + row[ids::kName] : std::wstring();
}

// The result points into `rows`, so it is good only while that vector lives and is not changed.
const Row* FindRow(const std::vector<Row>& rows, const std::wstring& path) {
    for (const Row& row : rows)
        if (CompareStringOrdinal(PathOf(row).c_str(), -1, path.c_str(), -1, TRUE) == CSTR_EQUAL)
            return &row;
    return nullptr;
}

std::wstring Joined(const std::vector<std::wstring>& texts) {
    std::wstring all;
    for (const std::wstring& t : texts)
        all += L"[" + t + L"]";
    return all;
}

Session::~Session() {
    if (!process_.Started())
        return;
    // A test may have closed the window itself, so the handle is checked before it is used.
    if (window_ && IsWindow(window_)) {
        PostMessageW(window_, WM_CLOSE, 0, 0);
        // A timeout gives no value and a bad end gives another code; both differ from 0 and fail
        // the test.
        EXPECT_EQ(process_.WaitForExit(10000), std::optional<DWORD>(0)) << "the window did not close";
    }
    process_.Kill();
}

std::wstring RetimerBesideTheTest() { return test_support::BesideTest(L"retimer.exe"); }

::testing::AssertionResult Session::Start(const std::wstring& journals, const std::vector<std::wstring>& paths,
                                          int rows) {
    journals_ = journals;
    const std::wstring exe = RetimerBesideTheTest();
    std::vector<std::wstring> arguments = {L"--journal-dir=" + journals};
    arguments.insert(arguments.end(), paths.begin(), paths.end());
    process_ = Process::Start({BuildCommandLine(exe, arguments)});
    if (!process_.Started())
        return ::testing::AssertionFailure() << "cannot start " << Utf8(exe) << ": " << GetLastError();
    // The wait's own result is not needed: window_ stays null when no window with the title turns
    // up in time, and that is checked next.
    WaitFor([&] {
        for (HWND top : TopLevelWindows(process_.Id()))
            if (WideTextOf(top) == retimer::batch_texts::kTitle) {
                window_ = top;
                return true;
            }
        return false;
    });
    if (!window_)
        return ::testing::AssertionFailure() << "no batch window";
    if (!WaitForRowCount(rows))
        return ::testing::AssertionFailure() << "the list has " << ListRowCount(List()) << " rows, not " << rows;
    return ::testing::AssertionSuccess();
}

std::wstring Session::Text(int id) const { return WideTextOf(Control(id)); }

bool Session::Settled() const { return RoundTrip(window_); }

std::vector<Row> Session::Rows() const {
    std::vector<Row> rows;
    // The list is read a column at a time and turned into rows. Each column is a separate read and
    // cells are placed by appending, so the list must not gain or lose rows meanwhile, or later
    // cells would land under the wrong column.
    for (int column = 0; column < ids::kColumnCount; ++column) {
        const std::vector<std::wstring> cells = ListColumn(List(), column);
        rows.resize(std::max(rows.size(), cells.size()));
        for (std::size_t r = 0; r < cells.size(); ++r)
            rows[r].push_back(cells[r]);
    }
    return rows;
}

bool Session::WaitForRowCount(int rows, DWORD timeout) const {
    // The round trip comes after the count matches, so the window has also finished the work it
    // was doing when the last row appeared.
    return WaitFor([&] { return ListRowCount(List()) == rows && RoundTrip(window_); }, timeout);
}

bool Session::WaitForLengths(DWORD timeout) const {
    return WaitFor(
        [&] {
            const std::vector<std::wstring> lengths = ListColumn(List(), ids::kLength);
            // An empty list passes at once, so wait for the rows before waiting for their lengths.
            return std::none_of(lengths.begin(), lengths.end(),
                                [](const std::wstring& l) { return l == retimer::batch_texts::kLengthReading; });
        },
        timeout);
}

bool Session::Press(int id) {
    // Sent, not posted: when it returns, the window has handled the click (a posted click
    // could still wait in the queue behind a check that reads its effect).
    HWND button = Control(id);
    DWORD_PTR result = 0;
    // The tests run left to right: a missing or disabled button gives false without a click, and
    // so does a window that does not answer within 10 seconds.
    return button && IsWindowEnabled(button) &&
           SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &result) != 0;
}

bool Session::TypeNumber(int editId, long long value) {
    HWND edit = Control(editId);
    // Selects the whole text, so the digits typed next replace the old number instead of joining
    // it.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    TypeDigits(edit, value, 1);
    const std::wstring expected = std::to_wstring(value);
    return WaitFor([&] { return WideTextOf(edit) == expected; }, 5000) && RoundTrip(window_);
}

bool Session::ChooseEarlier(bool earlier) {
    HWND chosen = Control(earlier ? ids::kEarlierRadio : ids::kLaterRadio);
    HWND other = Control(earlier ? ids::kLaterRadio : ids::kEarlierRadio);
    // Posted, so the click may still be queued when this returns; the wait below needs both
    // buttons in their new state.
    PostMessageW(chosen, BM_CLICK, 0, 0);
    return WaitFor([&] { return IsChecked(chosen) && !IsChecked(other); }, 5000) && RoundTrip(window_);
}

// The qualifier matters: without it the name would find this member, which would call itself
// without end.
bool Session::TypeIntoPicker(HWND picker, const LocalTime& value) { return driver::TypeIntoPicker(picker, value); }

// Compares the name exactly, case included, and gives the first match. The index is a position on
// screen, so look it up again after the order or the rows change.
int Session::ViewRow(const wchar_t* name) const {
    const std::vector<std::wstring> names = ListColumn(List(), ids::kName);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<int>(i);
    return -1;
}

bool Session::SelectRow(int viewRow) { return SelectListRow(List(), viewRow); }

bool Session::ChooseFromRowMenu(int index) { return driver::ChooseFromRowMenu(List(), window_, index); }

::testing::AssertionResult Session::SetReference(int viewRow, const LocalTime& real, std::wstring* initial) {
    if (!SelectRow(viewRow))
        return ::testing::AssertionFailure() << "row " << viewRow << " not selected";
    // Taken before the menu is used, so a dialog that was already open is not mistaken for the new
    // one.
    const std::vector<HWND> before = Dialogs(Id());
    if (!ChooseFromRowMenu(0))
        return ::testing::AssertionFailure() << "no row menu";
    HWND dialog = WaitForNewDialog(Id(), before);
    if (!dialog)
        return ::testing::AssertionFailure() << "no reference dialog";
    if (WideTextOf(dialog) != retimer::texts::kReferenceTitle)
        return ::testing::AssertionFailure() << "a dialog titled " << Utf8(WideTextOf(dialog));
    HWND picker = FindChildById(dialog, retimer::ui::kReferencePickerId);
    if (!picker)
        return ::testing::AssertionFailure() << "no picker in the reference dialog";
    // Read before any typing, while the picker still shows what the program put there.
    if (initial)
        *initial = WideTextOf(picker);
    if (!TypeIntoPicker(picker, real))
        return ::testing::AssertionFailure() << "the picker shows " << Utf8(WideTextOf(picker));
    if (!Answer(dialog, IDOK) || !Settled())
        return ::testing::AssertionFailure() << "the dialog did not close";
    return ::testing::AssertionSuccess();
}

bool Session::ChooseRun(int index) {
    HWND runs = Control(ids::kRunsCombo);
    // Home gives a known start at the first run, so `index` presses of Down reach the run wanted:
    // index 2 is Home, Down, Down. An index past the end never becomes the selection, and the wait
    // below then returns false.
    PressKey(runs, VK_HOME);
    for (int i = 0; i < index; ++i)
        PressKey(runs, VK_DOWN);
    return WaitFor([&] { return SendMessageW(runs, CB_GETCURSEL, 0, 0) == index; }, 5000) && RoundTrip(window_);
}

std::vector<std::wstring> Session::Runs() const {
    std::vector<std::wstring> runs;
    HWND combo = Control(ids::kRunsCombo);
    const auto count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The length reported leaves out the terminating null, which the copy also writes, hence
        // one character more.
        std::wstring text(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        // The copy returns the number of characters without the null, so resizing to it drops the
        // terminator and any spare room.
        text.resize(
            static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
        runs.push_back(text);
    }
    return runs;
}

HWND Session::PressForBox(int id, DWORD timeout) { return ClickForBox(Control(id), Id(), timeout); }

// A box that does not come is a non-fatal failure: the caller gets back the texts read so far and
// the test goes on.
RunBoxes Session::Run(int id, DWORD timeout) {
    RunBoxes boxes;
    const std::vector<HWND> before = Dialogs(Id());
    HWND question = PressForBox(id);
    if (!question) {
        ADD_FAILURE() << "no question after pressing " << id;
        return boxes;
    }
    boxes.confirm = WideMessageBoxText(question);
    if (!Answer(question, IDYES)) {
        ADD_FAILURE() << "the question has no Yes: " << Utf8(boxes.confirm);
        return boxes;
    }
    // `timeout` covers the run itself, which ends with this box; the question above has only the
    // default wait.
    HWND summary = WaitForNewDialog(Id(), before, timeout);
    if (!summary) {
        ADD_FAILURE() << "no summary after the run";
        return boxes;
    }
    boxes.summary = WideMessageBoxText(summary);
    EXPECT_TRUE(Answer(summary, IDOK));
    EXPECT_TRUE(Settled());
    return boxes;
}

std::wstring Session::NewestJournal() const {
    WIN32_FIND_DATAW found{};
    std::vector<std::wstring> names;
    win::UniqueFind find(FindFirstFileW((journals_ + L"\\retimer-*.journal").c_str(), &found));
    if (find) {
        do
            names.push_back(found.cFileName);
        while (FindNextFileW(find.get(), &found));
    }
    if (names.empty())
        return {};
    // Newest means the greatest name in character order, not the latest file time, so this relies
    // on journal names that sort by when they were made.
    return journals_ + L"\\" + *std::max_element(names.begin(), names.end());
}

} // namespace tollex::batch_window_test
