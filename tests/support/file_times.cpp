#include "tests/support/file_times.h"

#include "tests/support/test_files.h"
#include "win32/unique_handle.h"
#include "tests/support/utf8.h"

#include <cstdio>
#include <cwchar>

namespace tollex::test_support {

FILETIME ToFileTime(std::int64_t ticks) {
    ULARGE_INTEGER u;
    u.QuadPart = static_cast<ULONGLONG>(ticks);
    return {u.LowPart, u.HighPart};
}

std::int64_t ToTicks(const FILETIME& time) {
    ULARGE_INTEGER u;
    u.LowPart = time.dwLowDateTime;
    u.HighPart = time.dwHighDateTime;
    return static_cast<std::int64_t>(u.QuadPart);
}

std::string Describe(const Times& t) {
    char text[200];
    std::snprintf(text, sizeof text, "c %s (%lld) w %s (%lld) a %s (%lld)",
                  LocalStamp(t.creation).c_str(), static_cast<long long>(t.creation),
                  LocalStamp(t.lastWrite).c_str(), static_cast<long long>(t.lastWrite),
                  LocalStamp(t.lastAccess).c_str(), static_cast<long long>(t.lastAccess));
    return text;
}

Times Moved(const Times& t, std::int64_t by) {
    return {t.creation + by, t.lastWrite + by, t.lastAccess + by};
}

std::string StampOf(const SYSTEMTIME& st) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute, st.wSecond);
    return text;
}

std::int64_t CalendarTicks(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    FILETIME ft;
    return SystemTimeToFileTime(&st, &ft) ? ToTicks(ft) : 0;
}

std::int64_t LocalTicks(int year, int month, int day, int hour, int minute, int second) {
    const std::int64_t local = CalendarTicks(year, month, day, hour, minute, second);
    const FILETIME localTime = ToFileTime(local);
    FILETIME utc;
    if (!local || !LocalFileTimeToFileTime(&localTime, &utc))
        return 0;
    return ToTicks(utc);
}

std::optional<SYSTEMTIME> LocalTimeOf(std::int64_t ticks) {
    const FILETIME utc = ToFileTime(ticks);
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st))
        return std::nullopt;
    return st;
}

std::string LocalStamp(std::int64_t ticks) {
    const std::optional<SYSTEMTIME> st = LocalTimeOf(ticks);
    return st ? StampOf(*st) : "?";
}

std::wstring WideLocalStamp(std::int64_t ticks) {
    return Wide(LocalStamp(ticks));
}

std::optional<std::int64_t> StampTicks(const std::wstring& stamp) {
    int y, mo, d, h, mi, s;
    wchar_t end;
    if (stamp.size() != 19 ||
        swscanf(stamp.c_str(), L"%4d-%2d-%2d %2d:%2d:%2d%lc", &y, &mo, &d, &h, &mi, &s, &end) != 6)
        return std::nullopt;
    const std::int64_t ticks = LocalTicks(y, mo, d, h, mi, s);
    return ticks ? std::optional<std::int64_t>(ticks) : std::nullopt;
}

std::int64_t NowTicks() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return ToTicks(ft);
}

std::int64_t OffsetNow() {
    FILETIME utc, local;
    GetSystemTimeAsFileTime(&utc);
    FileTimeToLocalFileTime(&utc, &local);
    return ToTicks(local) - ToTicks(utc);
}

std::optional<Times> ReadTimes(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Long(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return Times{ToTicks(data.ftCreationTime), ToTicks(data.ftLastWriteTime),
                 ToTicks(data.ftLastAccessTime)};
}

bool WriteTimes(const std::wstring& path, const Times& times) {
    const DWORD attributes = Attributes(path);
    const bool readOnly =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    if (readOnly)
        SetAttributes(path, attributes & ~FILE_ATTRIBUTE_READONLY);
    bool ok;
    {
        win::UniqueFile file(CreateFileW(Long(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                                         nullptr));
        const FILETIME c = ToFileTime(times.creation), a = ToFileTime(times.lastAccess),
                       w = ToFileTime(times.lastWrite);
        ok = file && SetFileTime(file.get(), &c, &a, &w);
    }
    if (readOnly)
        SetAttributes(path, attributes);
    return ok;
}

} // namespace tollex::test_support
