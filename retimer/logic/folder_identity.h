// Whether the folder imported to and the SOURCEs lie in each other, decided by what the system
// says they are (their final paths, their volumes' serials and file numbers), not by the text
// the user typed: a drive letter, a link or a mounted folder can reach the same folder by
// another path.
#pragma once

#include "retimer/logic/file_identity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tollex::retime {

// A folder's identity on its volume; a serial of 0 means the volume does not tell (Wine's FUSE
// volumes, for one, all say 0 and give colliding file numbers).
using FolderId = FileId;

// The same folder by identity: both serials known and the same, and the same file number (unlike
// MayBeOneFile, a serial of 0 is never the same: the overlap then goes by final paths).
bool SameFolderId(const FolderId& a, const FolderId& b);

struct FolderFacts {
    std::u16string given;     // the full path as given, for the message
    std::u16string finalPath; // the final path; for one not there yet, its nearest existing
                              // parent's final path and the rest as given
    // The identity of the folder (of its nearest existing parent, when it is not there), then
    // of each parent above it, up to its volume's root.
    std::vector<FolderId> chain;
    bool exists = true;
};

// Why FOLDER cannot take the recordings of these SOURCEs, as FolderOverlap says it: FOLDER lies
// in a SOURCE, or a SOURCE in FOLDER (a FOLDER not there yet holds nothing), by their final
// paths or by the identity of a folder on the way. Empty when it can.
std::string FolderOverlapByIdentity(const FolderFacts& folder, const std::vector<FolderFacts>& sources);

} // namespace tollex::retime
