// Whether a new process's start-up show request would hide or minimise its first window.
#pragma once

#include <cstdint>

namespace tollex {

// STARTUPINFO.dwFlags bit that makes wShowWindow a request (the value of STARTF_USESHOWWINDOW).
inline constexpr std::uint32_t kStartupUsesShowWindow = 0x1;

// True when the starter asked for a show state that the system would apply to the process's
// first ShowWindow and that leaves that window unseen or minimised: hide (0), minimised (2,
// 6, 7) or forced minimised (11). Without the request, or with any other state, the first
// window is shown as it asks.
bool StartupShowHidesFirstWindow(std::uint32_t startupFlags, std::uint16_t showWindow);

} // namespace tollex
