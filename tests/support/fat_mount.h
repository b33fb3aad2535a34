// The FAT volume that tests/fat/fat_volume.sh mounts around a test run, named to the test in
// TOLLEX_FAT_WINDIR.
#pragma once

#include "tests/support/throwaway_folder.h"

#include <optional>
#include <string>

namespace tollex::test_support {

// Why a test that needs the volume is skipped without one.
inline constexpr char kNoFatVolume[] = "no FAT volume: run through tests/fat/fat_volume.sh";

// The volume's folder; empty when the test runs without one.
std::wstring FatVolume();
// Makes `folder` a throwaway folder on the volume; false when there is none.
bool MakeOnFatVolume(std::optional<ThrowawayFolder>& folder);

} // namespace tollex::test_support
