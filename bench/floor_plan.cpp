// The floor for an import's plan: the bare work of listing the recorder's folder and the folder
// imported to (subfolders too) and reading every byte of every file once, with nothing around it.
//   floor_plan.exe "SOURCE" "FOLDER"
#include "bench/command_argument.h"
#include "bench/read_to_end.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::vector<char> buffer(1 << 20);
int failed = 0;

void ReadAll(const std::wstring& path) {
    if (!ReadToEnd(path, buffer))
        ++failed;
}

void ReadFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    tollex::win::UniqueFind find(FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find)
        return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ReadFolder(folder + L"\\" + name);
        else
            ReadAll(folder + L"\\" + name);
    } while (FindNextFileW(find.get(), &data));
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const std::vector<std::wstring> arguments = CommandArguments();
    if (arguments.size() != 2)
        return 2;
    for (const std::wstring& folder : arguments)
        ReadFolder(folder);
    return failed ? 1 : 0;
}
