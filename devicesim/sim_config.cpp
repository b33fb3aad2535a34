#include "devicesim/sim_config.h"

#include "win32/module_path.h"

namespace tollex::sim {

namespace {

constexpr char kSection[] = "Simulator";

bool IsAbsolute(const std::string& path) {
    return (path.size() >= 2 && path[1] == ':') || (path.size() >= 2 && path[0] == '\\');
}

} // namespace

Config ReadConfig(HMODULE module) {
    Config config;
    config.iniPath = win::FileBesideModule("HardwareSim.ini", module);
    if (config.iniPath.empty())
        return config;
    const char* ini = config.iniPath.c_str();
    config.devices = static_cast<int>(GetPrivateProfileIntA(kSection, "Devices", 1, ini));
    config.commandResult =
        static_cast<int>(GetPrivateProfileIntA(kSection, "CommandResult", 1, ini));
    char log[MAX_PATH * 2] = {};
    GetPrivateProfileStringA(kSection, "Log", "", log, sizeof log, ini);
    config.logPath = log;
    if (!config.logPath.empty() && !IsAbsolute(config.logPath))
        config.logPath = win::FileBesideModule(config.logPath, module);
    return config;
}

void StoreClock(const Config& config, const std::string& clock) {
    if (!config.iniPath.empty())
        WritePrivateProfileStringA("Recorder", "Clock", clock.c_str(), config.iniPath.c_str());
}

} // namespace tollex::sim
