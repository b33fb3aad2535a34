/*
 * Checks the arithmetic for reading a written copy back in whole sectors, and the digest that
 * compares blocks, on numbers and memory alone with no real file. ReadAt is driven as a reader
 * would drive it: the bytes covered so far choose the next read, until the file's size is reached.
 */
#include "retimer/logic/read_back.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::retime {
namespace {

constexpr std::uint32_t kBlock = 1 << 20;

TEST(ReadBack, SectorSizesAnUnbufferedReadCanUse) {
    for (std::uint32_t good : {1u, 512u, 4096u, 65536u, kBlock})
        EXPECT_TRUE(UsableSectorSize(good, kBlock)) << good;
    // 3, 520 and 4097 do not divide the block of 1048576 bytes, 0 is no size at all, and twice the
    // block divides nothing smaller than itself.
    for (std::uint32_t bad : {0u, 3u, 520u, 4097u, 2 * kBlock})
        EXPECT_FALSE(UsableSectorSize(bad, kBlock)) << bad;
    EXPECT_FALSE(UsableSectorSize(4096, 6144)) << "a block that is not whole sectors";
}

// Every block of the copy asked for in whole sectors, the last short one rounded up past the end,
// and together exactly the file's bytes.
TEST(ReadBack, BlocksAreWholeSectorsAndCoverTheFileOnce) {
    const struct {
        std::uint64_t size;
        std::uint32_t sector;
        std::uint32_t lastAsked, lastBytes;
        std::size_t reads;
    } cases[] = {
        {160044, 512, 160256, 160044, 1},
        {600044, 4096, 602112, 600044, 1},
        {kBlock, 512, kBlock, kBlock, 1},
        {kBlock + 1, 512, 512, 1, 2},
        {3 * kBlock + 4095, 4096, 4096, 4095, 4},
        {44, 4096, 4096, 44, 1},
        {1536 * 1024, 1, 512 * 1024, 512 * 1024, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, sector " + std::to_string(c.sector));
        std::uint64_t covered = 0;
        std::size_t reads = 0;
        AlignedRead last;
        // Progress comes only from `bytes`, so a read that reported 0 bytes before the end would
        // keep this loop running for ever.
        while (covered < c.size) {
            last = ReadAt(c.size, kBlock, c.sector, covered);
            EXPECT_EQ(last.offset % c.sector, 0u);
            EXPECT_EQ(last.asked % c.sector, 0u);
            EXPECT_GE(last.asked, last.bytes);
            // Rounding up adds less than one sector: 160044 bytes at 512 are asked for as 313
            // sectors, 160256 bytes.
            EXPECT_LT(last.asked - last.bytes, c.sector);
            EXPECT_LE(last.asked, kBlock);
            covered += last.bytes;
            ++reads;
        }
        EXPECT_EQ(covered, c.size);
        EXPECT_EQ(reads, c.reads);
        EXPECT_EQ(last.asked, c.lastAsked);
        EXPECT_EQ(last.bytes, c.lastBytes);
    }
}

TEST(ReadBack, BufferAlignment) {
    EXPECT_EQ(AlignmentSkip(0x10000, 4096), 0u);
    // The skip is what must be added to reach the next multiple: 0x10001 + 4095 = 0x11000.
    EXPECT_EQ(AlignmentSkip(0x10001, 4096), 4095u);
    EXPECT_EQ(AlignmentSkip(0x10ff8, 512), 8u);
    EXPECT_EQ(AlignmentSkip(0x10ff8, 1), 0u);
}

// One flipped bit anywhere, a byte lost or a short block all change the digest.
TEST(ReadBack, DigestTellsEveryChangedBlock) {
    // 4099 is 512 words of 8 bytes and 3 bytes more, so flipping the last byte tests the unfilled
    // tail.
    std::string bytes(4099, '\0');
    unsigned x = 7;
    for (char& c : bytes)
        c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    const BlockDigest whole = DigestOf(bytes.data(), bytes.size());
    EXPECT_EQ(DigestOf(bytes.data(), bytes.size()), whole);
    for (std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{2048}, bytes.size() - 1})
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = bytes;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            EXPECT_NE(DigestOf(changed.data(), changed.size()), whole) << at << " bit " << bit;
        }
    EXPECT_NE(DigestOf(bytes.data(), bytes.size() - 1), whole);
    const std::string zeros(16, '\0');
    // Equal contents of different lengths must differ, so the length has to count in the digest.
    EXPECT_NE(DigestOf(zeros.data(), 16), DigestOf(zeros.data(), 15)) << "trailing zeros lost";
    EXPECT_NE(DigestOf(zeros.data(), 8), DigestOf(zeros.data(), 0));
    EXPECT_NE(DigestOf(zeros.data(), 9), DigestOf(zeros.data(), 8)) << "a zero byte lost inside the last word";
}

} // namespace
} // namespace tollex::retime
