// What the launcher starts: the command line, the program file and the show state of each
// start, worked out from the launcher's own path and the Windows folder. Platform-free.
#pragma once

#include <string>
#include <string_view>

namespace tollex::launcher {

// Show states handed to a started program for its first window.
inline constexpr int kShowHidden = 0;          // SW_HIDE
inline constexpr int kShowMinimizedActive = 2; // SW_SHOWMINIMIZED

struct StartRequest {
    std::string program;     // full path of the program file; it is not searched for
    std::string commandLine; // the whole command line, program path in quotation marks
    int showState = kShowHidden;

    bool operator==(const StartRequest&) const = default;
};

// The path of `fileName` in the folder of `programPath` (a path as GetModuleFileName gives it;
// "\" and "/" separate, a GBK second byte 0x5C does not). Without a folder: `fileName` alone.
std::string SiblingPath(std::string_view programPath, std::string_view fileName);

// A path the system takes as it is, never searching the current folder for it: "X:\..." or
// "\\server\..." (either slash).
bool IsFullPath(std::string_view path);

// `folder` and `fileName` joined by one "\".
std::string JoinPath(std::string_view folder, std::string_view fileName);

// One of the suite's tools, beside the launcher: no arguments, show state 0.
StartRequest ToolStart(std::string_view launcherPath, std::string_view toolFileName);

// The system's explorer.exe from the Windows folder, given a web address, show state 2.
StartRequest BrowserStart(std::string_view windowsFolder, std::string_view address);

inline constexpr std::string_view kClockSetterFile = "tickora.exe";
inline constexpr std::string_view kEditorFile = "quillet.exe";
inline constexpr std::string_view kExplorerFile = "explorer.exe";

} // namespace tollex::launcher
