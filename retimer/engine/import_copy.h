// The copy of one recording: streamed through a fixed buffer to a temporary file in its
// folder, flushed to the disk, read back and compared byte for byte with the recording, given
// its times, and only then renamed to its name, never over a file. The recording is opened for
// reading only, shared with other readers only, and nothing of it is ever set.
#pragma once

#include "import_plan.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tollex::retimer {

// The two blocks every copy and comparison reads through, whatever the size of the files.
class CopyBuffers {
public:
    static constexpr std::size_t kBlock = 1 << 20;
    CopyBuffers() : bytes_(new char[2 * kBlock]) {}
    char* First() { return bytes_.get(); }
    char* Second() { return bytes_.get() + kBlock; }

private:
    std::unique_ptr<char[]> bytes_;
};

// Why the import cannot go on after this copy.
enum class ImportStop {
    kNone,
    kDestinationFull,
    kRecorderGone, // the recording's volume can no longer be read (the recorder was unplugged)
};

struct Copied {
    retime::ImportOutcome outcome = retime::ImportOutcome::kFailed; // kImported, kFailed, kSkipped
    std::string reason;
    ImportStop stop = ImportStop::kNone;
};

struct CopyJob {
    const retime::ImportEntry& entry;
    std::size_t index; // of the entry, for its temporary name
    retime::VolumeKind volume; // the copy's
    const retime::Clock& clock;
    // The bytes of this file copied so far, after each block.
    const std::function<void(std::uint64_t)>& copied;
    unsigned long testPause = 0; // tests only: milliseconds to wait after the first block
};

// Makes entry.destination (its folder too, where missing). A copy that fails leaves nothing.
Copied CopyRecording(const CopyJob& job, CopyBuffers& buffers);

// Whether `other` holds the same bytes as `recording` (and is not that very file); false when
// either cannot be read.
bool SameContents(const std::wstring& recording, const std::wstring& other, CopyBuffers& buffers);

} // namespace tollex::retimer
