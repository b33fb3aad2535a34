// The kind of volume each file lives on (FAT, exFAT or one that keeps times exactly), asked of
// the system once per folder.
#pragma once

#include "retimer/logic/types.h"

#include <map>
#include <optional>
#include <string>

namespace tollex::retimer {

class VolumeKinds {
public:
    // Reads TOLLEX_RETIMER_TEST_VOLUME (tests only), which names the file system of every volume,
    // as Wine names a FAT volume NTFS, or none at all.
    VolumeKinds();
    retime::VolumeKind Of(const std::wstring& fullPath);

private:
    std::optional<retime::VolumeKind> forced_;
    std::map<std::wstring, retime::VolumeKind> byFolder_;
};

} // namespace tollex::retimer
