/*
 * Runs the program with its output sent to a temporary file, then turns that file into text once
 * the process has ended. Start creates the file and the process, Wait polls for the end while
 * answering message boxes, and the destructor kills what is left and deletes the file. Exit code
 * 99 is the private mark that ties Kill to Wait.
 */
#include "retimer/cli/e2e/run.h"

#include "win32/code_page.h"
#include "tests/driver/driver.h"
#include "tests/support/test_files.h"
#include "win32/unique_handle.h"
#include "tests/support/utf8.h"
#include "core/wide_command_line.h"
#include "tests/driver/wide_text.h"

#include <algorithm>

namespace tollex::retimer_test {
namespace {

using test_support::ReadShared;
using test_support::Wide;

std::wstring TempOutputPath() {
    wchar_t folder[MAX_PATH + 1], file[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    GetTempFileNameW(folder, L"rto", 0, file);
    return file;
}

// UTF-16 has to be tried first: "O\0K\0" is also valid UTF-8 and would come out with embedded
// nulls.
std::wstring Decode(const std::string& bytes) {
    // The program is Unicode: UTF-8 or UTF-16 output are both fair; code page 936 last.
    if (bytes.size() >= 2 && bytes.size() % 2 == 0 &&
        (static_cast<unsigned char>(bytes[0]) == 0xFF || bytes[1] == '\0'))
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0) >
            0 ||
        bytes.empty())
        return Wide(bytes);
    return win::FromCodePage(bytes, 936);
}

} // namespace

RetimerRun RetimerRun::Start(const std::vector<std::wstring>& arguments) {
    // The tests read the English words unless they choose a language (or the user's).
    const bool chosen = std::any_of(arguments.begin(), arguments.end(),
                                    [](const std::wstring& a) { return a.starts_with(L"--language"); });
    // The prefix test matches both "--language" and "--language=de", but the erase removes exact
    // matches only, so the second form is passed on.
    std::vector<std::wstring> given = arguments;
    if (!chosen)
        given.insert(given.begin(), L"--language=en");
    else
        std::erase(given, std::wstring(L"--language"));
    RetimerRun run;
    run.outputPath_ = TempOutputPath();
    // The TRUE makes the handle inheritable, which lets the child write to the file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    win::UniqueFile output(CreateFileW(run.outputPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    run.process_ = test_support::Process::Start(
        {BuildCommandLine(test_support::BesideTest(L"retimer.exe"), given), {}, {}, output.get()});
    return run;
}

// The kill comes first because the file was opened without delete sharing, so it cannot be deleted
// while the child still holds it.
RetimerRun::~RetimerRun() {
    Kill();
    if (!outputPath_.empty())
        DeleteFileW(outputPath_.c_str());
}

void RetimerRun::Kill() { process_.Kill(99); }

RunResult RetimerRun::Wait(DWORD timeout) {
    RunResult result;
    if (!process_.Started())
        return result;
    const DWORD start = GetTickCount();
    while (!process_.WaitForExit(20)) {
        // A box that reports the outcome waits for an answer; its text is part of the message.
        for (HWND box : driver::Dialogs(process_.Id())) {
            boxTexts_ += driver::WideMessageBoxText(box) + L"\n";
            driver::Answer(box, IDOK, 5000);
        }
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to
        // zero.
        if (GetTickCount() - start > timeout) {
            Kill();
            break;
        }
    }
    // A code of 99 means Kill ended the process, so exitCode stays empty. Output written before
    // the kill is still returned.
    if (const std::optional<DWORD> code = process_.WaitForExit(0); code && *code != 99)
        result.exitCode = code;
    result.message = Decode(ReadShared(outputPath_).value_or(std::string())) + boxTexts_;
    return result;
}

RunResult RunRetimer(const std::vector<std::wstring>& arguments, DWORD timeout) {
    RetimerRun run = RetimerRun::Start(arguments);
    return run.Wait(timeout);
}

} // namespace tollex::retimer_test
