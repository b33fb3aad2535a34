/*
 * Plans the sector-aligned reads of a file and digests the bytes they bring. UsableSectorSize is
 * the check to pass first, since ReadAt and AlignmentSkip both divide by the sector. Nothing is
 * kept between calls, so each result depends on its arguments alone.
 */
#include "retimer/logic/read_back.h"

#include <algorithm>
#include <cstring>

namespace tollex::retime {

namespace {

// `by` must be 1 to 63: with 0 the right shift would be by 64, which is undefined for a 64-bit
// value.
std::uint64_t Rotate(std::uint64_t x, int by) { return (x << by) | (x >> (64 - by)); }

// The final mix of MurmurHash3: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t x) {
    // Each step can be undone (the multipliers are odd), so two different inputs never mix to the
    // same output.
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}

} // namespace

bool UsableSectorSize(std::uint32_t sector, std::uint32_t block) {
    // Clearing the lowest set bit leaves 0 only for a power of two: 4096 & 4095 is 0, 3072 & 3071
    // is 2048. Zero would pass that test and then divide by zero, so it is ruled out first.
    return sector != 0 && (sector & (sector - 1)) == 0 && sector <= block && block % sector == 0;
}

AlignedRead ReadAt(std::uint64_t size, std::uint32_t block, std::uint32_t sector, std::uint64_t offset) {
    AlignedRead read;
    read.offset = offset;
    // The offset must lie below the size, or the unsigned difference wraps to a huge number. The
    // smaller value is picked in 64 bits, before narrowing, so that a large file's remainder is
    // not cut.
    read.bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(block, size - offset));
    // With size 10000, block 4096, sector 512 and offset 8192, 1808 bytes are left and 2048 are
    // asked for. The sector divides the block, so `asked` never exceeds a block. The sum is made
    // in 64 bits so that it cannot wrap.
    read.asked = static_cast<std::uint32_t>((static_cast<std::uint64_t>(read.bytes) + sector - 1) / sector * sector);
    return read;
}

std::size_t AlignmentSkip(std::uintptr_t address, std::uint32_t sector) {
    const std::uintptr_t over = address % sector;
    // Address 1000 with sector 512 is 488 past a boundary, so the skip is 24. It can reach sector
    // - 1, and a buffer needs that many spare bytes.
    return over == 0 ? 0 : sector - over;
}

BlockDigest DigestOf(const char* bytes, std::size_t count) {
    // The length enters both starting values because the tail is padded with zeros: the bytes {1}
    // and {1, 0} give the same tail word and differ only here.
    std::uint64_t a = 0x9e3779b97f4a7c15ull ^ count, b = 0xc2b2ae3d27d4eb4full + count;
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        std::uint64_t w;
        // Copied rather than read through a cast pointer, so `bytes` needs no alignment. The word
        // takes the machine's byte order, so digests compare only between machines of the same
        // order.
        std::memcpy(&w, bytes + i, 8);
        a = Rotate(a ^ (w * 0x87c37b91114253d5ull), 31) * 0x4cf5ad432745937full;
        b = Rotate(b + w, 27) * 0x9e3779b97f4a7c15ull + 0x52dce729;
    }
    std::uint64_t tail = 0;
    // The 0 to 7 bytes left over. The round below runs even when none are, with a tail of 0.
    std::memcpy(&tail, bytes + i, count - i);
    a = Rotate(a ^ (tail * 0x87c37b91114253d5ull), 31) * 0x4cf5ad432745937full;
    b = Rotate(b + tail, 27) * 0x9e3779b97f4a7c15ull + 0x52dce729;
    // Each half of the result draws on both lanes, so a difference held in one lane shows in both
    // halves.
    return {Mix(a ^ Mix(b)), Mix(b + a)};
}

} // namespace tollex::retime
