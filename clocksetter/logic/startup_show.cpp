#include "clocksetter/logic/startup_show.h"

namespace tollex {

bool StartupShowHidesFirstWindow(std::uint32_t startupFlags, std::uint16_t showWindow) {
    if (!(startupFlags & kStartupUsesShowWindow))
        return false;
    switch (showWindow) {
    case 0:  // SW_HIDE
    case 2:  // SW_SHOWMINIMIZED
    case 6:  // SW_MINIMIZE
    case 7:  // SW_SHOWMINNOACTIVE
    case 11: // SW_FORCEMINIMIZE
        return true;
    default:
        return false;
    }
}

} // namespace tollex
