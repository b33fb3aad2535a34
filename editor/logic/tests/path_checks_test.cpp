// The paths the editor refuses by their text alone: wildcards, reserved device names in every
// form the system accepts them, and the device namespaces; and the names that only look so.
#include "editor/logic/path_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::editor {
namespace {

TEST(PathChecks, WildcardsAnywhereButInTheNamespacePrefix) {
    const struct {
        const char* path;
        bool wildcards;
    } cases[] = {
        {"D:\\rec\\*.wav", true},
        {"D:\\rec\\goo?.wav", true},
        {"D:\\re*\\a.wav", true},
        {"\\\\?\\D:\\rec\\a?.wav", true},
        {"//?/D:/rec/*", true},
        {"\\??\\D:\\rec\\*.wav", true},
        {"D:\\rec\\a.wav", false},
        {"", false},
        // The "?" of the prefixes is no wildcard.
        {"\\\\?\\D:\\rec\\a.wav", false},
        {"//?/D:/rec/a.wav", false},
        {"\\??\\D:\\rec\\a.wav", false},
        {"D:\\录音\\a.wav", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasWildcards(c.path), c.wildcards) << c.path;
}

TEST(PathChecks, ReservedNamesInEveryFormAndTheDeviceNamespacesNameDevices) {
    for (const char* path :
         {"NUL", "con", "D:\\rec\\COM1.wav", "\\\\.\\C:",
          // A trailing colon, dots or blanks, an extension, a drive-relative form, any case.
          "NUL:", "con:", "COM1:", "aux:", "LPT1:", "prn.", "Nul . ", "nul.txt:", "C:NUL",
          "c:com9.wav", "D:\\rec\\lpt3:", "D:\\rec\\录音\\Aux.wav", "D:\\rec/conin$",
          "CONOUT$:", "clock$", "com0.wav", "lpt0", "NUL:stream",
          // After a folder whose last character ends in the byte 5C (嘰 is 87 5C).
          "D:\\\x87\x5C\\NUL",
          // The device namespaces, with either slash.
          "\\\\.\\COM1", "//./nul", "\\\\.\\D:\\rec\\a.wav", "\\\\?\\COM1",
          "\\\\?\\NUL:", "//?/PhysicalDrive0", "\\\\?\\GLOBALROOT\\Device\\Null", "\\??\\NUL",
          "\\\\?\\C:", "\\\\?\\Volume{1}", "\\\\?\\D:\\rec\\com1.wav", "\\\\server\\share\\CON"})
        EXPECT_TRUE(NamesDevice(path)) << path;
}

TEST(PathChecks, NamesThatOnlyLookLikeDevicesAreFiles) {
    for (const char* name : {"CONSOLE.wav", "COM10.wav", "com.wav", "LPTX", "NULL", "auxi.wav",
                             "a.con", "x NUL.wav", "prn_1.wav", "CON-1"}) {
        const std::string path = std::string("D:\\设备 名\\") + name;
        EXPECT_FALSE(NamesDevice(path)) << path;
        EXPECT_FALSE(NamesDevice("\\\\?\\" + path)) << path;
    }
    for (const char* path :
         {"", "D:\\rec", "D:\\rec\\a.wav", "a.wav",
          // A stream of an ordinary file.
          "D:\\rec\\CONSOLE.wav:nul",
          // "NUL" after the byte 5C of 嘰 (87 5C) is part of the name, not after a separator.
          "D:\\rec\\\x87\x5C"
          "NUL",
          // Drive, UNC and volume paths below the "\\?\" prefix name files.
          "\\\\?\\D:\\rec\\a.wav", "//?/D:/rec/a.wav", "\\??\\D:\\rec\\a.wav",
          "\\\\?\\UNC\\server\\share\\a.wav",
          "\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\a.wav"})
        EXPECT_FALSE(NamesDevice(path)) << path;
}

} // namespace
} // namespace tollex::editor
