// The real retimer.exe's batch window, started from this test process with a journal folder of
// the test's own, and driven as a user drives it: buttons, number fields, the sign, the
// date-time pickers by keys, rows chosen by keys and the row menu, the boxes answered. Its
// list is read from outside, row by row.
#pragma once

#include "retimer/batch_window/batch_window.h"
#include "tests/driver/driver.h"
#include "tests/support/fat_mount.h"
#include "tests/driver/row_menu.h"
#include "tests/support/file_times.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_files.h"
#include "tests/support/throwaway_folder.h"
#include "tests/support/utf8.h"
#include "tests/support/wall_times.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::batch_window_test {

using test_support::ScopedVariable;
using test_support::Times;
namespace ids = retimer::batch_window;

// A cell of the list as the window shows a time: "2009年06月19日 08时05分05秒", local at the
// offset in force now, the whole second; on a FAT volume (StampOnFat), within the DOS range
// (local 1980..2107), the even second at or below.
std::wstring Stamp(std::int64_t utcTicks);
std::wstring StampOnFat(std::int64_t utcTicks);
using LocalTime = driver::PickerTime;
using driver::PickerText;

// The retimer.exe copied beside this test, which Session starts.
std::wstring RetimerBesideTheTest();

// One row of the list, its cells by column.
using Row = std::vector<std::wstring>;

// What a run's two boxes said.
struct RunBoxes {
    std::wstring confirm; // the question, answered with Yes
    std::wstring summary; // the box at the end, answered with OK
};

class Session {
public:
    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Closes the window and waits for the program to end (it is killed if it does not).
    ~Session();

    // Starts retimer.exe --journal-dir=`journals` with `paths` and waits for the window and
    // `rows` rows in its list.
    ::testing::AssertionResult Start(const std::wstring& journals, const std::vector<std::wstring>& paths = {},
                                     int rows = 0);
    DWORD Id() const { return process_.Id(); }
    // Waits for the program's end; its exit code, or nothing on timeout.
    std::optional<DWORD> WaitForExit(DWORD timeout = driver::kDefaultTimeout) { return process_.WaitForExit(timeout); }
    HWND Window() const { return window_; }
    HWND Control(int id) const { return GetDlgItem(window_, id); }
    HWND List() const { return Control(ids::kFileList); }
    std::wstring Text(int id) const;
    // The window's thread answers: it has finished what it was doing (see driver::RoundTrip).
    bool Settled() const;

    // Every row's cells, in the order shown.
    std::vector<Row> Rows() const;
    bool WaitForRowCount(int rows, DWORD timeout = driver::kDefaultTimeout) const;
    // Waits until no length cell says the length is still being read.
    bool WaitForLengths(DWORD timeout = driver::kDefaultTimeout) const;

    // --- Input ---
    // Clicks a button, check box or radio button that opens no box, and returns once the
    // window has handled it; false for a disabled one.
    bool Press(int id);
    bool TypeNumber(int editId, long long value);
    bool ChooseEarlier(bool earlier);
    // Clicks the picker's first field and types each field's digits, moving on with the right
    // arrow key; true when the picker then shows `value`.
    bool TypeIntoPicker(HWND picker, const LocalTime& value);
    // Where the row of the file named `name` is shown; -1 when none is.
    int ViewRow(const wchar_t* name) const;
    // Focuses and selects the row shown at `viewRow` with the keyboard.
    bool SelectRow(int viewRow);
    // Opens the row menu from the keyboard on the selected row and chooses its item at `index`
    // (0 "设为参照录音…").
    bool ChooseFromRowMenu(int index);
    // Sets the row shown at `viewRow` as a reference that really ended at `real`, as a user
    // does: the row menu's "设为参照录音…", the picker of its dialog typed, OK. `initial` gets
    // the picker's text as the dialog opened.
    ::testing::AssertionResult SetReference(int viewRow, const LocalTime& real, std::wstring* initial = nullptr);
    // Chooses the run at `index` of the runs list with the keyboard (down-arrow from the top).
    bool ChooseRun(int index);
    std::vector<std::wstring> Runs() const;

    // Presses `id` (posted) and waits for the box it opens; null when none comes.
    HWND PressForBox(int id, DWORD timeout = driver::kDefaultTimeout);
    // Apply or undo: presses `id`, reads and answers the question with Yes, waits for the
    // summary box at the end of the run, reads and answers it. Fails the test when a box
    // does not come.
    RunBoxes Run(int id, DWORD timeout = 120000);
    // The newest journal file in the journal folder, after Run.
    std::wstring NewestJournal() const;

private:
    driver::Process process_;
    HWND window_ = nullptr;
    std::wstring journals_;
};

// The full path of a row's file: its folder and name cells joined.
std::wstring PathOf(const Row& row);
// The row of a file (its path compared without regard to case); null when it has none.
const Row* FindRow(const std::vector<Row>& rows, const std::wstring& path);
// The texts in brackets, one after the other, for failure messages.
std::wstring Joined(const std::vector<std::wstring>& texts);

} // namespace tollex::batch_window_test
