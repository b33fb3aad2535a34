// Files for the batch corrector's end-to-end tests, by wide path: throwaway folders, file times
// as 100-ns UTC ticks, attributes, and local stamps in the program's rule.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer_test {

inline constexpr std::int64_t kSecond = 10'000'000;
inline constexpr std::int64_t kMinute = 60 * kSecond;
inline constexpr std::int64_t kHour = 60 * kMinute;
inline constexpr std::int64_t kDay = 24 * kHour;

struct Times {
    std::int64_t creation = 0, lastWrite = 0, lastAccess = 0; // 100-ns ticks since 1601, UTC
    bool operator==(const Times&) const = default;
};
std::string Describe(const Times& t); // local stamps with ticks, for failure messages
// Every one of the three times moved by `by`.
Times Moved(const Times& t, std::int64_t by);

// Ticks of a local date-time, converted with the offset in force now.
std::int64_t LocalTicks(int year, int month, int day, int hour, int minute, int second);
// "YYYY-MM-DD HH:MM:SS" of ticks, local with the offset in force now (sub-seconds dropped).
std::string LocalStamp(std::int64_t ticks);
std::wstring WideLocalStamp(std::int64_t ticks);
// Ticks of a "YYYY-MM-DD HH:MM:SS" local stamp; nothing for any other text.
std::optional<std::int64_t> StampTicks(const std::wstring& stamp);
// The same by the zone's rule of each date's own year (the system's conversions with
// GetTimeZoneInformationForYear), as Explorer reads a file time that the volume keeps in UTC.
// WallTicks of a wall time the clocks skip or repeat is the system's choice.
std::int64_t WallTicks(int year, int month, int day, int hour, int minute, int second);
std::string WallStamp(std::int64_t ticks);
std::wstring WideWallStamp(std::int64_t ticks);
// The offset (local - UTC) by that rule at a UTC moment.
std::int64_t WallOffset(std::int64_t ticks);
// The PC's present time in ticks.
std::int64_t NowTicks();
// The local offset in force now (local = UTC + offset), as the system converts this moment.
std::int64_t OffsetNow();

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& utf8);

// The \\?\ form of a full path, which every file function below uses so that long paths work.
std::wstring Long(const std::wstring& path);
// A folder of its own under `parent` (default: the temp folder), removed with everything in it.
class TestFolder {
public:
    explicit TestFolder(const std::wstring& parent = {});
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::wstring& Path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Every file path below the folder, sorted.
    std::vector<std::wstring> Files() const;

private:
    std::wstring path_;
};

bool MakeFolder(const std::wstring& path);
bool MakeFile(const std::wstring& path, const std::string& content = "voice memo");
bool CopyInto(const std::wstring& from, const std::wstring& to);
std::optional<Times> ReadTimes(const std::wstring& path);
bool WriteTimes(const std::wstring& path, const Times& times);
DWORD Attributes(const std::wstring& path); // INVALID_FILE_ATTRIBUTES when absent
bool SetAttributes(const std::wstring& path, DWORD attributes);
bool Exists(const std::wstring& path);
bool Remove(const std::wstring& path);
// Makes `path` a file that fills its volume, then gives `leave` bytes of it back, so that about
// that much is left for writing there; false when the volume did not fill.
bool FillVolume(const std::wstring& path, std::uint32_t leave);
// The whole content of a file that another process may be writing (shared read, write, delete).
std::optional<std::string> ReadShared(const std::wstring& path);
// The value of an environment variable, empty when unset.
std::wstring Environment(const wchar_t* name);
// A variable of this process's environment, which the programs it starts inherit, for a scope;
// a null value leaves it unset.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
        SetEnvironmentVariableW(name, value);
    }
    ~ScopedVariable() { SetEnvironmentVariableW(name_, nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const wchar_t* name_;
};

} // namespace tollex::retimer_test
