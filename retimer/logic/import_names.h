// Where an import puts each copy and what it calls it (which files are recordings is
// medialength's recording_formats.h): the name pattern ({name}, {folder}, {date}, {time}), the day folder, " (2)" for a name that is taken, and what
// Windows takes as a file name.
#pragma once

#include "core/local_date_time.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::retime {

// The name up to its last dot, and the dot and what follows ("" when there is no dot).
struct SplitName {
    std::u16string_view stem;
    std::u16string_view extension;
};
SplitName SplitExtension(std::u16string_view name);

// Why Windows would not take `name` as a file name (a character it refuses, a control
// character, a device name such as CON, COM1 or COM¹ before the first dot, a dot or blank at its
// end, more than 255 characters); empty when it would.
std::string FileNameProblem(std::u16string_view name);

// Two listed recordings that Windows takes for one file (names that differ only in case, or in
// dots and blanks at the end of a part, as a Unix-backed drive may hold them): opening either
// may open the other, so neither is imported. Sets their `skip`.
struct FileFacts;
void RefuseSameSystemNames(std::vector<FileFacts>& recordings);
std::string SameSystemNameText(std::u16string_view other);

class NamePattern {
public:
    // {name} alone: the source's own name.
    NamePattern();
    // The pattern of `text`; nothing, with `error` saying why (a reason, reason_codes.h), for one
    // with a token other than {name}, {folder}, {date} and {time}, a lone brace, or text that makes
    // no valid Windows file name for any recording (a name too long or reserved for one recording
    // fails its copy only).
    static std::optional<NamePattern> Parse(std::u16string_view text, std::string& error);

    // The copy's name: the pattern with the source's name without its extension, the folder
    // below the SOURCE that holds it ("A", "A-B" for A\B, empty at the SOURCE's top), and the
    // date (yyyy-MM-dd) and time (HH.mm.ss) of the recording's start; then the source's extension.
    std::u16string Apply(std::u16string_view sourceName, const LocalDateTime& start,
                         std::u16string_view folder = {}) const;

private:
    enum class Token { kText, kName, kFolder, kDate, kTime };
    struct Piece {
        Token token;
        std::u16string text;
    };
    std::vector<Piece> pieces_;
};

// yyyy-MM-dd
std::u16string DayFolderName(const LocalDateTime& day);

// The n-th name of a file when those before are taken: "REC001.WAV", then "REC001 (2).WAV",
// "REC001 (3).WAV", ...
std::u16string NumberedName(std::u16string_view name, int n);

// The temporary name a copy has until it is whole and verified: "~tollex-import-RUN-N.tmp", RUN
// telling runs apart. The next import to the folder removes what a stopped one left.
std::u16string TemporaryCopyName(std::uint32_t run, std::size_t index);
bool IsTemporaryCopyName(std::u16string_view name);

} // namespace tollex::retime
