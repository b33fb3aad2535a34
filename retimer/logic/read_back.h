// The read-back of a copy from the disk: the blocks it is read in through a handle that wants
// sector-aligned offsets, lengths and buffers (unbuffered), and the digest each block's bytes
// are compared by, taken once as they come from the recorder and again as they come back.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tollex::retime {

// A sector size an unbuffered read can use with blocks of `block` bytes: a power of two that
// divides the block (1 is a plain read). 0 and anything else: read back buffered.
bool UsableSectorSize(std::uint32_t sector, std::uint32_t block);

// One read of the read-back: from `offset` (a multiple of the sector), `asked` bytes (rounded
// up to the sector, past the end at the last short block), of which `bytes` are the file's.
struct AlignedRead {
    std::uint64_t offset = 0;
    std::uint32_t asked = 0;
    std::uint32_t bytes = 0;
};

// The read at `offset` (a multiple of `block`, below `size`) of a file of `size` bytes read in
// blocks of `block`, with a usable `sector`.
AlignedRead ReadAt(std::uint64_t size, std::uint32_t block, std::uint32_t sector, std::uint64_t offset);

// How far into a buffer at `address` the first sector-aligned byte is.
std::size_t AlignmentSkip(std::uintptr_t address, std::uint32_t sector);

// A 128-bit digest of a block's bytes: two independent 64-bit lanes over 8-byte words, the
// length mixed in. Not for adversaries; any changed, lost or moved bytes change it.
struct BlockDigest {
    std::uint64_t a = 0, b = 0;
    friend bool operator==(const BlockDigest&, const BlockDigest&) = default;
};
BlockDigest DigestOf(const char* bytes, std::size_t count);

} // namespace tollex::retime
