#include "tests/support/wav_bytes.h"

#include <cstdint>

namespace tollex::test_support {

std::string Wav(int milliseconds) {
    const std::uint32_t rate = 8000, data = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::string w = "RIFF";
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        w.push_back(static_cast<char>(v));
        w.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + data);
    w += "WAVEfmt ";
    u32(16);
    u16(1);    // PCM
    u16(1);    // mono
    u32(rate); // samples per second
    u32(rate); // bytes per second
    u16(1);    // block align
    u16(8);    // bits per sample
    w += "data";
    u32(data);
    w.append(data, '\x80');
    return w;
}

} // namespace tollex::test_support
