/*
 * Runs the program on files with known times and compares what the disk holds afterwards, to the
 * tick. Both ways of starting it add the same journal folder, so an undo run finds the journal
 * that an earlier run of the same test left. The kill check builds on this: it starts a run,
 * watches that journal grow, kills the process, then undoes and compares. The time checks return
 * their result, so the calling test chooses between EXPECT and ASSERT.
 */
#include "retimer/cli/e2e/fixture.h"

#include "tests/driver/driver.h"

#include <algorithm>
#include <cstdlib>

namespace tollex::retimer_test {

Times FactoryTimes(int hourOfDay) {
    // The three times differ, so a mixed-up field shows; hour 9 gives a last write of
    // 09:10:11.1234567.
    return {LocalTicks(2000, 1, 1, 8, 0, 0), LocalTicks(2000, 1, 1, hourOfDay, 10, 11) + 1234567,
            LocalTicks(2000, 1, 3, 10, 0, 0)};
}

std::vector<Recording> Recordings(std::wstring& folder) {
    folder = Environment(L"TOLLEX_RECORDINGS_WINDIR");
    std::vector<Recording> list;
    if (folder.empty())
        return list;
    for (const std::string& line : ReadLines(folder + L"\\lengths.tsv")) {
        const size_t tab = line.find('\t');
        // A line without a tab is skipped; a name, a tab and 12.5 give that name and 12.5 seconds.
        if (tab != std::string::npos)
            list.push_back({Wide(line.substr(0, tab)), std::atof(line.c_str() + tab + 1)});
    }
    return list;
}

::testing::AssertionResult HasTimes(const std::wstring& path, const Times& expected) {
    const std::optional<Times> now = ReadTimes(path);
    if (!now)
        return ::testing::AssertionFailure() << Utf8(path) << " cannot be read";
    if (*now == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Utf8(path) << "\n  has      " << Describe(*now) << "\n  expected "
                                         << Describe(expected);
}

::testing::AssertionResult HasWriteAndAccess(const std::wstring& path, const Times& expected) {
    const std::optional<Times> now = ReadTimes(path);
    if (!now)
        return ::testing::AssertionFailure() << Utf8(path) << " cannot be read";
    if (now->lastWrite == expected.lastWrite && now->lastAccess == expected.lastAccess)
        return ::testing::AssertionSuccess();
    // All three times are shown, though a differing creation time is not the cause.
    return ::testing::AssertionFailure() << Utf8(path) << "\n  has      " << Describe(*now) << "\n  expected "
                                         << Describe(expected) << " (last write and last access)";
}

RunResult RetimerTest::Retime(std::vector<std::wstring> arguments, DWORD timeout) {
    arguments.push_back(L"--journal-dir=" + journals.Path());
    return RunRetimer(arguments, timeout);
}

RetimerRun RetimerTest::StartRetime(std::vector<std::wstring> arguments) {
    arguments.push_back(L"--journal-dir=" + journals.Path());
    return RetimerRun::Start(arguments);
}

void RetimerTest::KillInTheMiddleThenUndo(const std::vector<std::wstring>& arguments,
                                          const std::vector<std::wstring>& files, const Times& old,
                                          bool volumeKeepsLastAccess) {
    const auto restored = [&](const std::wstring& f) {
        // An unreadable file reads as zero times, so it counts as not restored.
        const Times now = ReadTimes(f).value_or(Times{});
        return now.lastWrite == old.lastWrite && (!volumeKeepsLastAccess || now.lastAccess == old.lastAccess);
    };
    RetimerRun run = StartRetime(arguments);
    ASSERT_TRUE(run.Started());
    // After its header and one line per file of the plan, the journal gets a line as each file
    // is done.
    const std::ptrdiff_t planned = 1 + static_cast<std::ptrdiff_t>(files.size());
    // With 100 files the wait is for 121 line ends: header, 100 planned, 20 done. A half-written
    // line does not count yet.
    const bool someDone = driver::WaitFor(
        [&] {
            // Ends the wait early; the assertion below then fails because the run is over.
            if (!run.Running())
                return true;
            const std::vector<std::wstring> list = Journals();
            // Needs exactly one journal, so no earlier run in the test may have left one.
            const std::string text = list.size() == 1 ? ReadShared(list[0]).value_or("") : "";
            return std::count(text.begin(), text.end(), '\n') >= planned + 20;
        },
        60000);
    ASSERT_TRUE(someDone && run.Running()) << "the run ended before it could be killed";
    run.Kill();
    const auto changed = std::count_if(files.begin(), files.end(), [&](const std::wstring& f) { return !restored(f); });
    ASSERT_GE(changed, 20);
    ASSERT_LT(changed, static_cast<std::ptrdiff_t>(files.size())) << "the run was not killed in the middle";

    const RunResult undo = Retime({L"--undo", ReportArgument()});
    EXPECT_EQ(undo.exitCode, 0u) << Utf8(undo.message);
    int wrong = 0;
    // Only the first five wrong files are described, but all are counted: eight wrong give five
    // messages and a final 8.
    for (const std::wstring& f : files)
        if (!restored(f) && ++wrong <= 5)
            ADD_FAILURE() << Utf8(f) << " has " << Describe(ReadTimes(f).value_or(Times{})) << ", not "
                          << Describe(old);
    EXPECT_EQ(wrong, 0) << "of " << changed << " files changed before the kill";
}

std::wstring RetimerTest::Make(const std::wstring& name, const Times& times, const std::string& content) {
    const std::wstring path = root / name;
    // For A\B\x.wav this makes A, then A\B.
    for (size_t slash = name.find(L'\\'); slash != std::wstring::npos; slash = name.find(L'\\', slash + 1))
        MakeFolder(root / name.substr(0, slash));
    // Times go last, since writing the content would change them.
    if (!MakeFile(path, content) || !WriteTimes(path, times))
        ADD_FAILURE() << "cannot make " << Utf8(path);
    return path;
}

std::wstring EnglishLeft(std::wstring text, const std::vector<std::wstring>& paths) {
    // Paths go before the words, because a path containing "retimer" would no longer match once
    // that was cut out. List a longer path before its own prefix, or its tail stays; none may be
    // empty, as an empty one is found forever.
    for (const std::wstring& keep : paths)
        for (auto at = text.find(keep); at != std::wstring::npos; at = text.find(keep))
            text.erase(at, keep.size());
    for (const wchar_t* keep : {L"retimer", L"FAT"})
        for (auto at = text.find(keep); at != std::wstring::npos; at = text.find(keep))
            text.erase(at, std::wstring_view(keep).size());
    std::wstring left;
    for (const wchar_t c : text)
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'))
            left.push_back(c);
    return left;
}

} // namespace tollex::retimer_test
