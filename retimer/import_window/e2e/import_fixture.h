// The import window of the real retimer.exe for a test: a suite folder of the test's own with
// retimer.exe copied into it, the program started with --import on the recorders' drives
// (folders named removable through TOLLEX_RETIMER_TEST_REMOVABLE), its window and list found,
// the waits for its workers, and its boxes opened and answered.
#pragma once

#include "tests/support/started_process.h"
#include "tests/support/throwaway_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::import_window_e2e {

// The text of a window or control of the program.
std::wstring Text(HWND hwnd);

class ImportWindowFixture : public ::testing::Test {
protected:
    // The throwaway folder `folder` holds the suite folder, the drives' file and `destination`,
    // the folder imported to (made by the test or the import).
    ImportWindowFixture(const wchar_t* folder, const wchar_t* destination);
    void SetUp() override;
    void TearDown() override { Close(); }
    // Closes the window and waits for the program to end (it is killed if it does not).
    void Close();
    // Starts retimer.exe --import with the removable drives `roots` and waits for its window
    // and its list.
    void Launch(const std::vector<std::wstring>& roots);
    // Writes `roots` to the drives' file: the drives now.
    bool WriteDrives(const std::vector<std::wstring>& roots) const;
    HWND Control(int id) const;
    // The drive list shows the drives: they are not being counted.
    bool Counted() const;
    // The window answers and its list shows its inputs: no plan is being made or waits.
    bool Planned() const;
    // Presses a button that opens a box; the box, or null.
    HWND ClickForBox(int id);
    // Answers `box` and waits for the next box of the program; null when none comes.
    HWND AnswerForNext(HWND box, int button);

    test_support::ThrowawayFolder root_;
    std::wstring suite_, drives_, dest_;
    test_support::Process program_;
    HWND window_ = nullptr, list_ = nullptr;
};

} // namespace tollex::import_window_e2e
