// Any command line: splitting never fails badly, no argument is empty, and no argument holds a
// separator unless quotation marks put it there.
#include "editor/logic/command_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto arguments = tollex::SplitCommandLine(line);
    const bool quoted = line.find('"') != std::string_view::npos;
    std::size_t total = 0;
    for (const auto& argument : arguments) {
        if (argument.empty() || argument.find('"') != std::string::npos)
            std::abort();
        total += argument.size();
        if (!quoted)
            for (unsigned char c : argument)
                if (c >= 1 && c <= 32)
                    std::abort();
    }
    if (total > line.size())
        std::abort();
    return 0;
}
