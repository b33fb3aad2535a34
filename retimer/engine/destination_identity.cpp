#include "retimer/engine/destination_identity.h"

#include "retimer/logic/import_plan.h"
#include "retimer/engine/long_path.h"
#include "retimer/engine/recorder_files.h"
#include "core/paths.h"
#include "win32/unique_handle.h"
#include "retimer/engine/wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

win::UniqueFile OpenFolder(const std::wstring& path) {
    // "E:" is the drive's root (the text check takes FOLDER without its last '\').
    const std::wstring folder = path.size() == 2 && path[1] == L':' ? path + L"\\" : path;
    return win::UniqueFile(::CreateFileW(LongPath(folder).c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// Its final path in the plain form.
std::optional<std::wstring> PlainFinalPathOf(HANDLE file) {
    const std::optional<std::wstring> name = FinalPathOf(file);
    return name ? std::optional(paths::WithoutLongPrefix(std::wstring_view(*name))) : std::nullopt;
}

// One not read is {0, 0}, which SameFolderId takes for no identity.
retime::FolderId IdOf(HANDLE file) { return FileIdOf(file).value_or(retime::FolderId{}); }

// The length of the root of a full path: "C:\" or "\\server\share\".
std::size_t RootLength(const std::wstring& path) {
    if (path.size() >= 3 && path[1] == L':')
        return 3;
    if (path.starts_with(L"\\\\")) {
        std::size_t at = path.find(L'\\', 2);
        at = at == std::wstring::npos ? at : path.find(L'\\', at + 1);
        return at == std::wstring::npos ? path.size() : at + 1;
    }
    return path.size();
}

// The parent of a full path, without its '\' (but for the root); nothing at the root.
std::optional<std::wstring> ParentOf(const std::wstring& path) {
    std::wstring p = path.size() == 2 && path[1] == L':' ? path + L"\\" : path;
    while (p.size() > RootLength(p) && p.back() == L'\\')
        p.pop_back();
    if (p.size() <= RootLength(p))
        return std::nullopt;
    const std::size_t slash = p.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return std::nullopt;
    return slash + 1 <= RootLength(p) ? p.substr(0, slash + 1) : p.substr(0, slash);
}

bool Missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
}

} // namespace

std::optional<FolderMark> MarkOf(const std::wstring& fullPath) {
    std::optional<std::wstring> path = fullPath;
    while (path) {
        win::UniqueFile folder = OpenFolder(*path);
        if (folder) {
            const auto finalPath = PlainFinalPathOf(folder.get());
            return FolderMark{*path, finalPath.value_or(*path), IdOf(folder.get())};
        }
        if (!Missing(::GetLastError()))
            return std::nullopt;
        path = ParentOf(*path);
    }
    return std::nullopt;
}

bool StillTheSame(const FolderMark& mark) {
    win::UniqueFile folder = OpenFolder(mark.path);
    if (!folder)
        return false;
    const auto finalPath = PlainFinalPathOf(folder.get());
    return retime::FoldedPath(U16(finalPath.value_or(mark.path))) == retime::FoldedPath(U16(mark.finalPath)) &&
           IdOf(folder.get()) == mark.id;
}

std::optional<retime::FolderFacts> FolderFactsOf(const std::wstring& fullPath) {
    const std::optional<FolderMark> mark = MarkOf(fullPath);
    if (!mark)
        return std::nullopt;
    retime::FolderFacts facts;
    facts.given = U16(fullPath);
    facts.exists = mark->path == fullPath;
    facts.finalPath = U16(mark->finalPath + fullPath.substr(mark->path.size()));
    facts.chain.push_back(mark->id);
    for (auto parent = ParentOf(mark->finalPath); parent; parent = ParentOf(*parent)) {
        win::UniqueFile folder = OpenFolder(*parent);
        if (!folder)
            break;
        facts.chain.push_back(IdOf(folder.get()));
    }
    return facts;
}

} // namespace tollex::retimer
