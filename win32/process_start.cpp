#include "win32/process_start.h"

#include "win32/unique_handle.h"

namespace tollex::win {
namespace {

ProcessStartSeam* g_seam = nullptr;

} // namespace

void SetProcessStartSeam(ProcessStartSeam* seam) {
    g_seam = seam;
}

DWORD StartProcess(const ProcessStart& start) {
    if (g_seam)
        return g_seam->Start(start);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (start.showState) {
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = *start.showState;
    }
    PROCESS_INFORMATION pi{};
    std::wstring line = start.commandLine; // CreateProcessW may write into it
    if (!CreateProcessW(start.program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &si, &pi))
        return GetLastError();
    // Nothing is waited for or kept.
    UniqueKernelHandle process(pi.hProcess);
    UniqueKernelHandle thread(pi.hThread);
    return 0;
}

} // namespace tollex::win
