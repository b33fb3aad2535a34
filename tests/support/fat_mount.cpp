#include "tests/support/fat_mount.h"

#include "tests/support/scoped_variable.h"

namespace tollex::test_support {

std::wstring FatVolume() {
    return Environment(L"TOLLEX_FAT_WINDIR");
}

bool MakeOnFatVolume(std::optional<ThrowawayFolder>& folder) {
    const std::wstring volume = FatVolume();
    if (volume.empty())
        return false;
    folder.emplace(L"tollex", volume);
    return true;
}

} // namespace tollex::test_support
