#include "test_folder.h"

#include <atomic>
#include <fstream>

namespace tickora_test {

namespace {

std::string TestFolder() {
    char path[MAX_PATH * 2] = {};
    const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

void RemoveTree(const std::string& folder) { // folder ends in a backslash
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = data.cFileName;
            if (name == "." || name == "..")
                continue;
            const std::string full = folder + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(full + "\\");
            } else {
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(full.c_str());
            }
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

} // namespace

std::string BuiltProgram() {
    return TestFolder() + "tickora.exe";
}

std::string BuiltSim(Sim variant) {
    switch (variant) {
    case Sim::Working:
        return TestFolder() + "sim\\Hardware.dll";
    case Sim::NullObject:
        return TestFolder() + "sim-null\\Hardware.dll";
    case Sim::NoExport:
        return TestFolder() + "sim-noexport\\Hardware.dll";
    }
    return {};
}

TempFolder::TempFolder(const std::string& hint) {
    static std::atomic<int> counter{0};
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "tickora-" + hint + "-" + std::to_string(GetCurrentProcessId()) +
            "-" + std::to_string(++counter) + "\\";
    RemoveTree(path_);
    valid_ = CreateDirectoryA(path_.c_str(), nullptr) != 0;
}

TempFolder::TempFolder(const TempFolder& parent, const std::string& name)
    : path_(parent.Path() + name + "\\"), owner_(false) {
    valid_ = CreateDirectoryA(path_.c_str(), nullptr) != 0;
}

TempFolder::~TempFolder() {
    if (owner_)
        RemoveTree(path_);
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
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace tickora_test
