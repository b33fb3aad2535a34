// The simulated recorder's settings, read from HardwareSim.ini beside the DLL, and where
// the simulated recorder keeps its clock between runs (the same file).
#pragma once

#include <windows.h>

#include <string>

namespace tollex::sim {

struct Config {
    int devices = 1;       // [Simulator] Devices: recorders found by Search
    int commandResult = 1; // [Simulator] CommandResult: what a well-formed command returns
    std::string logPath;   // [Simulator] Log: call log, empty for none; relative to the DLL
    std::string iniPath;   // the settings file itself
};

// Reads the settings of the DLL `module`; a missing file or key keeps the default.
Config ReadConfig(HMODULE module);

// Stores the recorder's clock in [Recorder] Clock as "YYYY-MM-DD hh:mm:ss".
void StoreClock(const Config& config, const std::string& clock);

} // namespace tollex::sim
