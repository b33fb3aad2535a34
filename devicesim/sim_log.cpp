#include "devicesim/sim_log.h"

#include <windows.h>

#include "win32/unique_handle.h"

namespace tollex::sim {

namespace {
std::string& LogPath() {
    static std::string path;
    return path;
}
} // namespace

void SetLogPath(const std::string& path) {
    LogPath() = path;
}

void Log(const std::string& line) {
    if (LogPath().empty())
        return;
    win::UniqueFile file(CreateFileA(LogPath().c_str(), FILE_APPEND_DATA,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string HexBytes(const unsigned char* bytes, int count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace tollex::sim
