// Any command line for the batch corrector: split, parsed, and the date-time and shift parsers
// on every argument. Nothing fails badly; a refused line names its fault; a parsed stamp or
// shift reads back from its own text.
#include "retimer/logic/arguments.h"
#include "retimer/logic/stamp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tollex::retime;
    std::u16string line(size / 2, u'\0');
    for (std::size_t i = 0; i < line.size(); ++i)
        line[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    auto args = SplitWindowsCommandLine(line);
    if (args.empty())
        std::abort();
    args.erase(args.begin());
    const ParsedArguments parsed = ParseArguments(args);
    if (!parsed.ok && parsed.error.empty())
        std::abort();
    for (const auto& arg : args) {
        if (const auto when = ParseStamp(arg); when && ParseStamp(FormatStamp(*when)) != when)
            std::abort();
        if (const auto shift = ParseShift(arg); shift && ParseShift(FormatShift(*shift)) != shift)
            std::abort();
    }
    const std::string narrow(reinterpret_cast<const char*>(data), size);
    if (const auto when = ParseStamp(narrow); when && FormatStamp(*when) != narrow)
        std::abort();
    if (const auto shift = ParseShift(narrow); shift && ParseShift(FormatShift(*shift)) != shift)
        std::abort();
    return 0;
}
