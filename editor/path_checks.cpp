#include "path_checks.h"

#include "gbk.h"

#include <cctype>
#include <string>

namespace tollex::editor {

namespace {

// The last part of a path (after the last "\", "/" or ":" of its own), in upper case ASCII.
std::string LastPartUpper(std::string_view path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size();) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (IsGbkLeadByte(b) && i + 1 < path.size()) {
            i += 2;
            continue;
        }
        if (b == '\\' || b == '/' || b == ':')
            start = i + 1;
        ++i;
    }
    std::string part(path.substr(start));
    for (char& c : part)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return part;
}

} // namespace

bool HasWildcards(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (IsGbkLeadByte(b)) {
            ++i; // a second byte is never "*" or "?" in GBK, but step over it anyway
            continue;
        }
        if (b == '*' || b == '?')
            return true;
    }
    return false;
}

bool NamesDevice(std::string_view path) {
    if (path.size() >= 4 && (path[0] == '\\' || path[0] == '/') &&
        (path[1] == '\\' || path[1] == '/') && path[2] == '.' &&
        (path[3] == '\\' || path[3] == '/'))
        return true;
    std::string part = LastPartUpper(path);
    // The system ignores trailing blanks and dots, and everything from the first dot on.
    if (const auto dot = part.find('.'); dot != std::string::npos)
        part.resize(dot);
    while (!part.empty() && (part.back() == ' ' || part.back() == '.'))
        part.pop_back();
    static constexpr std::string_view kNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$",
                                                  "CONOUT$", "CLOCK$"};
    for (std::string_view name : kNames)
        if (part == name)
            return true;
    if (part.size() == 4 && (part.starts_with("COM") || part.starts_with("LPT")) &&
        part[3] >= '1' && part[3] <= '9')
        return true;
    return false;
}

} // namespace tollex::editor
