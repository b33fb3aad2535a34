#include "retimer/engine/journal_file.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/logic/digits.h"
#include "retimer/logic/journal.h"
#include "retimer/logic/journal_names.h"
#include "retimer/engine/long_path.h"
#include "core/paths.h"
#include "retimer/engine/wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

// The journal's full path in `folder` (which ends in its '\\').
std::wstring Name(const std::wstring& folder, const retime::JournalStamp& started, int sequence, bool partial = false) {
    return folder + Wide(retime::JournalName(started, sequence, partial));
}

win::UniqueFile OpenToRead(const std::wstring& fullPath) {
    return win::UniqueFile(::CreateFileW(LongPath(fullPath).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
}

std::optional<std::uint64_t> SizeOf(HANDLE file) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size) || size.QuadPart < 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

// Up to `size` bytes from the start: fewer when the file ends sooner.
std::string ReadAll(HANDLE file, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!::ReadFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr) || got == 0)
            break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

std::optional<std::wstring> DefaultJournalFolder() {
    wchar_t buffer[32768];
    DWORD n = ::GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, 32768);
    std::wstring base;
    if (n > 0 && n < 32768) {
        base = buffer;
    } else {
        n = ::GetEnvironmentVariableW(L"USERPROFILE", buffer, 32768);
        if (n == 0 || n >= 32768)
            return std::nullopt;
        base = std::wstring(buffer) + L"\\AppData\\Local";
    }
    return paths::Join(paths::WithoutTrailingSeparator(base), L"Tollex\\journal");
}

std::optional<JournalFile> JournalFile::WriteAhead(const std::wstring& folder, std::string_view header,
                                                   std::size_t count,
                                                   const std::function<std::string(std::size_t)>& lineOf,
                                                   std::string& error) {
    const std::optional<std::wstring> where = folder.empty() ? DefaultJournalFolder() : std::optional(folder);
    if (!where) {
        error = retime::Reason(retime::Why::kJournalNoFolder);
        return std::nullopt;
    }
    std::optional<JournalFile> journal = Create(*where, error);
    if (!journal)
        return std::nullopt;
    bool written = journal->Write(header);
    std::string lines;
    for (std::size_t i = 0; written && i < count; ++i) {
        lines += lineOf(i);
        if (lines.size() >= 1 << 16) {
            written = journal->Write(lines);
            lines.clear();
        }
    }
    if (written && journal->Write(lines) && journal->Flush() && journal->Publish())
        return journal;
    error = retime::Reason(retime::Why::kJournalNotWritten, static_cast<unsigned>(::GetLastError()));
    journal->Discard();
    return std::nullopt;
}

std::optional<JournalFile> JournalFile::Create(const std::wstring& given, std::string& error) {
    const auto full = FullPath(given);
    if (!full || !MakeFolders(*full)) {
        error = retime::Reason(retime::Why::kJournalFolderNotMade, static_cast<unsigned>(::GetLastError()));
        return std::nullopt;
    }
    SYSTEMTIME now{};
    ::GetSystemTime(&now);
    // Names sort as the runs started (journal_names.h).
    std::wstring folder = paths::WithTrailingSeparator(*full);
    const retime::JournalStamp started{now.wYear,   now.wMonth,  now.wDay,         now.wHour,
                                       now.wMinute, now.wSecond, now.wMilliseconds};
    for (int sequence = 0; sequence < retime::kJournalSequences; ++sequence) {
        if (::GetFileAttributesW(LongPath(Name(folder, started, sequence)).c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        std::wstring path = Name(folder, started, sequence, true);
        // Shared for deleting, so that it can be renamed while open.
        win::UniqueFile file(::CreateFileW(LongPath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                           nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file)
            return JournalFile(std::move(file), std::move(path), std::move(folder), started, sequence);
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            error = retime::Reason(retime::Why::kJournalNotCreated, static_cast<unsigned>(::GetLastError()));
            return std::nullopt;
        }
    }
    error = retime::Reason(retime::Why::kJournalTooManyRuns);
    return std::nullopt;
}

bool JournalFile::Write(std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        DWORD written = 0;
        if (!::WriteFile(file_.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written,
                         nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

bool JournalFile::Flush() { return ::FlushFileBuffers(file_.get()); }

bool JournalFile::Publish() {
    // Another run of the same millisecond may have published the name since: the next one
    // still sorts after the runs before.
    for (int sequence = sequence_; sequence < retime::kJournalSequences; ++sequence) {
        std::wstring name = Name(folder_, started_, sequence);
        if (::MoveFileExW(LongPath(path_).c_str(), LongPath(name).c_str(), MOVEFILE_WRITE_THROUGH)) {
            path_ = std::move(name);
            return true;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

void JournalFile::Discard() {
    file_.reset();
    ::DeleteFileW(LongPath(path_).c_str());
}

std::vector<std::wstring> JournalsIn(const std::wstring& folder) {
    std::vector<std::wstring> journals;
    const auto full = FullPath(folder);
    if (!full)
        return journals;
    const std::wstring dir = paths::WithTrailingSeparator(*full);
    WIN32_FIND_DATAW found{};
    win::UniqueFind find(::FindFirstFileExW(LongPath(dir + Wide(retime::kJournalSearchPattern)).c_str(),
                                            FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (!find)
        return journals;
    do {
        const std::wstring name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && retime::IsJournalName(U16(name)))
            journals.push_back(dir + name);
    } while (::FindNextFileW(find.get(), &found));
    return journals;
}

std::optional<std::wstring> NewestJournal(const std::wstring& folder, std::int64_t now) {
    std::optional<std::wstring> newest;
    std::int64_t newestStart = 0;
    for (std::wstring& path : JournalsIn(folder)) {
        // The header is the first line: no need to read a long journal whole.
        std::optional<std::string> bytes = ReadStartOfFile(path, 1 << 16);
        if (!bytes)
            continue;
        bytes->resize(bytes->find('\n') == std::string::npos ? 0 : bytes->find('\n') + 1);
        const retime::JournalContents journal = retime::ReadJournal(*bytes);
        if (!journal.valid || journal.header.started > now)
            continue;
        if (!newest || journal.header.started > newestStart ||
            (journal.header.started == newestStart && retime::JournalNameBefore(U16(*newest), U16(path)))) {
            newestStart = journal.header.started;
            newest = std::move(path);
        }
    }
    return newest;
}

std::optional<std::string> ReadStartOfFile(const std::wstring& fullPath, std::size_t limit) {
    win::UniqueFile file(::CreateFileW(LongPath(fullPath).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return std::nullopt;
    std::string bytes(limit, '\0');
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data(), static_cast<DWORD>(limit), &got, nullptr))
        return std::nullopt;
    bytes.resize(got);
    return bytes;
}

std::optional<std::string> ReadWholeFile(const std::wstring& fullPath, std::size_t limit) {
    const win::UniqueFile file = OpenToRead(fullPath);
    const std::optional<std::uint64_t> size = file ? SizeOf(file.get()) : std::nullopt;
    if (!size || *size > limit)
        return std::nullopt;
    return ReadAll(file.get(), static_cast<std::size_t>(*size));
}

JournalBytes ReadJournalFile(const std::wstring& fullPath) {
    JournalBytes read;
    const win::UniqueFile file = OpenToRead(fullPath);
    const std::optional<std::uint64_t> size = file ? SizeOf(file.get()) : std::nullopt;
    if (!size) {
        read.error = retime::Reason(retime::Why::kJournalUnreadable, static_cast<unsigned>(::GetLastError()));
    } else if (*size > kJournalLimit) {
        read.tooLarge = true;
        read.error = retime::Reason(retime::Why::kJournalTooLarge,
                                    {std::to_string(*size >> 20), std::to_string(kJournalLimit >> 20)});
    } else {
        read.bytes = ReadAll(file.get(), static_cast<std::size_t>(*size));
        if (!read.bytes)
            read.error = retime::Reason(retime::Why::kJournalUnreadable, static_cast<unsigned>(::GetLastError()));
    }
    return read;
}

bool WriteWholeFile(const std::wstring& fullPath, std::string_view bytes) {
    win::UniqueFile file(::CreateFileW(LongPath(fullPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    for (std::size_t done = 0; done < bytes.size();) {
        DWORD written = 0;
        if (!::WriteFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &written, nullptr) ||
            written == 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace tollex::retimer
