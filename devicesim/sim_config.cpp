#include "sim_config.h"

#include "module_path.h"

namespace tollex::sim {

namespace {

constexpr char kSection[] = "Simulator";

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsAbsolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || (path.size() >= 2 && path[0] == '\\');
}

} // namespace

Config ReadConfig(HMODULE module) {
    Config config;
    const std::string folder = FolderOf(win::ModuleFileName(module));
    if (folder.empty())
        return config;
    config.iniPath = folder + "HardwareSim.ini";
    const char* ini = config.iniPath.c_str();
    config.devices = static_cast<int>(GetPrivateProfileIntA(kSection, "Devices", 1, ini));
    config.commandResult =
        static_cast<int>(GetPrivateProfileIntA(kSection, "CommandResult", 1, ini));
    char log[MAX_PATH * 2] = {};
    GetPrivateProfileStringA(kSection, "Log", "", log, sizeof log, ini);
    config.logPath = log;
    if (!config.logPath.empty() && !IsAbsolute(config.logPath))
        config.logPath = folder + config.logPath;
    return config;
}

void StoreClock(const Config& config, const std::string& clock) {
    if (!config.iniPath.empty())
        WritePrivateProfileStringA("Recorder", "Clock", clock.c_str(), config.iniPath.c_str());
}

} // namespace tollex::sim
