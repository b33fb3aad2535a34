// Which DLLs the real retimer.exe loads, watched as its debugger: a command-line run none of the
// window's (comctl32, ole32, shell32), the window the side-by-side common controls 6 that the
// manifest names, not the system folder's older ones.
#include "retimer/batch_window/tests/retimer_exe.h"
#include "tests/support/test_files.h"
#include "tests/support/throwaway_folder.h"
#include "win32/unique_handle.h"
#include "tests/support/utf8.h"
#include "tests/support/wav_bytes.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

namespace tollex::retimer::batch_window {
namespace {

using test_support::Utf8;

std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// The full name of a DLL that a LOAD_DLL_DEBUG_EVENT announces: the loader hands over the
// address, in the debuggee, of its pointer to the name.
std::wstring ImageName(HANDLE process, const LOAD_DLL_DEBUG_INFO& dll) {
    void* name = nullptr;
    if (!dll.lpImageName || !dll.fUnicode ||
        !::ReadProcessMemory(process, dll.lpImageName, &name, sizeof name, nullptr) || !name)
        return L"";
    wchar_t text[1024] = {};
    SIZE_T got = 0;
    // The name may end closer to the end of its page than the buffer is long: read less then.
    for (SIZE_T ask = sizeof text - sizeof(wchar_t); ask >= 64 && got == 0; ask /= 2)
        if (!::ReadProcessMemory(process, name, text, ask, &got))
            got = 0;
    return std::wstring(text);
}

struct Watched {
    std::vector<std::wstring> dlls; // lower case, full names
    DWORD exitCode = STILL_ACTIVE;
    bool ended = false;
};

// Runs `arguments` with retimer.exe as its debugger sees it, every DLL load recorded. `poll` is
// called between events with the process id and may return true to close the program's windows.
Watched Watch(const std::wstring& arguments, const std::function<bool(DWORD)>& poll) {
    Watched watched;
    std::wstring line = L"\"" + RetimerExe() + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr, &si,
                          &pi)) {
        ADD_FAILURE() << "CreateProcess failed, error " << ::GetLastError();
        return watched;
    }
    win::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
    const DWORD start = ::GetTickCount();
    bool closing = false;
    while (!watched.ended && ::GetTickCount() - start < 30000) {
        DEBUG_EVENT event{};
        if (!::WaitForDebugEvent(&event, 100)) {
            if (!closing && poll && poll(pi.dwProcessId))
                closing = true;
            continue;
        }
        DWORD reply = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            win::UniqueFile(event.u.CreateProcessInfo.hFile).reset();
            break;
        case LOAD_DLL_DEBUG_EVENT:
            win::UniqueFile(event.u.LoadDll.hFile).reset();
            watched.dlls.push_back(Lower(ImageName(process.get(), event.u.LoadDll)));
            break;
        case EXCEPTION_DEBUG_EVENT:
            // The loader's first breakpoint is the debugger's; anything else is the program's.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                reply = DBG_EXCEPTION_NOT_HANDLED;
            break;
        case EXIT_PROCESS_DEBUG_EVENT:
            watched.exitCode = event.u.ExitProcess.dwExitCode;
            watched.ended = true;
            break;
        }
        ::ContinueDebugEvent(event.dwProcessId, event.dwThreadId, reply);
    }
    if (!watched.ended) {
        ADD_FAILURE() << "retimer.exe did not end within 30 s";
        ::TerminateProcess(process.get(), 99);
    }
    return watched;
}

bool Loaded(const Watched& watched, const std::wstring& file) {
    return std::any_of(watched.dlls.begin(), watched.dlls.end(),
                       [&](const std::wstring& dll) { return dll.ends_with(L"\\" + file); });
}

// A folder with one recording in it and a journal folder, removed at the end.
class OneRecording {
public:
    OneRecording() { EXPECT_TRUE(test_support::Exists(folder_.File(L"REC1.WAV", test_support::Wav(1000)))); }
    const std::wstring& Folder() const { return folder_.Path(); }
    const std::wstring& Journals() const { return journals_.Path(); }

private:
    test_support::ThrowawayFolder folder_{L"retimer-dlls"}, journals_{L"retimer-dlls-journals"};
};

TEST(ProgramDlls, CommandLineRunsLoadNoneOfTheWindowsDlls) {
    OneRecording recording;
    for (const std::wstring& arguments : {std::wstring(L"--start-from-length --dry-run"),
                                          L"--shift=+00:00:02 --journal-dir=\"" + recording.Journals() + L"\""}) {
        const Watched run = Watch(arguments + L" \"" + recording.Folder() + L"\"", nullptr);
        ASSERT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0u) << Utf8(arguments);
        EXPECT_TRUE(Loaded(run, L"kernel32.dll")); // the names were read at all
        for (const wchar_t* dll : {L"comctl32.dll", L"ole32.dll", L"shell32.dll"})
            EXPECT_FALSE(Loaded(run, dll)) << Utf8(dll) << " with " << Utf8(arguments);
    }
}

TEST(ProgramDlls, TheWindowGetsCommonControlsSixFromItsManifest) {
    OneRecording recording;
    const Watched run = Watch(L"\"" + recording.Folder() + L"\"", [](DWORD pid) {
        for (HWND w = ::FindWindowW(L"TollexRetimerBatch", nullptr); w;
             w = ::FindWindowExW(nullptr, w, L"TollexRetimerBatch", nullptr)) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(w, &owner);
            // Shown with its list: the common controls are in by then.
            if (owner == pid && ::IsWindowVisible(w) && ::FindWindowExW(w, nullptr, L"SysListView32", nullptr)) {
                ::PostMessageW(w, WM_CLOSE, 0, 0);
                return true;
            }
        }
        return false;
    });
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    std::vector<std::wstring> comctl32;
    std::copy_if(run.dlls.begin(), run.dlls.end(), std::back_inserter(comctl32),
                 [](const std::wstring& dll) { return dll.ends_with(L"\\comctl32.dll"); });
    ASSERT_EQ(comctl32.size(), 1u);
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    EXPECT_FALSE(comctl32[0].starts_with(Lower(system) + L"\\"))
        << "the system folder's comctl32.dll, not the side-by-side version 6";
    EXPECT_TRUE(Loaded(run, L"ole32.dll") && Loaded(run, L"shell32.dll"));
}

} // namespace
} // namespace tollex::retimer::batch_window
