// The FAT volume limits: which file-system names count as FAT, and the years its entries keep.
#include "editor/logic/fat_volume.h"

#include <gtest/gtest.h>

namespace tollex {
namespace {

TEST(FatVolume, TheSystemsNamesOfFatFileSystemsAndNoOthers) {
    for (const char* name : {"FAT", "FAT32", "exFAT", "fat", "Fat32", "EXFAT"})
        EXPECT_TRUE(IsFatFileSystemName(name)) << name;
    for (const char* name : {"", "NTFS", "ReFS", "CDFS", "UDF", "FAT16 ", " FAT", "FAT3", "vfat",
                             "fuseblk", "exFAT32"})
        EXPECT_FALSE(IsFatFileSystemName(name)) << name;
}

TEST(FatVolume, HoldsLocalTimesFrom1980To2107) {
    const struct {
        LocalDateTime dt;
        bool held;
    } cases[] = {
        {{1979, 12, 31, 23, 59, 59}, false}, {{1980, 1, 1, 0, 0, 0}, true},
        {{2099, 12, 31, 23, 59, 59}, true},  {{2107, 12, 31, 23, 59, 59}, true},
        {{2108, 1, 1, 0, 0, 0}, false},      {{1601, 1, 1, 0, 0, 0}, false},
        {{9999, 12, 31, 23, 59, 59}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FatVolumeHolds(c.dt), c.held) << c.dt.year << "-" << c.dt.month;
}

} // namespace
} // namespace tollex
