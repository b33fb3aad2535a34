// What a FAT volume (the recorder's own disk) can hold: the names the system gives such file
// systems, and the local date-times a FAT directory entry stores.
#pragma once

#include "core/local_date_time.h"

#include <string_view>

namespace tollex {

// "FAT", "FAT32" or "exFAT", in any case, as the system names a volume's file system.
bool IsFatFileSystemName(std::string_view name);

// Whether FAT (or exFAT) can keep `dt`: a local date from 1980 to 2107, seven bits of years from
// 1980.
constexpr bool FatVolumeHolds(const LocalDateTime& dt) {
    return dt.year >= 1980 && dt.year <= 2107;
}

} // namespace tollex
