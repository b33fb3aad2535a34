#include "clocksetter/tests/test_folder.h"

#include "win32/code_page.h"
#include "tests/driver/driver.h"
#include "tests/support/test_files.h"

#include <utility>

namespace tickora_test {

using tollex::driver::BesideTest;
using tollex::win::FromCodePage;
using tollex::win::ToCodePage;

std::string BuiltProgram() {
    return BesideTest("tickora.exe");
}

std::string BuiltSim(Sim variant) {
    switch (variant) {
    case Sim::Working:
        return BesideTest("sim\\Hardware.dll");
    case Sim::NullObject:
        return BesideTest("sim-null\\Hardware.dll");
    case Sim::NoExport:
        return BesideTest("sim-noexport\\Hardware.dll");
    }
    return {};
}

TempFolder::TempFolder(const std::string& hint)
    : owned_(std::in_place, FromCodePage("tickora-" + hint)) {
    valid_ = !owned_->Path().empty();
    path_ = ToCodePage(owned_->Path()) + "\\";
}

TempFolder::TempFolder(const TempFolder& parent, const std::string& name)
    : path_(parent.Path() + name + "\\") {
    valid_ = tollex::test_support::MakeFolder(FromCodePage(parent.Path() + name));
}

std::string PlaceSim(const std::string& folder, Sim variant, const SimSettings& settings) {
    if (!CopyFileA(BuiltSim(variant).c_str(), (folder + "Hardware.dll").c_str(), FALSE))
        return {};
    const std::string ini = folder + "HardwareSim.ini";
    const std::string log = folder + "sim.log";
    WritePrivateProfileStringA("Simulator", "Devices", std::to_string(settings.devices).c_str(),
                               ini.c_str());
    WritePrivateProfileStringA("Simulator", "CommandResult",
                               std::to_string(settings.commandResult).c_str(), ini.c_str());
    WritePrivateProfileStringA("Simulator", "Log", log.c_str(), ini.c_str());
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str()); // flush
    return log;
}

bool CopyProgram(const std::string& folder) {
    return CopyFileA(BuiltProgram().c_str(), (folder + "tickora.exe").c_str(), FALSE) != 0;
}

bool FileExists(const std::string& path) {
    return tollex::test_support::Exists(FromCodePage(path));
}

std::vector<std::string> ReadLines(const std::string& path) {
    return tollex::test_support::ReadLines(FromCodePage(path));
}

} // namespace tickora_test
