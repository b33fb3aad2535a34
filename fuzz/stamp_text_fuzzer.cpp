// Any text read from a time field: parsing never fails badly, and what it accepts is a real
// date-time that lays out and parses back to itself. Any valid date-time (also made straight
// from the input, since random text seldom reads as one) lays out, parses back and, where the
// DOS format holds it, packs and unpacks to itself field by field.
#include "core/stamp_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckRoundTrips(const tollex::LocalDateTime& dt) {
    const std::string shown = tollex::DateTimeToStampText(dt);
    tollex::LocalDateTime again;
    if (shown.size() != 27 || !tollex::StampTextToDateTime(shown, again) || !(again == dt))
        std::abort();

    // Packing and unpacking give back every field, the second rounded down to an even one.
    if (const std::uint32_t packed = tollex::DateTimeToFileDate(dt); packed != 0) {
        tollex::LocalDateTime expected = dt;
        expected.second -= dt.second % 2;
        tollex::LocalDateTime unpacked;
        if (!tollex::FileDateToDateTime(packed, unpacked) || !(unpacked == expected))
            std::abort();
    } else if (dt.year >= 1980 && dt.year <= 2099) {
        std::abort(); // a date-time the format holds was not packed
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int position = 0; position <= 30; position += 3)
        (void)tollex::StampTextField(text, position, static_cast<int>(size % 11));

    tollex::LocalDateTime dt;
    if (tollex::StampTextToDateTime(text, dt)) {
        if (!tollex::IsValidDate(dt.year, dt.month, dt.day) ||
            !tollex::IsValidTime(dt.hour, dt.minute, dt.second))
            std::abort();
        CheckRoundTrips(dt);
    } else if (!(dt == tollex::LocalDateTime{})) {
        std::abort(); // a failure leaves the date-time cleared
    }

    // A date-time from the first bytes: years 1601 to 9999 (what a stamp text holds), the
    // other fields over a little more than their ranges, kept where valid.
    if (size >= 7) {
        const tollex::LocalDateTime made{1601 + (data[0] | data[1] << 8) % 8399,
                                         data[2] % 14,
                                         data[3] % 33,
                                         data[4] % 25,
                                         data[5] % 61,
                                         data[6] % 61};
        if (tollex::IsValidDate(made.year, made.month, made.day) &&
            tollex::IsValidTime(made.hour, made.minute, made.second))
            CheckRoundTrips(made);
    }
    return 0;
}
