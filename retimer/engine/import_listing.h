// What an import works on: the recordings of its SOURCEs (every subfolder searched), each
// opened once to read its length and, where another file has its size, its fingerprint, with
// nothing of it set; and what its FOLDER already holds.
#pragma once

#include "retimer/logic/import_plan.h"
#include "win32/unique_handle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tollex::retimer {

class ImportMemo;
class RecorderPaths;
class VolumeKinds;

struct Recordings {
    bool ok = false;
    std::string error; // a SOURCE that is not there, or a file but no recording: a bad argument
    std::vector<retime::FileFacts> files;
    std::vector<std::u16string> tooDeep; // folders below kDeepestFolder: not read
};

// How many levels of folders below a SOURCE are read, the SOURCE being level 0: a chain of
// thousands of folders (a damaged or a hostile disk) is not walked to its end.
inline constexpr std::size_t kDeepestFolder = 16;

// The recordings by their names (media::IsRecordingName); other files are left out, and so are the
// recorder's own (IsRecorderOwn, or in such a folder below a SOURCE). A file marked as a link
// is listed to be skipped. No file is opened yet.
Recordings ListRecordings(const std::vector<std::u16string>& sources, const RecorderPaths& recorder,
                          VolumeKinds& volumes);

// Each recording's length, and the fingerprint (FingerprintOf) of those whose `printed` is set:
// one open of each (OpenRecording), skipped where the file opened is not the one listed (a link:
// RecorderPaths). With `held`, the first kHeldRecordings stay open there, by
// path, for their copies: an open of a file on a recorder costs. Without, what `memo` knows is
// not read again, and what is read is kept there.
inline constexpr std::size_t kHeldRecordings = 4096;
using HeldRecordings = std::unordered_map<std::u16string, win::UniqueFile>;
// With `compareWith` (one per recording, null for none), the recording is compared byte by byte
// with that file through the same open; `same` gets the answer (nothing when it cannot be told
// or was not asked).
struct PairCompare {
    const std::vector<const std::u16string*>& compareWith;
    std::vector<std::optional<bool>>& same;
};
std::vector<std::optional<retime::ContentHash>> ReadRecordings(std::vector<retime::FileFacts>& recordings,
                                                               const RecorderPaths& recorder,
                                                               const std::vector<bool>& printed, HeldRecordings* held,
                                                               ImportMemo* memo = nullptr,
                                                               const PairCompare* pairs = nullptr);

struct FolderContents {
    std::vector<retime::FolderFile> files; // sizes and paths, temporary copies left out
    std::vector<retime::Ticks> lastWrites; // of each of `files`
    retime::TakenPaths taken;              // every file's path, folded
    std::vector<std::wstring> temporaries; // copies in the making that a stopped import left
};

// Everything under `folder` and its subfolders; nothing when it is not there yet.
FolderContents ReadFolder(const std::wstring& folder, VolumeKinds& volumes);

} // namespace tollex::retimer
