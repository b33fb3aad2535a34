// The files a run works on: each PATH a file or a folder's files (with --recurse its
// subfolders' too), with their times, attributes, volume and, when asked, recording length.
#pragma once

#include "retimer/logic/plan.h"
#include "retimer/logic/undo.h"

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer {

class VolumeKinds;

struct Listing {
    bool ok = false;
    std::string error; // a PATH that is not there: a bad argument
    std::vector<retime::FileFacts> files;
    // The folders at `deepest` + 1 below a PATH, whose files and subfolders were not read.
    std::vector<std::u16string> tooDeep;
};

// With `recurse`, subfolders down to `deepest` levels below each PATH folder (level 0) are read.
inline constexpr std::size_t kEveryLevel = ~std::size_t{0};
Listing ListFiles(const std::vector<std::u16string>& paths, bool recurse, bool readLengths, VolumeKinds& volumes,
                  std::size_t deepest = kEveryLevel);

// A recording's length from its headers (bounded reads), or why it cannot be read.
// `testPause` (tests only) waits that many milliseconds once the file's times are read.
retime::Length ReadLength(const std::wstring& fullPath, unsigned long testPause = 0);
// The same through a handle open for reading, which it leaves open.
retime::Length LengthOf(HANDLE file);

// `read(i)` for each i below `count`: the reads of many files on two threads, whose waits on
// the system overlap; each must touch only what belongs to its own i.
void ForEachFile(std::size_t count, const std::function<void(std::size_t)>& read);

// What a file is now, read without opening it; nothing when it is not there.
std::optional<retime::CurrentFile> ReadCurrent(const std::wstring& fullPath);

retime::Ticks ToTicks(const FILETIME& time);
FILETIME ToFileTime(retime::Ticks ticks);

} // namespace tollex::retimer
