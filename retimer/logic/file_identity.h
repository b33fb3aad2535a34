// A file's or folder's identity on its volume, as the system gives it for an open handle: the
// volume's serial number and the file number. Read in one place (the engine's FileIdOf); each
// caller's rule for two of them is named for what it takes an unknown identity for.
#pragma once

#include <cstdint>
#include <optional>

namespace tollex::retime {

// operator==: the same numbers, a serial of 0 as any other.
struct FileId {
    std::uint32_t volume = 0;
    std::uint64_t file = 0;
    friend bool operator==(const FileId&, const FileId&) = default;
};

// Whether two open files may be one: an identity not read counts as the same, and a serial of
// 0 compares as any other (unlike SameFolderId, which takes neither for the same). For a check
// whose safe answer is "the same", as the undo's before it removes a copy.
inline bool MayBeOneFile(const std::optional<FileId>& a, const std::optional<FileId>& b) {
    return !a || !b || *a == *b;
}

} // namespace tollex::retime
