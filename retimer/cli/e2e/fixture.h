// The fixture of the batch corrector's end-to-end tests: a folder of recordings, a journal
// folder and a folder for reports of its own per test, and runs of the real retimer.exe with
// that journal folder.
#pragma once

#include "tests/support/fat_mount.h"
#include "tests/support/file_times.h"
#include "retimer/cli/e2e/report.h"
#include "retimer/cli/e2e/run.h"
#include "tests/support/scoped_variable.h"
#include "tests/support/test_files.h"
#include "tests/support/throwaway_folder.h"
#include "tests/support/utf8.h"
#include "tests/support/wall_times.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tollex::retimer_test {

// The shared helpers of the Wine tests, by their own names.
using namespace test_support;

// Outcome words of the report.
inline constexpr wchar_t kDone[] = L"done";
inline constexpr wchar_t kSkipped[] = L"skipped";
inline constexpr wchar_t kUnchanged[] = L"unchanged";
inline constexpr wchar_t kWouldChange[] = L"would change";

// Times the tests start from: a recorder whose clock fell back to its factory date. The last
// write has a fraction of a second, which every shift must keep.
Times FactoryTimes(int hourOfDay = 9);

// A recording with_recordings.sh made, and its length as ffprobe reads it.
struct Recording {
    std::wstring name;
    double seconds;
};
// Those recordings; `folder` gets their folder (empty when the test runs without them).
std::vector<Recording> Recordings(std::wstring& folder);

::testing::AssertionResult HasTimes(const std::wstring& path, const Times& expected);
// As HasTimes, but for the last write and last access only (Wine keeps no creation time).
::testing::AssertionResult HasWriteAndAccess(const std::wstring& path, const Times& expected);

// Latin letters left in a text once these paths and the words that stay in every language
// ("retimer", "FAT") are taken out: a Chinese text has none.
std::wstring EnglishLeft(std::wstring text, const std::vector<std::wstring>& paths);

class RetimerTest : public ::testing::Test {
protected:
    // Runs retimer.exe with these arguments and --journal-dir of this test.
    RunResult Retime(std::vector<std::wstring> arguments, DWORD timeout = 120000);
    RetimerRun StartRetime(std::vector<std::wstring> arguments);
    // A file in the test's folder (a relative name; folders on the way are made) with these
    // times; its full path.
    std::wstring Make(const std::wstring& name, const Times& times = FactoryTimes(),
                      const std::string& content = "voice memo");
    // Starts a run of these files, all with times `old`, kills it once its journal shows some
    // outcomes, checks it was stopped in the middle, undoes it and checks every file has its old
    // last write (and last access, where the volume keeps it) again.
    void KillInTheMiddleThenUndo(const std::vector<std::wstring>& arguments, const std::vector<std::wstring>& files,
                                 const Times& old, bool volumeKeepsLastAccess);
    std::wstring ReportPath() const { return work / L"report.tsv"; }
    std::optional<Report> ReadReport() const { return Report::Read(ReportPath()); }
    std::wstring ReportArgument() const { return L"--report=" + ReportPath(); }
    std::vector<std::wstring> Journals() const { return journals.Files(); }

    ThrowawayFolder root;     // the recordings
    ThrowawayFolder journals; // --journal-dir
    ThrowawayFolder work;     // reports and other files that are not among the recordings
};

} // namespace tollex::retimer_test
