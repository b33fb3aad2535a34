// What an import works on: the recordings of its SOURCEs (every subfolder searched, their
// lengths read without setting anything of them), and what its FOLDER already holds.
#pragma once

#include "import_plan.h"

#include <string>
#include <vector>

namespace tollex::retimer {

class VolumeKinds;

struct Recordings {
    bool ok = false;
    std::string error; // a SOURCE that is not there: a bad argument
    std::vector<retime::FileFacts> files;
};

// The files named *.wav, *.mp3, *.wma, *.amr; other files are left out.
Recordings ListRecordings(const std::vector<std::u16string>& sources, VolumeKinds& volumes);

struct FolderContents {
    std::vector<retime::FolderFile> files; // sizes and paths, temporary copies left out
    retime::TakenPaths taken;              // every file's path, folded
    std::vector<std::wstring> temporaries; // copies in the making that a stopped import left
};

// Everything under `folder` and its subfolders; nothing when it is not there yet.
FolderContents ReadFolder(const std::wstring& folder, VolumeKinds& volumes);

} // namespace tollex::retimer
