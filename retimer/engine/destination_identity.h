// Folders as the system knows them: opened (with backup semantics), their final paths and
// their identity on their volumes, for telling whether the folder imported to and the SOURCEs
// lie in each other by any path, and whether the destination is still the folder a run began
// with.
#pragma once

#include "retimer/logic/folder_identity.h"

#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer {

// The folder a path reaches, or its nearest existing parent when it is not there yet.
struct FolderMark {
    std::wstring path;      // the path opened: the one given, or its nearest existing parent
    std::wstring finalPath; // as the system names what it opened (without \\?\)
    retime::FolderId id;
};

// Its mark; none if no folder on the way opens.
std::optional<FolderMark> MarkOf(const std::wstring& fullPath);

// Whether `mark.path` still opens the very folder it did: the same final path, volume serial
// and file number. A volume gone (a USB disk pulled out, a mount undone) fails it: the path
// then opens nothing, or the bare folder on the disk below.
bool StillTheSame(const FolderMark& mark);

// The path's final path, and the identities of the folder (of its nearest existing parent)
// and each parent up to the root; nothing when none can be opened.
std::optional<retime::FolderFacts> FolderFactsOf(const std::wstring& fullPath);

} // namespace tollex::retimer
