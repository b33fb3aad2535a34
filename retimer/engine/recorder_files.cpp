#include "retimer/engine/recorder_files.h"

#include "retimer/engine/long_path.h"
#include "retimer/engine/system_paths.h"
#include "core/paths.h"
#include "win32/unique_handle.h"

#include <cstdint>

namespace tollex::retimer {

const std::string kLinkReason = retime::Reason(retime::Why::kLink);
const std::string kRecorderOwnReason = retime::Reason(retime::Why::kRecorderOwn);

namespace {

std::wstring WithoutEndSlash(const std::wstring& path) { return paths::WithoutAnyTrailingSeparator(path); }

} // namespace

std::optional<std::wstring> FinalPathOf(HANDLE file) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()),
                                                    FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0)
            return std::nullopt;
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.assign(n + 1, L'\0');
    }
}

std::optional<retime::FileId> FileIdOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info))
        return std::nullopt;
    return retime::FileId{info.dwVolumeSerialNumber,
                          (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::optional<std::wstring> ObjectNameOf(HANDLE file) {
    struct Name { // OBJECT_NAME_INFORMATION
        USHORT length, maximumLength;
        wchar_t* buffer;
    };
    using Query = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    // Looked up at each call: a function-local static would bring in the run time's thread-safe
    // statics and the threads library behind them.
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    if (!query)
        return std::nullopt;
    constexpr int kObjectNameInformation = 1;
    // The longest name a UNICODE_STRING holds, after its header.
    std::vector<std::uint64_t> block((sizeof(Name) + 0x10000) / sizeof(std::uint64_t) + 1);
    ULONG got = 0;
    if (query(file, kObjectNameInformation, block.data(), static_cast<ULONG>(block.size() * sizeof(block[0])), &got) <
        0)
        return std::nullopt;
    const Name* name = reinterpret_cast<const Name*>(block.data());
    if (!name->buffer || name->length == 0)
        return std::nullopt;
    return std::wstring(name->buffer, name->length / sizeof(wchar_t));
}

RecorderPaths::RecorderPaths(const std::vector<std::wstring>& fullSources) {
    for (const std::wstring& source : fullSources) {
        std::wstring folder = source;
        const DWORD attributes = ::GetFileAttributesW(LongPath(source).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            folder = source.substr(0, source.find_last_of(L'\\') + 1);
        win::UniqueFile opened(::CreateFileW(LongPath(folder).c_str(), FILE_READ_ATTRIBUTES,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        std::optional<std::wstring> final = opened ? FinalPathOf(opened.get()) : std::nullopt;
        std::optional<std::wstring> object = opened ? ObjectNameOf(opened.get()) : std::nullopt;
        roots_.push_back({std::move(folder), final ? WithoutEndSlash(std::move(*final)) : std::wstring(),
                          object ? WithoutEndSlash(std::move(*object)) : std::wstring()});
    }
}

const RecorderPaths::Root* RecorderPaths::RootOf(const std::wstring& listed) const {
    const Root* best = nullptr;
    for (const Root& root : roots_)
        if (SystemPathBelow(listed, root.listed) && (!best || root.listed.size() > best->listed.size()))
            best = &root;
    return best;
}

std::optional<std::wstring> RecorderPaths::SourceOf(const std::wstring& listed) const {
    const Root* root = RootOf(listed);
    return root ? std::optional<std::wstring>(root->listed) : std::nullopt;
}

bool RecorderPaths::IsListedFile(HANDLE file, const std::wstring& listed) const {
    const Root* root = RootOf(listed);
    if (!root)
        return false;
    const std::wstring rest(*SystemPathBelow(listed, root->listed));
    if (!root->final.empty())
        if (const std::optional<std::wstring> final = FinalPathOf(file))
            return SameSystemPath(*final, root->final + L"\\" + rest);
    // Past MAX_PATH, where Wine gives no final path: both by the object's name.
    const std::optional<std::wstring> object = ObjectNameOf(file);
    return object && !root->object.empty() && SameSystemPath(*object, root->object + L"\\" + rest);
}

bool RecorderOwnFolders::Holds(const std::wstring& source, const std::wstring& listed) {
    const std::optional<std::wstring_view> rest = SystemPathBelow(listed, source);
    if (!rest)
        return false;
    // Each folder on the way, from the source down; the source itself the user chose.
    std::wstring folder = WithoutEndSlash(source);
    for (std::size_t at = 0, slash; (slash = rest->find(L'\\', at)) != std::wstring_view::npos; at = slash + 1) {
        folder += L"\\";
        folder += rest->substr(at, slash - at);
        auto [known, added] = cache_.try_emplace(folder, false);
        if (added) {
            const DWORD attributes = ::GetFileAttributesW(LongPath(folder).c_str());
            known->second = attributes != INVALID_FILE_ATTRIBUTES && IsRecorderOwn(attributes);
        }
        if (known->second)
            return true;
    }
    return false;
}

} // namespace tollex::retimer
