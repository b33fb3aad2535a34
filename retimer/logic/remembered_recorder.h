// The recorder remembered across imports: the name its memory is kept under, from its volume's
// serial number and label, and what an import leaves in it.
#pragma once

#include "retimer/logic/clock_check.h"
#include "retimer/logic/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::retime {

// A serial that tells no recorder from another: 0 (Wine's for a FUSE mount), or one Wine makes
// up for a drive without a serial of its own, the drive's letter in the top byte and the rest 0
// (Z: 5A000000). Such a drive is remembered by nothing.
bool MeansNoMemory(std::uint32_t serial);

// "5E1A2B3C-VOICE": the serial as 8 hex digits, a dash, the label with every '\' and control
// character made '_' and cut to 32 characters. None when the serial means no memory.
std::optional<std::u16string> RecorderKeyName(std::uint32_t serial, std::u16string_view label);

// What is remembered of a recorder: of each sequence, the last recording an import took (its
// path below the recorder's root, "RECORD\REC012.WAV", and its corrected end); when the last
// import was; the offset of its clock when the user gave what the recorder showed; and whether
// the user said its times are right.
struct RecorderMemo {
    std::vector<RememberedRecording> recordings;
    Ticks importedAt = 0;
    std::optional<Ticks> offset;
    bool dismissed = false;
    std::optional<Ticks> clockSet; // when the user last had the clock setter started after an import (UTC)
};

// The memory after an import at `at`: of each sequence of `imported` (paths below the root, in
// the recorder's order), the one with the latest corrected end (of two alike, the later) takes
// the place of the one remembered of that sequence; the other sequences stay as they were. `offset`: given by what the recorder showed, or none.
// `dismissed` is left as it was.
void RememberImport(RecorderMemo& memo, const std::vector<RememberedRecording>& imported, Ticks at,
                    std::optional<Ticks> offset);

// `path` below `root` (a volume's root, with its last '\'), compared in any case: "RECORD\A.WAV"
// of "E:\RECORD\A.WAV"; none when it is not below it (unlike PathBelowSources, which gives the
// name then), when it is the root itself or when `root` does not end with '\'.
std::optional<std::u16string> PathBelowRoot(std::u16string_view root, std::u16string_view path);
// A path read from the memory, usable below a root: relative, without "." or ".." parts, ':' or
// empty parts. Anything else is not one this program wrote.
bool IsRememberedPath(std::u16string_view path);

} // namespace tollex::retime
