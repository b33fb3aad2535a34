// The floor for the batch corrector: the bare work of a shift, with nothing around it. Lists
// the one folder named on the command line and moves each file's last write 2 s on: open,
// SetFileTime, close per file.
#include "bench/command_argument.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::wstring folder = CommandArgument();
    WIN32_FIND_DATAW data;
    tollex::win::UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find)
        return 2;
    int failed = 0;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        tollex::win::UniqueFile file(
            CreateFileW((folder + L"\\" + data.cFileName).c_str(), FILE_WRITE_ATTRIBUTES,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, 0, nullptr));
        ULARGE_INTEGER t{{data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime}};
        t.QuadPart += 2 * 10000000ULL;
        const FILETIME lastWrite{t.LowPart, t.HighPart};
        if (!file || !SetFileTime(file.get(), nullptr, nullptr, &lastWrite))
            ++failed;
    } while (FindNextFileW(find.get(), &data));
    return failed ? 1 : 0;
}
