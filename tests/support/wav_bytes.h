// A recording made in memory: the bytes of a PCM WAV file.
#pragma once

#include <string>

namespace tollex::test_support {

// A WAV of this play time: 8 kHz, mono, 8 bits, silent.
std::string Wav(int milliseconds);

} // namespace tollex::test_support
