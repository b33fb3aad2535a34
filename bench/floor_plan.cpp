// The floor for an import's plan: the bare work of listing the recorder's folder and the folder
// imported to (subfolders too) and reading every byte of every file once, with nothing around it.
//   floor_plan.exe "SOURCE" "FOLDER"
#include "unique_handle.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// The quoted arguments after the program's own path.
std::vector<std::wstring> Arguments() {
    std::vector<std::wstring> arguments;
    const wchar_t* p = GetCommandLineW();
    bool first = true;
    while (*p) {
        while (*p == L' ')
            ++p;
        if (!*p)
            break;
        std::wstring argument;
        const bool quoted = *p == L'"';
        if (quoted)
            ++p;
        for (; *p && (quoted ? *p != L'"' : *p != L' '); ++p)
            argument += *p;
        if (*p == L'"')
            ++p;
        if (!first)
            arguments.push_back(argument);
        first = false;
    }
    return arguments;
}

std::vector<char> buffer(1 << 20);
int failed = 0;

void ReadAll(const std::wstring& path) {
    tollex::win::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                             nullptr));
    DWORD got = 0;
    if (!file) {
        ++failed;
        return;
    }
    while (ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) {
    }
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
    const std::vector<std::wstring> arguments = Arguments();
    if (arguments.size() != 2)
        return 2;
    for (const std::wstring& folder : arguments)
        ReadFolder(folder);
    return failed ? 1 : 0;
}
