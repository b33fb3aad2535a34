/*
 * Works on Windows files by wide path and converts between 100-ns UTC ticks, local times and text.
 * Ticks pass in and out of system calls through ToFileTime and ToTicks, and a date conversion that
 * fails gives 0 or "?". LocalTicks and LocalStamp use the offset in force now, WallTicks and
 * WallStamp the zone's rule for a year, so one date must stay within one pair. The file functions
 * add the long-path prefix themselves; RemoveTree alone expects it already there. The rules kept
 * by RuleOfYear are the only changing state that calls share.
 */
#include "files.h"

#include "unique_handle.h"

#include <cstdio>
#include <cwchar>
#include <map>

namespace tollex::retimer_test {
namespace {

FILETIME ToFileTime(std::int64_t ticks) {
    ULARGE_INTEGER u;
    u.QuadPart = static_cast<ULONGLONG>(ticks);
    return {u.LowPart, u.HighPart};
}

std::int64_t ToTicks(const FILETIME& ft) {
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    return static_cast<std::int64_t>(u.QuadPart);
}

void RemoveTree(const std::wstring& longPath) {
    WIN32_FIND_DATAW data;
    win::UniqueFind find(FindFirstFileW((longPath + L"\\*").c_str(), &data));
    if (find) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring child = longPath + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                // DeleteFileW refuses a read-only file, so the attributes are reset first.
                SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(child.c_str());
            }
        } while (FindNextFileW(find.get(), &data));
    }
    // An open search holds a handle on the folder, which would stop its removal.
    find.reset();
    RemoveDirectoryW(longPath.c_str());
}

// Only the search gets the prefixed path; the plain one is passed down, so the results can be
// compared with paths built from TestFolder::Path(). A folder that cannot be searched adds
// nothing.
void ListFiles(const std::wstring& path, std::vector<std::wstring>& out) {
    WIN32_FIND_DATAW data;
    win::UniqueFind find(FindFirstFileW((Long(path) + L"\\*").c_str(), &data));
    if (!find)
        return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(path + L"\\" + name, out);
        else
            out.push_back(path + L"\\" + name);
    } while (FindNextFileW(find.get(), &data));
}

} // namespace

std::string Describe(const Times& t) {
    char text[200];
    // The ticks stand beside each stamp because a stamp stops at whole seconds: two times 100 ns
    // apart can print alike.
    std::snprintf(text, sizeof text, "c %s (%lld) w %s (%lld) a %s (%lld)",
                  LocalStamp(t.creation).c_str(), static_cast<long long>(t.creation),
                  LocalStamp(t.lastWrite).c_str(), static_cast<long long>(t.lastWrite),
                  LocalStamp(t.lastAccess).c_str(), static_cast<long long>(t.lastAccess));
    return text;
}

std::int64_t LocalTicks(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    FILETIME local, utc;
    // SystemTimeToFileTime checks the fields, so month 13 or 30 February ends here as 0.
    if (!SystemTimeToFileTime(&st, &local) || !LocalFileTimeToFileTime(&local, &utc))
        return 0;
    return ToTicks(utc);
}

std::string LocalStamp(std::int64_t ticks) {
    const FILETIME utc = ToFileTime(ticks);
    FILETIME local;
    SYSTEMTIME st;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &st))
        return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute, st.wSecond);
    return text;
}

std::optional<std::int64_t> StampTicks(const std::wstring& stamp) {
    int y, mo, d, h, mi, s;
    wchar_t end;
    // The length check rejects unpadded text such as "2026-1-1 9:10:12", which would scan as six
    // numbers. A character left after the seconds would be taken by %lc and make the count 7.
    if (stamp.size() != 19 ||
        swscanf(stamp.c_str(), L"%4d-%2d-%2d %2d:%2d:%2d%lc", &y, &mo, &d, &h, &mi, &s, &end) != 6)
        return std::nullopt;
    const std::int64_t ticks = LocalTicks(y, mo, d, h, mi, s);
    return ticks ? std::optional<std::int64_t>(ticks) : std::nullopt;
}

std::wstring WideLocalStamp(std::int64_t ticks) {
    return Wide(LocalStamp(ticks));
}

namespace {

// Kept once read: each costs a registry read (under Wine about 4 ms).
TIME_ZONE_INFORMATION RuleOfYear(int year) {
    // Lives as long as the process, so a change of the system's time zone is not seen for years
    // already asked for.
    static std::map<int, TIME_ZONE_INFORMATION> rules;
    if (const auto kept = rules.find(year); kept != rules.end())
        return kept->second;
    TIME_ZONE_INFORMATION rule{};
    // Null means the zone now in use. If the year's rule cannot be had, the current one stands in
    // and is kept under that year.
    if (!GetTimeZoneInformationForYear(static_cast<USHORT>(year), nullptr, &rule))
        GetTimeZoneInformation(&rule);
    return rules.emplace(year, rule).first->second;
}

// Ticks that cannot be converted give an all-zero SYSTEMTIME. WallStamp recognises it by year 0,
// and in WallOffset SystemTimeToFileTime rejects it.
SYSTEMTIME WallOf(std::int64_t ticks) {
    const FILETIME utc = ToFileTime(ticks);
    SYSTEMTIME st{}, local{};
    if (!FileTimeToSystemTime(&utc, &st))
        return local;
    const TIME_ZONE_INFORMATION rule = RuleOfYear(st.wYear);
    SystemTimeToTzSpecificLocalTime(&rule, &st, &local);
    return local;
}

} // namespace

std::int64_t WallTicks(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME local{};
    local.wYear = static_cast<WORD>(year);
    local.wMonth = static_cast<WORD>(month);
    local.wDay = static_cast<WORD>(day);
    local.wHour = static_cast<WORD>(hour);
    local.wMinute = static_cast<WORD>(minute);
    local.wSecond = static_cast<WORD>(second);
    const TIME_ZONE_INFORMATION rule = RuleOfYear(year);
    SYSTEMTIME st;
    FILETIME utc;
    if (!TzSpecificLocalTimeToSystemTime(&rule, &local, &st) || !SystemTimeToFileTime(&st, &utc))
        return 0;
    return ToTicks(utc);
}

std::string WallStamp(std::int64_t ticks) {
    const SYSTEMTIME st = WallOf(ticks);
    if (st.wYear == 0)
        return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute, st.wSecond);
    return text;
}

std::wstring WideWallStamp(std::int64_t ticks) {
    return Wide(WallStamp(ticks));
}

// Reads the wall time back as if it were UTC and subtracts the true moment: 12:00 UTC shown as
// 13:00 gives 36'000'000'000 ticks, one hour. West of UTC the result is negative.
std::int64_t WallOffset(std::int64_t ticks) {
    const SYSTEMTIME local = WallOf(ticks);
    FILETIME ft;
    if (!SystemTimeToFileTime(&local, &ft))
        return 0;
    // SYSTEMTIME has no unit below the millisecond: of 1'234'567 ticks past a second it keeps
    // 1'230'000, so the other 4'567 must go here too or they would distort the offset.
    const std::int64_t whole = ticks - ticks % 10'000; // both sides to the millisecond
    return ToTicks(ft) - whole;
}

std::int64_t NowTicks() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return ToTicks(ft);
}

std::int64_t OffsetNow() {
    // Both values come from one clock reading; two readings would add the time between them to the
    // offset.
    FILETIME utc, local;
    GetSystemTimeAsFileTime(&utc);
    FileTimeToLocalFileTime(&utc, &local);
    return ToTicks(local) - ToTicks(utc);
}

Times Moved(const Times& t, std::int64_t by) {
    return {t.creation + by, t.lastWrite + by, t.lastAccess + by};
}

// The first call asks for the size, the second fills a string of exactly that size. With an
// explicit length no terminator is counted. Empty text returns early because the system call
// treats length 0 as an error.
std::string Utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                        nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// Under this prefix Windows takes a path literally, so it must be absolute, with backslashes and
// no "." or ".." parts. A path already prefixed comes back unchanged.
std::wstring Long(const std::wstring& path) {
    if (path.rfind(L"\\\\?\\", 0) == 0)
        return path;
    return L"\\\\?\\" + path;
}

// CreateDirectoryW tests and claims a name in one step, so two tests cannot get the same folder.
// The process id separates programs running at once, the counter folders of one process: if 512 is
// taken, 513 is tried. The parent must exist.
TestFolder::TestFolder(const std::wstring& parent) {
    std::wstring base = parent;
    if (base.empty()) {
        wchar_t temp[MAX_PATH + 1];
        const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
        base.assign(temp, n);
    }
    if (!base.empty() && base.back() == L'\\')
        base.pop_back();
    for (unsigned i = GetTickCount() % 100000;; ++i) {
        std::wstring candidate = base + L"\\retimer-" + std::to_wstring(GetCurrentProcessId()) +
                                 L"-" + std::to_wstring(i);
        if (CreateDirectoryW(Long(candidate).c_str(), nullptr)) {
            path_ = candidate;
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return; // path_ stays empty: the test's own checks fail on it
    }
}

TestFolder::~TestFolder() {
    if (!path_.empty())
        RemoveTree(Long(path_));
}

std::vector<std::wstring> TestFolder::Files() const {
    std::vector<std::wstring> files;
    ListFiles(path_, files);
    return files;
}

bool MakeFolder(const std::wstring& path) {
    return CreateDirectoryW(Long(path).c_str(), nullptr) != 0;
}

bool MakeFile(const std::wstring& path, const std::string& content) {
    win::UniqueFile file(CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file &&
           WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written,
                     nullptr) &&
           written == content.size();
}

// FALSE lets the copy replace an existing file. CopyFileW carries over the source's last write
// time and attributes, so a test sets its own afterwards.
bool CopyInto(const std::wstring& from, const std::wstring& to) {
    return CopyFileW(Long(from).c_str(), Long(to).c_str(), FALSE) != 0;
}

std::optional<Times> ReadTimes(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(Long(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    return Times{ToTicks(data.ftCreationTime), ToTicks(data.ftLastWriteTime),
                 ToTicks(data.ftLastAccessTime)};
}

// A read-only file is made writable for the moment and gets its attributes back even when the
// times could not be set. The result speaks for the times alone.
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
                                         nullptr, OPEN_EXISTING, 0, nullptr));
        const FILETIME c = ToFileTime(times.creation), a = ToFileTime(times.lastAccess),
                       w = ToFileTime(times.lastWrite);
        // SetFileTime takes creation, access, write, while Times holds the last write before the
        // last access.
        ok = file && SetFileTime(file.get(), &c, &a, &w);
    }
    if (readOnly)
        SetAttributes(path, attributes);
    return ok;
}

DWORD Attributes(const std::wstring& path) {
    return GetFileAttributesW(Long(path).c_str());
}

bool SetAttributes(const std::wstring& path, DWORD attributes) {
    return SetFileAttributesW(Long(path).c_str(), attributes) != 0;
}

bool Exists(const std::wstring& path) {
    return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

bool Remove(const std::wstring& path) {
    return DeleteFileW(Long(path).c_str()) != 0;
}

// The file stays on the volume to occupy the space. Any failed or short write counts as full. Each
// piece size is tried at most 100'000 times, so a volume with more than 6'604'800'000 bytes free
// ends in false.
bool FillVolume(const std::wstring& path, std::uint32_t leave) {
    win::UniqueFile file(CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    static const std::string chunk(65536, 'x');
    std::uint64_t size = 0;
    bool full = false;
    // Large pieces until one is not taken whole, then small ones for the last clusters.
    for (DWORD piece : {65536u, 512u}) {
        for (int i = 0; i < 100000; ++i) {
            DWORD written = 0;
            const BOOL ok = WriteFile(file.get(), chunk.data(), piece, &written, nullptr);
            size += written;
            if (!ok || written < piece) {
                full = true;
                break;
            }
        }
    }
    LARGE_INTEGER end;
    // With 1'000'000 bytes written and 4'096 to leave, the file is cut to 995'904. The comparison
    // keeps the unsigned subtraction from wrapping when less than `leave` was written.
    end.QuadPart = static_cast<LONGLONG>(size > leave ? size - leave : 0);
    return full && SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get());
}

// Sharing everything lets a writer carry on, so the last line read may be incomplete. An empty
// file gives an empty string, one that cannot be opened gives nothing.
std::optional<std::string> ReadShared(const std::wstring& path) {
    win::UniqueFile file(CreateFileW(Long(path).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return std::nullopt;
    std::string content;
    char buffer[65536];
    DWORD n = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr) && n > 0)
        content.append(buffer, n);
    return content;
}

std::wstring Environment(const wchar_t* name) {
    wchar_t value[4096];
    const DWORD n = GetEnvironmentVariableW(name, value, 4096);
    // For a value that does not fit, n is the size needed, terminator included. Up to 4095
    // characters are returned; a longer value comes back empty, like an unset one.
    return n > 0 && n < 4096 ? std::wstring(value, n) : std::wstring();
}

} // namespace tollex::retimer_test
