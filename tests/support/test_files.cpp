#include "test_files.h"

#include "civil_time.h"
#include "long_path.h"
#include "unique_handle.h"

#include <cstring>

namespace tollex::retimer::testing {

namespace {

FILETIME Ft(Ticks t) { return {static_cast<DWORD>(t), static_cast<DWORD>(static_cast<std::uint64_t>(t) >> 32)}; }
Ticks Tk(const FILETIME& f) { return static_cast<Ticks>((std::uint64_t(f.dwHighDateTime) << 32) | f.dwLowDateTime); }

std::wstring Quote(const std::wstring& arg) {
    // The run time's rule: backslashes before a quotation mark are doubled.
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        slashes = 0;
        out.push_back(c);
    }
    out.append(2 * slashes, L'\\');
    return out + L"\"";
}

} // namespace

void RemoveTree(const std::wstring& path) {
    WIN32_FIND_DATAW entry;
    win::UniqueFind find(FindFirstFileW(LongPath(path + L"\\*").c_str(), &entry));
    if (find) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..")
                continue;
            const std::wstring full = path + L"\\" + name;
            SetFileAttributesW(LongPath(full).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileW(LongPath(full).c_str());
        } while (FindNextFileW(find.get(), &entry));
    }
    find.reset();
    RemoveDirectoryW(LongPath(path).c_str());
}

Ticks OffsetNow() {
    FILETIME utc{}, local{};
    GetSystemTimeAsFileTime(&utc);
    FileTimeToLocalFileTime(&utc, &local);
    return Tk(local) - Tk(utc);
}

Ticks Local(int year, int month, int day, int hour, int minute, int second) {
    return DateTimeToTicks({year, month, day, hour, minute, second}) - OffsetNow();
}

TempFolder::TempFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH * 2];
    GetTempPathW(MAX_PATH * 2, temp);
    static int counter = 0;
    path_ = std::wstring(temp) + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter);
    RemoveTree(path_);
    CreateDirectoryW(path_.c_str(), nullptr);
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::wstring TempFolder::File(const std::wstring& relative, Ticks time, const std::string& bytes) {
    std::wstring full = path_;
    for (std::size_t start = 0;;) {
        const std::size_t slash = relative.find(L'\\', start);
        if (slash == std::wstring::npos)
            break;
        full = path_ + L"\\" + relative.substr(0, slash);
        CreateDirectoryW(LongPath(full).c_str(), nullptr);
        start = slash + 1;
    }
    full = path_ + L"\\" + relative;
    {
        win::UniqueFile file(CreateFileW(LongPath(full).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        if (file && !bytes.empty())
            WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    SetTimes(full, {time, time, time});
    return full;
}

FileTimes TimesOf(const std::wstring& path) {
    win::UniqueFile file(CreateFileW(LongPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    FILETIME c{}, a{}, w{};
    if (!file || !GetFileTime(file.get(), &c, &a, &w))
        return {};
    return {Tk(c), Tk(a), Tk(w)};
}

bool SetTimes(const std::wstring& path, const FileTimes& times) {
    const DWORD attributes = GetFileAttributesW(LongPath(path).c_str());
    SetFileAttributesW(LongPath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    bool ok;
    {
        win::UniqueFile file(CreateFileW(LongPath(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                         nullptr));
        const FILETIME c = Ft(times.creation), a = Ft(times.lastAccess), w = Ft(times.lastWrite);
        ok = file && SetFileTime(file.get(), &c, &a, &w);
    }
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(LongPath(path).c_str(), attributes);
    return ok;
}

DWORD AttributesOf(const std::wstring& path) { return GetFileAttributesW(LongPath(path).c_str()); }

std::string Wav(int milliseconds) {
    const std::uint32_t rate = 8000, data = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string w = "RIFF";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<char>(v));
        w.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + data);
    w += "WAVEfmt ";
    u32(16);
    u16(1);    // PCM
    u16(1);    // mono
    u32(rate); // samples per second
    u32(rate); // bytes per second
    u16(1);    // block align
    u16(8);    // bits per sample
    w += "data";
    u32(data);
    w.append(data, '\x80');
    return w;
}

RunResult RunRetimer(const std::vector<std::wstring>& args, const std::vector<std::wstring>& environment) {
    RunResult result;
    wchar_t self[MAX_PATH * 2];
    GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    std::wstring exe = self;
    exe = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"retimer.exe";
    std::wstring line = Quote(exe);
    for (const auto& arg : args)
        line += L" " + Quote(arg);

    wchar_t temp[MAX_PATH * 2];
    GetTempPathW(MAX_PATH * 2, temp);
    static int counter = 0;
    const std::wstring outPath = std::wstring(temp) + L"retimer-out-" +
                                 std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    win::UniqueFile out(CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr));
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nullptr;
    si.hStdOutput = out.get();
    si.hStdError = out.get();

    for (const auto& variable : environment) {
        const auto eq = variable.find(L'=');
        SetEnvironmentVariableW(variable.substr(0, eq).c_str(), variable.substr(eq + 1).c_str());
    }
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &si, &pi);
    for (const auto& variable : environment)
        SetEnvironmentVariableW(variable.substr(0, variable.find(L'=')).c_str(), nullptr);
    if (!started)
        return result;
    win::UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
    if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 99);
        result.output = "(timed out)";
        return result;
    }
    GetExitCodeProcess(process.get(), &result.exitCode);
    out.reset();
    result.output = ReadFileBytes(outPath);
    DeleteFileW(outPath.c_str());
    return result;
}

std::string ReadFileBytes(const std::wstring& path) {
    win::UniqueFile file(CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (file && ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    return bytes;
}

std::vector<std::wstring> FilesIn(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    win::UniqueFind find(FindFirstFileW(LongPath(folder + L"\\*").c_str(), &entry));
    if (find) {
        do {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(folder + L"\\" + entry.cFileName);
        } while (FindNextFileW(find.get(), &entry));
    }
    return names;
}

} // namespace tollex::retimer::testing
