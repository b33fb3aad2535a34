// The floor for the import: the bare work of copying a recorder's recordings and checking them,
// with nothing around it. Copies every file under the source folder (subfolders too) into the
// destination folder with CopyFileW, then reads each copy back once.
//   floor_import.exe "SOURCE" "DESTINATION"
#include "bench/command_argument.h"
#include "bench/read_to_end.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::vector<char> buffer(1 << 20);
int failed = 0;

void ReadBack(const std::wstring& path) {
    if (!ReadToEnd(path, buffer))
        ++failed;
}

void CopyFolder(const std::wstring& folder, const std::wstring& to) {
    WIN32_FIND_DATAW data;
    tollex::win::UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find)
        return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            CopyFolder(folder + L"\\" + name, to);
            continue;
        }
        const std::wstring copy = to + L"\\" + name;
        if (!CopyFileW((folder + L"\\" + name).c_str(), copy.c_str(), TRUE))
            ++failed;
        else
            ReadBack(copy);
    } while (FindNextFileW(find.get(), &data));
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::vector<std::wstring> arguments = CommandArguments();
    if (arguments.size() != 2)
        return 2;
    CreateDirectoryW(arguments[1].c_str(), nullptr);
    CopyFolder(arguments[0], arguments[1]);
    return failed ? 1 : 0;
}
