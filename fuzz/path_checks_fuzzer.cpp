// Any GBK path: the checks never read past it, and neither answer changes with the case of its
// ASCII letters. After any folder, a reserved device name (chosen and decorated by the input)
// names a device, in the plain and in the "\\?\" form; the same name with one letter more does
// not; a "*" or "?" in the last part is a wildcard.
#include "core/gbk.h"
#include "editor/logic/path_checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kNames[] = {"CON",    "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$",
                                       "CLOCK$", "COM0", "COM9", "LPT0", "LPT5"};
// What the system ignores after a device name: an extension, trailing dots and blanks, a colon
// and what follows it.
constexpr std::string_view kTails[] = {"", ".wav", ".", " . ", ":", ":stream", ".txt:", "  "};

std::string SwapCase(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            c = static_cast<char>(c ^ 0x20);
    return out;
}

// The text without a lead byte left alone at its end, which would take a separator put after
// it as its second byte.
std::string_view WholeCharacters(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const bool lead = tollex::IsGbkLeadByte(static_cast<unsigned char>(text[i]));
        if (lead && i + 1 == text.size())
            return text.substr(0, i);
        i += lead ? 2 : 1;
    }
    return text;
}

void Check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tollex::editor::HasWildcards;
    using tollex::editor::NamesDevice;
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const std::string swapped = SwapCase(path);
    Check(NamesDevice(path) == NamesDevice(swapped));
    Check(HasWildcards(path) == HasWildcards(swapped));

    if (size < 2)
        return 0;
    const std::string_view name = kNames[data[0] % std::size(kNames)];
    const std::string_view tail = kTails[(data[0] / std::size(kNames)) % std::size(kTails)];
    const bool swap = data[1] & 1;
    const std::string folder = "C:\\" + std::string(WholeCharacters(path.substr(2))) + "\\";
    std::string device = std::string(name) + std::string(tail);
    std::string lookAlike = std::string(name) + "X" + std::string(tail);
    if (swap) {
        device = SwapCase(device);
        lookAlike = SwapCase(lookAlike);
    }
    for (const std::string& prefix : {std::string(), std::string("\\\\?\\")}) {
        Check(NamesDevice(prefix + folder + device));
        Check(!NamesDevice(prefix + folder + lookAlike));
        Check(HasWildcards(prefix + folder + "*" + lookAlike));
        Check(HasWildcards(prefix + folder + lookAlike + "?"));
    }
    return 0;
}
