// Any text read from a time field: parsing never fails badly, and what it accepts is a real
// date-time that lays out and parses back to itself.
#include "stamp_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int position = 0; position <= 30; position += 3)
        (void)tollex::StampTextField(text, position, static_cast<int>(size % 11));

    tollex::LocalDateTime dt;
    if (!tollex::StampTextToDateTime(text, dt)) {
        if (!(dt == tollex::LocalDateTime{}))
            std::abort(); // a failure leaves the date-time cleared
        return 0;
    }
    if (!tollex::IsValidDate(dt.year, dt.month, dt.day) ||
        !tollex::IsValidTime(dt.hour, dt.minute, dt.second))
        std::abort();
    const std::string shown = tollex::DateTimeToStampText(dt);
    tollex::LocalDateTime again;
    if (shown.size() != 27 || !tollex::StampTextToDateTime(shown, again) || !(again == dt))
        std::abort();

    // Packing and unpacking give back every field where the DOS format holds the date-time,
    // the second rounded down to an even one.
    if (const std::uint32_t packed = tollex::DateTimeToFileDate(dt); packed != 0) {
        tollex::LocalDateTime expected = dt;
        expected.second -= dt.second % 2;
        tollex::LocalDateTime unpacked;
        if (!tollex::FileDateToDateTime(packed, unpacked) || !(unpacked == expected))
            std::abort();
    } else if (dt.year >= 1980 && dt.year <= 2099) {
        std::abort(); // a date-time the format holds was not packed
    }
    return 0;
}
