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
    // TOLLEX_RETIMER_TEST_VOLUME (tests only) names the file system of every volume, since
    // Wine names a FAT volume NTFS, or cannot name it at all.
    VolumeKinds();
    retime::VolumeKind Of(const std::wstring& fullPath);

private:
    std::optional<retime::VolumeKind> forced_;
    std::map<std::wstring, retime::VolumeKind> byFolder_;
};

} // namespace tollex::retimer
