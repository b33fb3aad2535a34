#include "launcher/logic/command_lines.h"

#include "core/gbk.h"

namespace tollex::launcher {
namespace {

// Byte offset of the last path separator that is a character of its own, or npos.
std::size_t LastSeparator(std::string_view path) {
    std::size_t last = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (IsGbkLeadByte(b) && i + 1 < path.size()) {
            ++i; // its second byte may be 0x5C
            continue;
        }
        if (b == '\\' || b == '/')
            last = i;
    }
    return last;
}

std::string Quoted(std::string_view path) {
    std::string text = "\"";
    text += path;
    text += '"';
    return text;
}

} // namespace

std::string SiblingPath(std::string_view programPath, std::string_view fileName) {
    const std::size_t sep = LastSeparator(programPath);
    std::string path(sep == std::string_view::npos ? std::string_view()
                                                   : programPath.substr(0, sep + 1));
    path += fileName;
    return path;
}

bool IsFullPath(std::string_view path) {
    const auto slash = [&](std::size_t i) { return path[i] == '\\' || path[i] == '/'; };
    const auto letter = [&](std::size_t i) {
        return (path[i] >= 'A' && path[i] <= 'Z') || (path[i] >= 'a' && path[i] <= 'z');
    };
    if (path.size() >= 3 && letter(0) && path[1] == ':' && slash(2))
        return true;
    return path.size() >= 3 && slash(0) && slash(1) && !slash(2);
}

std::string JoinPath(std::string_view folder, std::string_view fileName) {
    std::string path(folder);
    if (folder.empty())
        return std::string(fileName);
    const std::size_t sep = LastSeparator(folder);
    if (sep != folder.size() - 1)
        path += '\\';
    path += fileName;
    return path;
}

StartRequest ToolStart(std::string_view launcherPath, std::string_view toolFileName) {
    StartRequest r;
    r.program = SiblingPath(launcherPath, toolFileName);
    r.commandLine = Quoted(r.program);
    r.showState = kShowHidden;
    return r;
}

StartRequest BrowserStart(std::string_view windowsFolder, std::string_view address) {
    StartRequest r;
    r.program = JoinPath(windowsFolder, kExplorerFile);
    r.commandLine = Quoted(r.program);
    r.commandLine += ' ';
    r.commandLine += address;
    r.showState = kShowMinimizedActive;
    return r;
}

} // namespace tollex::launcher
