// A simulated recorder behind the recorder library's interface, for tests and demonstrations
// where the maker's Hardware.dll and a real recorder are not at hand. Every call is logged
// with its arguments and payload bytes; HardwareSim.ini says how many recorders are present
// and what a command returns. Built in three variants: the working one, one whose
// CreateProtocol returns null (TOLLEX_SIM_NULL_OBJECT), and one without the export (its .def).
#include <windows.h>

#include <cstdio>
#include <new>
#include <set>
#include <string>

#include "clocksetter/device_protocol.h"
#include "core/local_date_time.h"
#include "devicesim/sim_config.h"
#include "devicesim/sim_log.h"

namespace tollex::sim {
namespace {

HMODULE g_module = nullptr;
Config g_config;

// The library's own object: the interface's first word, then the recorder's state.
struct SimProtocol {
    CProtocol base;
    int option = 0;
    bool searched = false;
    bool prepared = false;
};

std::set<const CProtocol*>& LiveObjects() {
    static std::set<const CProtocol*> objects;
    return objects;
}

// Names the receiver without touching it: a pointer the library did not hand out shows up.
SimProtocol* Receiver(CProtocol* self, std::string& line) {
    const bool live = LiveObjects().count(self) != 0;
    line += live ? " this=object" : " this=unknown";
    return live ? reinterpret_cast<SimProtocol*>(self) : nullptr;
}

std::string Number(int value) {
    return std::to_string(value);
}

void TOLLEX_THISCALL SetSearchOption(CProtocol* self, int option) {
    std::string line = "SetSearchOption";
    SimProtocol* p = Receiver(self, line);
    Log(line + " option=" + Number(option));
    if (p)
        p->option = option;
}

void TOLLEX_THISCALL Release(CProtocol* self) {
    std::string line = "Release";
    SimProtocol* p = Receiver(self, line);
    Log(line);
    if (p) {
        LiveObjects().erase(self);
        delete p;
    }
}

int TOLLEX_THISCALL Search(CProtocol* self) {
    std::string line = "Search";
    SimProtocol* p = Receiver(self, line);
    int found = 0;
    if (p) {
        p->searched = true;
        found = g_config.devices > 0 ? g_config.devices : 0;
    }
    Log(line + " -> " + Number(found));
    return found;
}

// The device count: known, as a real library's, only after a search.
int TOLLEX_THISCALL GetDeviceCount(CProtocol* self) {
    std::string line = "GetDeviceCount";
    SimProtocol* p = Receiver(self, line);
    const int count = p && p->searched ? g_config.devices : 0;
    Log(line + " -> " + Number(count));
    return count;
}

int TOLLEX_THISCALL Prepare(CProtocol* self) {
    std::string line = "Prepare";
    SimProtocol* p = Receiver(self, line);
    if (p)
        p->prepared = true;
    Log(line + " -> " + Number(p ? 1 : 0));
    return p ? 1 : 0;
}

// Command 21 sets the clock from year (little-endian), month, day, hour, minute, second.
bool SetClock(const unsigned char* data, int length, std::string& clock) {
    if (!data || length != 7)
        return false;
    const int year = data[0] | (data[1] << 8);
    if (!IsValidDate(year, data[2], data[3]) || !IsValidTime(data[4], data[5], data[6]))
        return false;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, data[2], data[3],
                  data[4], data[5], data[6]);
    clock = text;
    StoreClock(g_config, clock);
    return true;
}

int TOLLEX_THISCALL SendCommand(CProtocol* self, int index, const unsigned char* data, int length,
                                int command, unsigned char* output) {
    constexpr int kMaxLogged = 64;
    std::string line = "SendCommand";
    SimProtocol* p = Receiver(self, line);
    line += " index=" + Number(index) + " length=" + Number(length) + " command=" + Number(command);
    line += " data=" + (!data                                 ? std::string("null")
                        : length >= 0 && length <= kMaxLogged ? "[" + HexBytes(data, length) + "]"
                                                              : std::string("(not read)"));
    line += " output=" + (output ? "[" + HexBytes(output, 5) + "]" : std::string("null"));

    // A recorder carries out a command only when it is there, was searched for and prepared,
    // and the command is one it knows; then the configured result decides.
    bool accepted = p && p->searched && p->prepared && index >= 0 && index < g_config.devices;
    if (p)
        p->prepared = false;
    int result = 0;
    std::string clock;
    if (accepted && g_config.commandResult != 0) {
        if (command == 21)
            result = SetClock(data, length, clock) ? g_config.commandResult : 0;
    }
    if (output) {
        output[0] = static_cast<unsigned char>(command);
        output[1] = result ? 0 : 1;
        output[2] = output[3] = output[4] = 0;
    }
    Log(line + " -> " + Number(result));
    if (!clock.empty())
        Log("clock set to " + clock);
    return result;
}

template <int Position> int TOLLEX_THISCALL Reserved(CProtocol* self) {
    std::string line = "Reserved position=" + Number(Position);
    Receiver(self, line);
    Log(line);
    return 0;
}

// Every entry holds a harmless operation; the six of the interface do the work.
[[maybe_unused]] const CProtocolTable kTable = {
    {Reserved<0>, Reserved<1>, Reserved<2>, Reserved<3>, Reserved<4>, Reserved<5>, Reserved<6>,
     Reserved<7>},
    SetSearchOption,
    Reserved<9>,
    Release,
    Search,
    {Reserved<12>, Reserved<13>, Reserved<14>},
    GetDeviceCount,
    {Reserved<16>, Reserved<17>, Reserved<18>, Reserved<19>},
    SendCommand,
    {Reserved<21>, Reserved<22>, Reserved<23>, Reserved<24>, Reserved<25>, Reserved<26>,
     Reserved<27>},
    Prepare,
};

} // namespace
} // namespace tollex::sim

extern "C" CProtocol* TOLLEX_STDCALL CreateProtocol(int option) {
    using namespace tollex::sim;
#ifdef TOLLEX_SIM_NULL_OBJECT
    Log("CreateProtocol option=" + Number(option) + " -> null");
    return nullptr;
#else
    auto* p = new (std::nothrow) SimProtocol;
    if (!p) {
        Log("CreateProtocol option=" + Number(option) + " -> null");
        return nullptr;
    }
    p->base.table = &kTable;
    p->option = option;
    LiveObjects().insert(&p->base);
    Log("CreateProtocol option=" + Number(option) + " -> object");
    return &p->base;
#endif
}

// The no-export variant exports only this, so that it is still a DLL with an export table.
extern "C" int TOLLEX_STDCALL SimulatorVariant() {
#if defined(TOLLEX_SIM_NULL_OBJECT)
    return 2;
#elif defined(TOLLEX_SIM_NO_EXPORT)
    return 3;
#else
    return 1;
#endif
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    using namespace tollex::sim;
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        g_config = ReadConfig(instance);
        SetLogPath(g_config.logPath);
        Log("attach");
    } else if (reason == DLL_PROCESS_DETACH) {
        // A null `reserved` means FreeLibrary; otherwise the process is ending.
        Log(reserved ? "detach process-exit" : "detach FreeLibrary");
    }
    return TRUE;
}
