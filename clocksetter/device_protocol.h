// The recorder library's binary interface: the CreateProtocol export and the device object's
// table of thiscall operations. Shared by the clock setter and the simulated library.
//
// The table is spelled out as a struct of function pointers, not as a class with virtual
// functions: the positions are fixed by the library, and a compiler's own vtable layout (GCC
// gives a virtual destructor two slots) would shift them.
#pragma once

#include <cstddef>

#include "win32/callconv.h"

struct CProtocol;

// An entry the program never calls; it belongs to the library.
using ProtocolReservedOp = int(TOLLEX_THISCALL*)(CProtocol* self);

struct CProtocolTable {
    ProtocolReservedOp reserved0to7[8];
    void(TOLLEX_THISCALL* SetSearchOption)(CProtocol* self, int option);
    ProtocolReservedOp reserved9;
    void(TOLLEX_THISCALL* Release)(CProtocol* self);
    int(TOLLEX_THISCALL* Search)(CProtocol* self);
    ProtocolReservedOp reserved12to14[3];
    int(TOLLEX_THISCALL* GetDeviceCount)(CProtocol* self);
    ProtocolReservedOp reserved16to19[4];
    int(TOLLEX_THISCALL* SendCommand)(CProtocol* self, int index, const unsigned char* data,
                                      int length, int command, unsigned char* output);
    ProtocolReservedOp reserved21to27[7];
    int(TOLLEX_THISCALL* Prepare)(CProtocol* self);
};

// The object's first word is the address of its table; the rest belongs to the library.
struct CProtocol {
    const CProtocolTable* table;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(void*) == 4, "the recorder library is 32-bit");
static_assert(offsetof(CProtocolTable, SetSearchOption) == 8 * 4);
static_assert(offsetof(CProtocolTable, Release) == 10 * 4);
static_assert(offsetof(CProtocolTable, Search) == 11 * 4);
static_assert(offsetof(CProtocolTable, GetDeviceCount) == 15 * 4);
static_assert(offsetof(CProtocolTable, SendCommand) == 20 * 4);
static_assert(offsetof(CProtocolTable, Prepare) == 28 * 4);
static_assert(sizeof(CProtocolTable) == 29 * 4);
static_assert(offsetof(CProtocol, table) == 0);
#endif

inline constexpr int kProtocolTablePositions = 29;

// The export, in the Windows API convention (stdcall, one 32-bit argument).
using CreateProtocolFn = CProtocol*(TOLLEX_STDCALL*)(int option);
inline constexpr char kCreateProtocolName[] = "CreateProtocol";
inline constexpr char kHardwareLibraryName[] = "Hardware.dll";
