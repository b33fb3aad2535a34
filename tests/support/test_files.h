// Helpers of the batch corrector's Wine tests: throwaway folders of files with chosen times
// (any name, any path length), times read from outside the program, and runs of the real
// retimer.exe with its output and exit code.
#pragma once

#include "types.h"

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::retimer::testing {

using retime::FileTimes;
using retime::Ticks;

// UTC ticks of a local date-time at the offset in force now (TZ=CST-8 in the test runs).
Ticks Local(int year, int month, int day, int hour, int minute, int second);
Ticks OffsetNow();

class TempFolder {
public:
    explicit TempFolder(const std::wstring& name = L"retimer");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::wstring& Path() const { return path_; }
    // A file (and the folders above it) with these bytes and all three times set to `time`.
    std::wstring File(const std::wstring& relative, Ticks time, const std::string& bytes = "data");

private:
    std::wstring path_;
};

// Removes `path` with everything in it, read-only files too.
void RemoveTree(const std::wstring& path);

FileTimes TimesOf(const std::wstring& path); // through a handle; zeros when it cannot be opened
bool SetTimes(const std::wstring& path, const FileTimes& times);
DWORD AttributesOf(const std::wstring& path);

// A PCM WAV of the given play time (8 kHz, mono, 8 bits).
std::string Wav(int milliseconds);

struct RunResult {
    DWORD exitCode = 0xFFFFFFFF;
    std::string output; // standard output and error, UTF-8
};

// retimer.exe from beside the test, with these arguments and extra environment variables
// ("NAME=value"), waited for at most 60 s.
RunResult RunRetimer(const std::vector<std::wstring>& args, const std::vector<std::wstring>& environment = {});

std::string ReadFileBytes(const std::wstring& path);
std::vector<std::wstring> FilesIn(const std::wstring& folder);

} // namespace tollex::retimer::testing
