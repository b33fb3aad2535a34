#include "tests/support/started_process.h"

#include <utility>

namespace tollex::test_support {

Process Process::Start(const Options& options) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (options.showWindow) {
        si.dwFlags |= STARTF_USESHOWWINDOW;
        si.wShowWindow = *options.showWindow;
    }
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    win::UniqueFile input;
    if (options.output) {
        input.reset(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                OPEN_EXISTING, 0, nullptr));
        si.dwFlags |= STARTF_USESTDHANDLES;
        si.hStdInput = input.get();
        si.hStdOutput = options.output;
        si.hStdError = options.output;
    }
    PROCESS_INFORMATION pi{};
    std::wstring commandLine = options.commandLine; // CreateProcessW may write into it
    Process p;
    if (!CreateProcessW(
            nullptr, commandLine.data(), nullptr, nullptr, options.output != nullptr, 0, nullptr,
            options.workingFolder.empty() ? nullptr : options.workingFolder.c_str(), &si, &pi))
        return p;
    CloseHandle(pi.hThread);
    p.process_.reset(pi.hProcess);
    p.id_ = pi.dwProcessId;
    return p;
}

Process Process::Attach(DWORD processId) {
    Process p;
    p.process_.reset(OpenProcess(
        SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, processId));
    if (p.process_)
        p.id_ = processId;
    return p;
}

Process::Process(Process&& other) noexcept
    : process_(std::move(other.process_)), id_(std::exchange(other.id_, 0)) {}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        Kill();
        process_ = std::move(other.process_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

bool Process::Running() const {
    return process_ && WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::WaitForExit(DWORD timeout) {
    if (!process_ || WaitForSingleObject(process_.get(), timeout) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

void Process::Kill(UINT exitCode) {
    if (!process_)
        return;
    if (Running()) {
        TerminateProcess(process_.get(), exitCode);
        WaitForSingleObject(process_.get(), 10000);
    }
    process_.reset();
    id_ = 0;
}

std::wstring BesideTest(const std::wstring& fileName) {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    path.resize(path.find_last_of(L'\\') + 1);
    return path + fileName;
}

} // namespace tollex::test_support
