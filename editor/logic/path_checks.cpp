#include "editor/logic/path_checks.h"

#include "core/gbk.h"

#include <cctype>
#include <string>

namespace tollex::editor {

namespace {

bool IsSlash(char c) {
    return c == '\\' || c == '/';
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// "\\.\" with either slash: the device namespace, which the system never takes as a file path.
bool HasDotPrefix(std::string_view path) {
    return path.size() >= 4 && IsSlash(path[0]) && IsSlash(path[1]) && path[2] == '.' &&
           IsSlash(path[3]);
}

// "\\?\" (either slash) or "\??\": the object namespace, handed to the system unparsed.
bool HasQuestionPrefix(std::string_view path) {
    return path.size() >= 4 &&
           ((IsSlash(path[0]) && IsSlash(path[1]) && path[2] == '?' && IsSlash(path[3])) ||
            (path[0] == '\\' && path[1] == '?' && path[2] == '?' && path[3] == '\\'));
}

// What follows a "\\?\" prefix that still names a file: "C:\...", "UNC\server\...",
// "Volume{...}\...". Anything else there (COM1, NUL, GLOBALROOT, PhysicalDrive0, a bare
// "C:") is a device.
bool IsFileBelowQuestionPrefix(std::string_view rest) {
    if (rest.size() >= 3 && IsAsciiLetter(rest[0]) && rest[1] == ':' && IsSlash(rest[2]))
        return true;
    const std::string upper = Upper(rest.substr(0, 7));
    if (upper.starts_with("UNC") && rest.size() > 4 && IsSlash(rest[3]))
        return true;
    if (upper == "VOLUME{") {
        const std::size_t close = rest.find('}');
        return close != std::string_view::npos && close + 2 < rest.size() &&
               IsSlash(rest[close + 1]);
    }
    return false;
}

// Byte offset where the last part of a path starts: after the last "\" or "/" of its own
// (a GBK second byte may be 0x5C), or after the "X:" of a drive-relative path ("C:NUL").
std::size_t LastPartStart(std::string_view path) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size();) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (IsGbkLeadByte(b) && i + 1 < path.size()) {
            i += 2;
            continue;
        }
        if (IsSlash(path[i]))
            start = i + 1;
        ++i;
    }
    if (start == 0 && path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':')
        start = 2;
    return start;
}

// The last part as the system compares it with its device names: up to a colon (a trailing
// one, or a stream name) and to the first dot, without trailing blanks and dots.
std::string DeviceStem(std::string_view path) {
    std::string_view part = path.substr(LastPartStart(path));
    // ":" and "." are below 0x40 and so never the second byte of a GBK character.
    part = part.substr(0, part.find(':'));
    part = part.substr(0, part.find('.'));
    while (!part.empty() && (part.back() == ' ' || part.back() == '.'))
        part.remove_suffix(1);
    return Upper(part);
}

} // namespace

bool HasWildcards(std::string_view path) {
    std::size_t i = HasQuestionPrefix(path) ? 4 : 0;
    for (; i < path.size(); ++i) {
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
    if (HasDotPrefix(path))
        return true;
    if (HasQuestionPrefix(path)) {
        path.remove_prefix(4);
        if (!IsFileBelowQuestionPrefix(path))
            return true;
    }
    const std::string stem = DeviceStem(path);
    static constexpr std::string_view kNames[] = {"CON",    "PRN",     "AUX",   "NUL",
                                                  "CONIN$", "CONOUT$", "CLOCK$"};
    for (std::string_view name : kNames)
        if (stem == name)
            return true;
    // COM0 and LPT0 are on the system's list of reserved names too.
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '0' && stem[3] <= '9';
}

} // namespace tollex::editor
