// The About box picture, made from the .ico bytes in the program's resources.
#pragma once

#include "win32/unique_handle.h"

namespace tollex::launcher {

// The 32 x 32 icon; empty when the resource is missing or unreadable.
win::UniqueIcon LoadAboutIcon();

} // namespace tollex::launcher
