// Stands in for retimer.exe in the tests of the ways to it: appends its arguments, as the C run
// time's rule splits its UTF-16 command line, as one UTF-8 line "program|argument|..." to
// "<its own path>.log", then ends. While an event named TollexRetimerProbeHold exists and is not
// set, it waits for it first (at most 20 s), so that a test can see it still running.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(n > 1 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), n, nullptr, nullptr);
    return bytes;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    wchar_t self[32768] = {};
    GetModuleFileNameW(nullptr, self, 32768);
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::string line;
    for (int i = 0; args && i < count; ++i) {
        if (i)
            line += '|';
        line += Utf8(args[i]);
    }
    line += '\n';
    LocalFree(args);
    const std::wstring log = std::wstring(self) + L".log";
    HANDLE file = CreateFileW(log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
    }
    if (HANDLE hold = OpenEventW(SYNCHRONIZE, FALSE, L"TollexRetimerProbeHold")) {
        WaitForSingleObject(hold, 20000);
        CloseHandle(hold);
    }
    return 0;
}
