// A recording as the listing gives it to the import's plan, its length not read: last written
// 2000-01-01 09:00, of `size` bytes.
#pragma once

#include "core/civil_time.h"
#include "retimer/logic/plan.h"

#include <cstdint>
#include <string>

namespace tollex::retime {

inline FileFacts UnreadRecording(std::u16string path, std::uint64_t size) {
    FileFacts f;
    f.path = std::move(path);
    const Ticks t = DateTimeToTicks({2000, 1, 1, 9, 0, 0});
    f.times = {t, t, t};
    f.size = size;
    f.length = {false, 0, "not a recording we read"};
    return f;
}

} // namespace tollex::retime
