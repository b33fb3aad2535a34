// A file's three times through an open handle, and what a read-back that does not hold them
// tells the user.
#pragma once

#include "retimer/logic/types.h"
#include "retimer/logic/volume_rules.h"

#include <windows.h>

#include <string>

namespace tollex::retimer {

bool SetTimes(HANDLE file, const retime::FileTimes& times);
bool GetTimes(HANDLE file, retime::FileTimes& times);

// "new last write time ... read back as ... (not kept by this volume)", times as the clock
// reads the volume's.
std::string NotKeptText(const retime::ReadBackVerdict& verdict, const retime::FileTimes& asked,
                        const retime::FileTimes& got, retime::VolumeKind volume, const retime::Clock& clock);

} // namespace tollex::retimer
