#include "import_engine_stand_in.h"

#include "civil_time.h"
#include "digits.h"
#include "drives.h"
#include "listing.h"
#include "long_path.h"
#include "natural_order.h"
#include "system_error_text.h"
#include "unique_handle.h"
#include "utf.h"
#include "volume_kinds.h"
#include "wide.h"

#include <set>

namespace tollex::retimer::import_window {

namespace {

std::wstring NameOf(const std::wstring& path) { return path.substr(path.find_last_of(L'\\') + 1); }

std::wstring Folded(std::wstring path) {
    for (wchar_t& c : path)
        c = static_cast<wchar_t>(retime::FoldCase(static_cast<char16_t>(c)));
    return path;
}

std::wstring Date(const LocalDateTime& t) {
    std::wstring text;
    retime::AppendDecimal(text, t.year, 4);
    text += L'-';
    retime::AppendDecimal(text, t.month, 2);
    text += L'-';
    retime::AppendDecimal(text, t.day, 2);
    return text;
}

std::wstring Time(const LocalDateTime& t) {
    std::wstring text;
    retime::AppendDecimal(text, t.hour, 2);
    text += L'.';
    retime::AppendDecimal(text, t.minute, 2);
    text += L'.';
    retime::AppendDecimal(text, t.second, 2);
    return text;
}

// "NAME (n).EXT" for n from 2.
std::wstring Numbered(const std::wstring& path, int n) {
    if (n <= 1)
        return path;
    const std::size_t slash = path.find_last_of(L'\\');
    std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || dot < slash)
        dot = path.size();
    std::wstring number;
    retime::AppendDecimal(number, n);
    return path.substr(0, dot) + L" (" + number + L")" + path.substr(dot);
}

std::optional<std::uint64_t> SizeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(LongPath(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool SameBytes(const std::wstring& a, const std::wstring& b) {
    constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
    win::UniqueFile fa(::CreateFileW(LongPath(a).c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, 0, nullptr));
    win::UniqueFile fb(::CreateFileW(LongPath(b).c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!fa || !fb)
        return false;
    std::vector<char> ba(1 << 16), bb(1 << 16);
    for (;;) {
        DWORD na = 0, nb = 0;
        if (!::ReadFile(fa.get(), ba.data(), static_cast<DWORD>(ba.size()), &na, nullptr) ||
            !::ReadFile(fb.get(), bb.data(), static_cast<DWORD>(bb.size()), &nb, nullptr) || na != nb)
            return false;
        if (na == 0)
            return true;
        if (!std::equal(ba.begin(), ba.begin() + na, bb.begin()))
            return false;
    }
}

bool MakeFolders(const std::wstring& folder) {
    if (::CreateDirectoryW(LongPath(folder).c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS)
        return true;
    const std::size_t slash = folder.find_last_of(L'\\');
    if (slash == std::wstring::npos || slash < 3 || !MakeFolders(folder.substr(0, slash)))
        return false;
    return ::CreateDirectoryW(LongPath(folder).c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

std::string ReasonOf(DWORD error) {
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "held open";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return "gone";
    default: return retime::ToUtf8(U16(win::SystemErrorText(error)));
    }
}

struct CopyContext {
    const ImportRunCalls* calls;
    std::uint64_t before; // bytes copied before this file
    std::size_t files, current;
};

DWORD CALLBACK OnCopied(LARGE_INTEGER, LARGE_INTEGER transferred, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE,
                        HANDLE, void* data) {
    auto* context = static_cast<CopyContext*>(data);
    if (context->calls->cancel && ::WaitForSingleObject(context->calls->cancel, 0) == WAIT_OBJECT_0)
        return PROGRESS_CANCEL;
    if (context->calls->progress)
        context->calls->progress(context->before + static_cast<std::uint64_t>(transferred.QuadPart), context->files,
                                 context->current);
    return PROGRESS_CONTINUE;
}

bool SetTimes(const std::wstring& path, const retime::FileTimes& times) {
    win::UniqueFile f(::CreateFileW(LongPath(path).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const FILETIME c = ToFileTime(times.creation), a = ToFileTime(times.lastAccess), w = ToFileTime(times.lastWrite);
    return f && ::SetFileTime(f.get(), &c, &a, &w);
}

} // namespace

std::vector<ImportItem> PlanImportItems(const ImportRequest& request) {
    std::vector<ImportItem> items;
    VolumeKinds volumes;
    std::wstring source = request.source;
    while (source.size() > 3 && source.back() == L'\\')
        source.pop_back();
    Listing listing = ListFiles({U16(source)}, true, true, volumes);
    std::vector<retime::FileFacts> recordings;
    for (retime::FileFacts& f : listing.files)
        if (IsRecordingName(Wide(f.path)))
            recordings.push_back(std::move(f));
    const retime::Plan plan = retime::BuildPlan(std::move(recordings), request.correction, request.clock);
    const retime::VolumeKind volume = volumes.Of(request.folder + L"\\");
    std::set<std::wstring> taken; // folded destinations of this plan
    for (const retime::PlanEntry& e : plan.entries) {
        ImportItem item;
        item.source = Wide(e.file.path);
        item.size = SizeOf(item.source).value_or(0);
        item.lengthKnown = e.file.length.known;
        item.length = e.file.length.ticks;
        item.times = e.newTimes;
        item.volume = volume;
        item.offsetShown = request.clock.OffsetAt(item.times.lastWrite, volume);
        item.remove = request.remove && !(e.file.attributes & FILE_ATTRIBUTE_READONLY);
        const retime::Ticks start = item.lengthKnown ? item.times.lastWrite - item.length : item.times.lastWrite;
        const LocalDateTime local = TicksToDateTime(start + request.clock.OffsetAt(start, volume));
        std::wstring path = request.folder;
        if (request.dayFolders)
            path += L"\\" + Date(local);
        path += L"\\";
        if (request.datedNames)
            path += Date(local) + L" " + Time(local) + L" ";
        path += NameOf(item.source);
        if (!plan.ok || e.outcome == retime::Outcome::kSkipped || e.outcome == retime::Outcome::kRefused) {
            item.state = ItemState::kCannot;
            item.reason = plan.ok ? e.reason : plan.error;
            item.destination = path;
            items.push_back(std::move(item));
            continue;
        }
        // The first free name, unless a file of the same contents already has one of them.
        for (int n = 1;; ++n) {
            const std::wstring candidate = Numbered(path, n);
            if (taken.count(Folded(candidate)))
                continue;
            const auto size = SizeOf(candidate);
            if (!size && ::GetFileAttributesW(LongPath(candidate).c_str()) == INVALID_FILE_ATTRIBUTES) {
                item.destination = candidate;
                break;
            }
            if (size && *size == item.size && SameBytes(item.source, candidate)) {
                item.destination = candidate;
                item.state = ItemState::kAlreadyImported;
                item.remove = false;
                break;
            }
        }
        taken.insert(Folded(item.destination));
        items.push_back(std::move(item));
    }
    return items;
}

void RunImportItems(std::vector<ImportItem>& items, const ImportRunCalls& calls) {
    std::uint64_t bytes = 0;
    std::size_t files = 0;
    bool cancelled = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ImportItem& item = items[i];
        if (item.state != ItemState::kToImport)
            continue;
        if (calls.beforeEachFile)
            calls.beforeEachFile(i);
        cancelled = cancelled || (calls.cancel && ::WaitForSingleObject(calls.cancel, 0) == WAIT_OBJECT_0);
        if (cancelled) {
            item.state = ItemState::kNotReached;
            continue;
        }
        const std::wstring folder = item.destination.substr(0, item.destination.find_last_of(L'\\'));
        const std::wstring partial = item.destination + L".partial";
        if (!MakeFolders(folder)) {
            item.state = ItemState::kFailed;
            item.reason = ReasonOf(::GetLastError());
            continue;
        }
        CopyContext context{&calls, bytes, files, i};
        BOOL cancelFlag = FALSE;
        if (!::CopyFileExW(LongPath(item.source).c_str(), LongPath(partial).c_str(), &OnCopied, &context, &cancelFlag,
                           COPY_FILE_FAIL_IF_EXISTS)) {
            const DWORD error = ::GetLastError();
            ::DeleteFileW(LongPath(partial).c_str());
            if (error == ERROR_REQUEST_ABORTED) {
                cancelled = true;
                item.state = ItemState::kNotReached;
            } else {
                item.state = ItemState::kFailed;
                item.reason = ReasonOf(error);
            }
            continue;
        }
        // The copy is the recording's only once it holds the same bytes, under its own name.
        const DWORD attributes = ::GetFileAttributesW(LongPath(partial).c_str());
        ::SetFileAttributesW(LongPath(partial).c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
        const bool timed = SetTimes(partial, item.times);
        if (!timed || !SameBytes(item.source, partial) ||
            !::MoveFileExW(LongPath(partial).c_str(), LongPath(item.destination).c_str(), MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = ::GetLastError();
            ::DeleteFileW(LongPath(partial).c_str());
            item.state = ItemState::kFailed;
            item.reason = timed ? ReasonOf(error) : "its copy's times could not be set";
            continue;
        }
        item.state = ItemState::kImported;
        bytes += item.size;
        ++files;
        if (item.remove) {
            if (::DeleteFileW(LongPath(item.source).c_str()))
                item.removed = true;
            else
                item.reason = ReasonOf(::GetLastError());
        }
        if (calls.progress)
            calls.progress(bytes, files, i);
    }
}

} // namespace tollex::retimer::import_window
