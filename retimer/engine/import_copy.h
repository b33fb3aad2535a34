// The copy of one recording: streamed through a fixed buffer to a temporary file in its
// folder, a digest of each block taken as it is read from the recorder, flushed to the disk,
// read back from the disk through a handle of its own and compared block by block, given its
// times, and only then renamed to its name, never over a file, its times set again where the
// rename moved them. The recording is opened for reading only, shared with other readers only,
// and nothing of it is ever set.
#pragma once

#include "retimer/logic/import_plan.h"
#include "retimer/logic/read_back.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tollex::retimer {

class RecorderPaths;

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

// The finishing thread's buffer for reading a copy back: a block, and room to start it on a
// sector boundary for an unbuffered read.
class ReadBackBuffer {
public:
    static constexpr std::uint32_t kLargestSector = 64 * 1024;
    ReadBackBuffer() : bytes_(new char[CopyBuffers::kBlock + kLargestSector]) {}
    char* AlignedTo(std::uint32_t sector) {
        return bytes_.get() + retime::AlignmentSkip(reinterpret_cast<std::uintptr_t>(bytes_.get()), sector);
    }

private:
    std::unique_ptr<char[]> bytes_;
};

// Why the import cannot go on after this copy.
enum class ImportStop {
    kNone,
    kDestinationFull,
    kRecorderGone,      // the recording's volume can no longer be read (the recorder was unplugged)
    kDestinationGone,   // FOLDER is no longer the folder the import began with (its volume gone)
    kJournalUnwritable, // the journal cannot take an outcome: nothing more is done that it cannot undo
};

struct Copied {
    retime::ImportOutcome outcome = retime::ImportOutcome::kFailed; // kImported, kFailed, kSkipped
    std::string reason;
    ImportStop stop = ImportStop::kNone;
};

// Told each name a file is to be given instead of the one the journal holds, before it is tried
// (the journal names it first); false stops there.
using Naming = std::function<bool(const std::wstring& name)>;
// Gives a file its name through `rename` (ERROR_SUCCESS or the system's error), never over a
// file: where `destination` was taken after the plan, the next free name " (2)", " (3)", ... of
// `named` in its folder, told to `naming` first; `destination` is then the name it got.
DWORD RenameToFree(const std::function<DWORD(const std::wstring&)>& rename, std::wstring& destination,
                   const std::wstring& named, const Naming& naming);

struct CopyJob {
    const retime::ImportEntry& entry;
    std::size_t index;         // of the entry, for its temporary name
    retime::VolumeKind volume; // the copy's
    const retime::Clock& clock;
    // The bytes of this file copied so far, after each block.
    const std::function<void(std::uint64_t)>& copied;
    unsigned long testPause = 0;   // tests only: milliseconds to wait after the first block
    long long testFlip = -1;       // tests only: the offset of a byte written changed, after its digest
    const RecorderPaths& recorder; // a recording opened here must be the file listed
};

// A copy written and compared, not yet finished: its temporary file (removed with it unless it
// got its name) and the recording, still held.
struct WrittenCopy;
struct WrittenCopyDelete {
    void operator()(WrittenCopy* written) const;
};
using PendingCopy = std::unique_ptr<WrittenCopy, WrittenCopyDelete>;

// The temporary file a copy is made in, named in the journal before it is made.
std::wstring TemporaryCopyPath(const retime::ImportEntry& entry, std::size_t index);

// Makes entry.destination (its folder too, where missing), in two halves, which may run on two
// threads; a copy that fails leaves nothing. The first: the folder made, the recording (`held`
// as the plan opened it, OpenRecording, else opened here) streamed to the temporary file, a
// digest of each block kept; `written` holds the copy when it was written, else the outcome says
// why. The second, on its own with its own buffer: flushed to the disk, its size checked, read
// back through a new handle (unbuffered where the volume allows), each block compared with the
// recording's digest and hashed (`hash`: the SHA-256, in hex, of a copy that got its name), its times set and read back, the recording let
// go, then its name (RenameToFree), and its last write and last access set again where the rename changed them.
Copied WriteCopy(const CopyJob& job, CopyBuffers& buffers, win::UniqueFile held, PendingCopy& written);
// The second half; `renamed`: its name if not the plan's (RenameToFree), else empty.
Copied FinishCopy(PendingCopy written, ReadBackBuffer& buffer, std::string& hash, const Naming& naming,
                  std::wstring& renamed);

// The recording for reading only, shared with others who only read: nobody writes it while it
// is held, and nothing of it is set.
win::UniqueFile OpenRecording(const std::wstring& path);
// Why an open recording cannot be copied as listed (a folder or link now, another size or last
// write); an empty reason when it can.
Copied ChangedSinceListed(HANDLE recording, const retime::FileFacts& listed);

} // namespace tollex::retimer
