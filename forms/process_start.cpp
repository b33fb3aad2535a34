#include "process_start.h"

#include "unique_handle.h"

namespace tollex::forms {
namespace {

ProcessStartSeam* g_seam = nullptr;

} // namespace

void SetProcessStartSeam(ProcessStartSeam* seam) {
    g_seam = seam;
}

DWORD StartProgram(const std::string& program, const std::string& commandLine, int showState) {
    if (g_seam)
        return g_seam->Start(program, commandLine, showState);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(showState);
    PROCESS_INFORMATION pi{};
    std::string line = commandLine; // CreateProcessA may write into it
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &pi))
        return GetLastError();
    // Nothing is waited for or kept.
    win::UniqueKernelHandle process(pi.hProcess);
    win::UniqueKernelHandle thread(pi.hThread);
    return 0;
}

std::string SystemErrorText(DWORD code) {
    char* buffer = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text;
    if (length && buffer)
        text.assign(buffer, length);
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    if (text.empty())
        text = "错误代码 " + std::to_string(code);
    return text;
}

} // namespace tollex::forms
