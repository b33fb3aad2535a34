// What the batch window's files share: its private messages and timer, and plan counts.
#pragma once

#include "plan.h"

#include <windows.h>

#include <algorithm>

namespace tollex::retimer::window {

// Posted to the window by its worker threads.
inline constexpr UINT kLengthsReady = WM_APP + 1;
inline constexpr UINT kRunProgress = WM_APP + 2;
inline constexpr UINT kRunDone = WM_APP + 3;
inline constexpr UINT kStartFilesListed = WM_APP + 5;
inline constexpr UINT kSendToChecked = WM_APP + 6;

// Its lengths are queued when it fires.
inline constexpr UINT_PTR kLengthsTimer = 1;

inline std::size_t Planned(const retime::Plan& plan) {
    return static_cast<std::size_t>(std::count_if(plan.entries.begin(), plan.entries.end(), [](const auto& e) {
        return e.outcome == retime::Outcome::kPlanned;
    }));
}

} // namespace tollex::retimer::window
