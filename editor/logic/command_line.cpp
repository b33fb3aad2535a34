#include "editor/logic/command_line.h"

namespace tollex {

namespace {

bool IsSeparator(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 32;
}

} // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    // A NUL ends the line, as it would end the system's copy of it.
    if (const auto nul = line.find('\0'); nul != std::string_view::npos)
        line = line.substr(0, nul);
    std::vector<std::string> arguments;
    std::size_t i = 0;
    for (;;) {
        for (;;) {
            while (i < line.size() && IsSeparator(line[i]))
                ++i;
            if (i + 1 < line.size() && line[i] == '"' && line[i + 1] == '"')
                i += 2;
            else
                break;
        }
        std::string argument;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsSeparator(line[i]))) {
            if (line[i] == '"')
                quoted = !quoted;
            else
                argument.push_back(line[i]);
            ++i;
        }
        if (argument.empty())
            return arguments;
        arguments.push_back(std::move(argument));
    }
}

} // namespace tollex
