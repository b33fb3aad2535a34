// The files a run works on: each PATH a file or a folder's files (with --recurse its
// subfolders' too), with their times, attributes, volume and, when asked, recording length.
#pragma once

#include "plan.h"
#include "undo.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer {

class VolumeKinds;

struct Listing {
    bool ok = false;
    std::string error; // a PATH that is not there: a bad argument
    std::vector<retime::FileFacts> files;
};

Listing ListFiles(const std::vector<std::u16string>& paths, bool recurse, bool readLengths,
                  VolumeKinds& volumes);

// How a length is read: through a handle that may keep the last access from moving (and put it
// back where it moved all the same), or for reading only, setting no time of the file at all.
enum class LengthRead { kKeepAccess, kReadOnly };

// A recording's length from its headers (bounded reads), or why it cannot be read.
// `testPause` (tests only) waits that many milliseconds once the file's times are read.
retime::Length ReadLength(const std::wstring& fullPath, unsigned long testPause = 0,
                          LengthRead how = LengthRead::kKeepAccess);

// The length of each file the listing does not already leave alone.
void ReadLengths(std::vector<retime::FileFacts>& files, LengthRead how);

// What a file is now, read without opening it; nothing when it is not there.
std::optional<retime::CurrentFile> ReadCurrent(const std::wstring& fullPath);

retime::Ticks ToTicks(const FILETIME& time);
FILETIME ToFileTime(retime::Ticks ticks);

} // namespace tollex::retimer
