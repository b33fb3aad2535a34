#include "run.h"

#include "driver.h"
#include "files.h"
#include "wide_text.h"

namespace tollex::retimer_test {
namespace {

std::wstring Quoted(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    // Backslashes are doubled only before a quote, as CommandLineToArgvW reads them.
    std::wstring out = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::wstring TempOutputPath() {
    wchar_t folder[MAX_PATH + 1], file[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, folder);
    GetTempFileNameW(folder, L"rto", 0, file);
    return file;
}

std::wstring Decode(const std::string& bytes) {
    // The program is Unicode: UTF-8 or UTF-16 output are both fair; code page 936 last.
    if (bytes.size() >= 2 && bytes.size() % 2 == 0 &&
        (static_cast<unsigned char>(bytes[0]) == 0xFF || bytes[1] == '\0'))
        return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / 2);
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, 0) > 0 || bytes.empty())
        return Wide(bytes);
    const int n = MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()),
                                      nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(936, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
    return out;
}

} // namespace

std::wstring CommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& a : arguments)
        line += L" " + Quoted(a);
    return line;
}

RetimerRun RetimerRun::Start(const std::vector<std::wstring>& arguments) {
    RetimerRun run;
    run.outputPath_ = TempOutputPath();
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    win::UniqueFile output(CreateFileW(run.outputPath_.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    win::UniqueFile input(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      &inherit, OPEN_EXISTING, 0, nullptr));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = input.get();
    si.hStdOutput = output.get();
    si.hStdError = output.get();
    PROCESS_INFORMATION pi{};
    std::wstring line = CommandLine(Wide(driver::BesideTest("retimer.exe")), arguments);
    if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si,
                       &pi)) {
        CloseHandle(pi.hThread);
        run.process_.reset(pi.hProcess);
        run.id_ = pi.dwProcessId;
    }
    return run;
}

RetimerRun::~RetimerRun() {
    if (Running())
        Kill();
    if (!outputPath_.empty())
        DeleteFileW(outputPath_.c_str());
}

bool RetimerRun::Running() const {
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

void RetimerRun::Kill() {
    TerminateProcess(process_.get(), 99);
    WaitForSingleObject(process_.get(), 10000);
}

RunResult RetimerRun::Wait(DWORD timeout) {
    RunResult result;
    if (!process_)
        return result;
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(process_.get(), 20) == WAIT_TIMEOUT) {
        // A box that reports the outcome waits for an answer; its text is part of the message.
        for (HWND box : driver::Dialogs(id_)) {
            boxTexts_ += driver::WideMessageBoxText(box) + L"\n";
            driver::Answer(box, IDOK, 5000);
        }
        if (GetTickCount() - start > timeout) {
            Kill();
            break;
        }
    }
    DWORD code = 0;
    if (WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process_.get(), &code) && code != 99)
        result.exitCode = code;
    result.message = Decode(ReadShared(outputPath_).value_or(std::string())) + boxTexts_;
    return result;
}

RunResult RunRetimer(const std::vector<std::wstring>& arguments, DWORD timeout) {
    RetimerRun run = RetimerRun::Start(arguments);
    return run.Wait(timeout);
}

} // namespace tollex::retimer_test
