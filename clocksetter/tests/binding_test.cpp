// The recorder library binding in-process, against the simulated Hardware.dll and its two
// broken variants: what is loaded, what is called, in which order, and what is freed.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <vector>

#include "clocksetter/hardware_library.h"
#include "clocksetter/tests/test_folder.h"

namespace tickora_test {
namespace {

using Lines = std::vector<std::string>;

// A folder holding a program path (the file need not exist) and maybe a library variant.
struct Fixture {
    TempFolder folder{"bind"};
    std::string log;
    std::string ProgramPath() const { return folder.Path() + "tickora.exe"; }
    std::string LibraryPath() const { return folder.Path() + "Hardware.dll"; }
    bool LibraryInMemory() const { return GetModuleHandleA(LibraryPath().c_str()) != nullptr; }
};

TEST(HardwareLibraryFolder, FolderEndsAtTheLastBackslashAfterTheFirstCharacter) {
    const std::string deep = "C:\\" + std::string(150, 'a') + "\\" + std::string(40, 'b') + "\\";
    struct Case {
        std::string path;
        std::string folder;
    } cases[] = {
        {"C:\\Tools\\tickora.exe", "C:\\Tools\\"},
        {"C:\\tickora.exe", "C:\\"},
        {"\\\\server\\share\\tickora.exe", "\\\\server\\share\\"},
        {deep + "tickora.exe", deep},       // longer than 128: whole, not cut
        {"\\tickora.exe", "\\tickora.exe"}, // index 0 is never examined
        {"tickora.exe", "tickora.exe"},
        {"C", "C"},
        {"", ""},
        // 嘰 is 87 5C in code page 936: its second byte is no backslash.
        {"C:\\\x87\x5C\\tickora.exe", "C:\\\x87\x5C\\"},
        {"C:\\Tools\\\x87\x5C.exe", "C:\\Tools\\"},
        {"C:\\Tools\\\x87\x5C", "C:\\Tools\\"},
    };
    ASSERT_EQ(GetACP(), 936u);
    for (const auto& c : cases)
        EXPECT_EQ(CHardwareLibrary::FolderOf(CString(c.path)).Str(), c.folder) << c.path;
}

TEST(HardwareLibraryFolder, DefaultIsTheFolderOfTheRunningProgram) {
    char path[MAX_PATH * 2] = {};
    const std::string self(path, GetModuleFileNameA(nullptr, path, sizeof path));
    CHardwareLibrary library;
    EXPECT_EQ(library.Folder().Str(), self.substr(0, self.find_last_of('\\') + 1));
    EXPECT_FALSE(library.IsLoaded());
}

TEST(HardwareLibrary, AbsentLibraryLeavesItUnloadedAndCallsNothing) {
    Fixture f;
    // A library in the current directory must not be taken instead.
    TempFolder elsewhere{"cwd"};
    const std::string decoyLog = PlaceSim(elsewhere.Path(), Sim::Working);
    char oldCwd[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, oldCwd);
    SetCurrentDirectoryA(elsewhere.Path().c_str());
    {
        CHardwareLibrary library{CString(f.ProgramPath())};
        EXPECT_FALSE(library.Load(0));
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_FALSE(library.IsBound());
        library.SetSearchOption(1);
        EXPECT_EQ(library.Search(), 0);
        EXPECT_EQ(library.GetDeviceCount(), 0);
        EXPECT_EQ(library.Prepare(), 0);
        unsigned char data[7] = {1, 2, 3, 4, 5, 6, 7}, out[5] = {};
        EXPECT_EQ(library.SendCommand(0, data, 7, 21, out), 0);
    }
    SetCurrentDirectoryA(oldCwd);
    EXPECT_FALSE(FileExists(decoyLog)) << "a Hardware.dll outside the program folder was loaded";
}

TEST(HardwareLibrary, UnreadableProgramPathLoadsNothing) {
    CHardwareLibrary library{CString("")};
    EXPECT_FALSE(library.Load(0));
    EXPECT_FALSE(library.IsLoaded());
}

// The broken variants: Load fails, the library stays loaded until destruction, and then
// FreeLibrary runs but no Release, and no device operation is called on the way.
TEST(HardwareLibrary, MissingExportOrNullObjectFailsAndOnlyFreesTheLibrary) {
    struct Case {
        Sim variant;
        Lines expected;
    } cases[] = {
        {Sim::NoExport, {"attach", "detach FreeLibrary"}},
        {Sim::NullObject, {"attach", "CreateProtocol option=0 -> null", "detach FreeLibrary"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.log = PlaceSim(f.folder.Path(), c.variant);
        ASSERT_FALSE(f.log.empty());
        {
            CHardwareLibrary library{CString(f.ProgramPath())};
            EXPECT_FALSE(library.Load(0));
            EXPECT_TRUE(library.IsLoaded());
            EXPECT_FALSE(library.IsBound());
            EXPECT_TRUE(f.LibraryInMemory());
            library.SetSearchOption(1);
            EXPECT_EQ(library.Search(), 0);
            EXPECT_EQ(library.GetDeviceCount(), 0);
            EXPECT_EQ(library.Prepare(), 0);
            unsigned char data[7] = {}, out[5] = {};
            EXPECT_EQ(library.SendCommand(0, data, 7, 21, out), 0);
            library.ReleaseProtocol(); // nothing held: nothing to release
            // Trying again loads nothing a second time.
            EXPECT_FALSE(library.Load(0));
        }
        EXPECT_FALSE(f.LibraryInMemory()) << "loaded more often than freed";
        Lines expected = c.expected;
        if (c.variant == Sim::NullObject) // the second Load asks the factory again
            expected.insert(expected.begin() + 2, "CreateProtocol option=0 -> null");
        EXPECT_EQ(ReadLines(f.log), expected);
    }
}

TEST(HardwareLibrary, BoundRunCallsInOrderAndReleasesBeforeFreeing) {
    Fixture f;
    f.log = PlaceSim(f.folder.Path(), Sim::Working, {2, 1});
    ASSERT_FALSE(f.log.empty());
    unsigned char payload[20] = {0xE8, 0x07, 0x03, 0x05, 0x0E, 0x07, 0x09};
    unsigned char out[5] = {};
    {
        CHardwareLibrary library{CString(f.ProgramPath())};
        ASSERT_TRUE(library.Load(0));
        EXPECT_TRUE(library.Load(0)); // bound: neither a second load nor a second object
        EXPECT_TRUE(library.IsBound());
        library.SetSearchOption(1);
        EXPECT_EQ(library.Search(), 2);
        EXPECT_EQ(library.GetDeviceCount(), 2);
        EXPECT_EQ(library.Prepare(), 1);
        EXPECT_EQ(library.SendCommand(0, payload, 7, 21, out), 1);
        EXPECT_EQ(out[0], 21); // what the simulator writes back reaches the caller's buffer
        EXPECT_TRUE(f.LibraryInMemory());
        EXPECT_EQ(ReadLines(f.log).size(), 8u) << "no Release before destruction";
    }
    EXPECT_FALSE(f.LibraryInMemory()) << "loaded more often than freed";
    const Lines expected = {
        "attach",
        "CreateProtocol option=0 -> object",
        "SetSearchOption this=object option=1",
        "Search this=object -> 2",
        "GetDeviceCount this=object -> 2",
        "Prepare this=object -> 1",
        "SendCommand this=object index=0 length=7 command=21 data=[E8 07 03 05 0E 07 09] "
        "output=[00 00 00 00 00] -> 1",
        "clock set to 2024-03-05 14:07:09",
        "Release this=object",
        "detach FreeLibrary",
    };
    EXPECT_EQ(ReadLines(f.log), expected);
}

TEST(HardwareLibrary, ArgumentsArriveUnchangedAndTheResultComesBack) {
    Fixture f;
    f.log = PlaceSim(f.folder.Path(), Sim::Working, {1, 7});
    CHardwareLibrary library{CString(f.ProgramPath())};
    ASSERT_TRUE(library.Load(0));
    library.SetSearchOption(-5);
    library.Search();
    library.Prepare();
    const unsigned char bytes[3] = {0x00, 0x5C, 0xFF};
    unsigned char out[5] = {9, 8, 7, 6, 5};
    // Command 22 is none the recorder knows: it is logged with all its arguments, result 0.
    EXPECT_EQ(library.SendCommand(0, bytes, 3, 22, out), 0);
    library.Prepare();
    const unsigned char time[7] = {0xE8, 0x07, 0x02, 0x1D, 0x17, 0x3B, 0x3B};
    EXPECT_EQ(library.SendCommand(0, time, 7, 21, out), 7); // the configured result, unchanged
    const Lines lines = ReadLines(f.log);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[2], "SetSearchOption this=object option=-5");
    EXPECT_EQ(lines[5], "SendCommand this=object index=0 length=3 command=22 data=[00 5C FF] "
                        "output=[09 08 07 06 05] -> 0");
    EXPECT_EQ(lines[8], "clock set to 2024-02-29 23:59:59");
}

TEST(HardwareLibrary, ReleaseProtocolEndsTheObjectButKeepsTheLibrary) {
    Fixture f;
    f.log = PlaceSim(f.folder.Path(), Sim::Working);
    {
        CHardwareLibrary library{CString(f.ProgramPath())};
        ASSERT_TRUE(library.Load(0));
        library.ReleaseProtocol();
        EXPECT_FALSE(library.IsBound());
        EXPECT_TRUE(library.IsLoaded());
        EXPECT_EQ(library.GetDeviceCount(), 0); // nothing called on the ended object
        library.ReleaseProtocol();
        EXPECT_TRUE(f.LibraryInMemory());
    }
    EXPECT_FALSE(f.LibraryInMemory());
    const Lines expected = {"attach", "CreateProtocol option=0 -> object", "Release this=object",
                            "detach FreeLibrary"};
    EXPECT_EQ(ReadLines(f.log), expected);
}

// The simulated recorder refuses what a recorder would: a payload that is no date and time, of
// another length or missing, and a device index it does not have. A refused command leaves its
// clock as it was; a well-formed one right after it, to the same object, is carried out, so
// the refusal was for the command and not for the object's state.
TEST(SimulatedRecorder, RefusesAMalformedPayloadOrABadDeviceIndexAndKeepsItsClock) {
    using Bytes = std::vector<unsigned char>;
    const Bytes good = {0xE8, 0x07, 0x03, 0x05, 0x0E, 0x07, 0x09}; // 2024-03-05 14:07:09
    struct Case {
        const char* name;
        int index;
        Bytes data; // empty: a null pointer
        int length;
    } cases[] = {
        {"month 13", 0, {0xE8, 0x07, 13, 5, 14, 7, 9}, 7},
        {"month 0", 0, {0xE8, 0x07, 0, 5, 14, 7, 9}, 7},
        {"day 0", 0, {0xE8, 0x07, 3, 0, 14, 7, 9}, 7},
        {"31 April", 0, {0xE8, 0x07, 4, 31, 14, 7, 9}, 7},
        {"29 February 2023", 0, {0xE7, 0x07, 2, 29, 14, 7, 9}, 7},
        {"30 February 2024", 0, {0xE8, 0x07, 2, 30, 14, 7, 9}, 7},
        {"hour 24", 0, {0xE8, 0x07, 3, 5, 24, 0, 0}, 7},
        {"minute 60", 0, {0xE8, 0x07, 3, 5, 14, 60, 0}, 7},
        {"second 60", 0, {0xE8, 0x07, 3, 5, 14, 7, 60}, 7},
        {"six bytes", 0, good, 6},
        {"eight bytes", 0, {0xE8, 0x07, 3, 5, 14, 7, 9, 0}, 8},
        {"negative length", 0, good, -1},
        {"no data", 0, {}, 7},
        {"index 1 of one recorder", 1, good, 7},
        {"index -1", -1, good, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.log = PlaceSim(f.folder.Path(), Sim::Working, {1, 1});
        ASSERT_FALSE(f.log.empty());
        const std::string ini = f.folder.Path() + "HardwareSim.ini";
        const auto clock = [&] {
            char text[64] = {};
            GetPrivateProfileStringA("Recorder", "Clock", "", text, sizeof text, ini.c_str());
            return std::string(text);
        };
        CHardwareLibrary library{CString(f.ProgramPath())};
        ASSERT_TRUE(library.Load(0));
        library.SetSearchOption(1);
        ASSERT_EQ(library.Search(), 1);
        ASSERT_EQ(library.Prepare(), 1);
        unsigned char out[5] = {};
        EXPECT_EQ(library.SendCommand(c.index, c.data.empty() ? nullptr : c.data.data(), c.length,
                                      21, out),
                  0);
        EXPECT_EQ(clock(), "");
        for (const auto& line : ReadLines(f.log))
            EXPECT_NE(line.rfind("clock set to", 0), 0u) << line;

        ASSERT_EQ(library.Prepare(), 1);
        EXPECT_EQ(library.SendCommand(0, good.data(), 7, 21, out), 1);
        EXPECT_EQ(clock(), "2024-03-05 14:07:09");
    }
}

} // namespace
} // namespace tickora_test
