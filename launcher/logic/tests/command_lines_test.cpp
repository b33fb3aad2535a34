// The launcher starts the tools beside its own program file and explorer.exe from the Windows
// folder, whatever the current folder is, with the program path quoted.
#include "launcher/logic/command_lines.h"

#include <gtest/gtest.h>

namespace tollex::launcher {
namespace {

TEST(CommandLines, SiblingPathReplacesTheLauncherFileName) {
    struct Case {
        const char* launcher;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\suite\\tollex.exe", "C:\\suite\\tickora.exe"},
        {"C:\\tollex.exe", "C:\\tickora.exe"},
        {"\\\\server\\share\\tools\\tollex.exe", "\\\\server\\share\\tools\\tickora.exe"},
        {"C:/suite/tollex.exe", "C:/suite/tickora.exe"},
        {"C:\\Program Files\\Tollex\\tollex.exe", "C:\\Program Files\\Tollex\\tickora.exe"},
        // GBK folder names, one of them with 0x5C as a second byte that is not a separator.
        {"D:\\\xC2\xBC\xD2\xF4\\tollex.exe", "D:\\\xC2\xBC\xD2\xF4\\tickora.exe"},
        {"D:\\dir\\\x81\x5C.exe", "D:\\dir\\tickora.exe"},
        {"D:\\\x81\x5C\\tollex.exe", "D:\\\x81\x5C\\tickora.exe"},
        {"tollex.exe", "tickora.exe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SiblingPath(c.launcher, "tickora.exe"), c.expected) << c.launcher;
}

TEST(CommandLines, OnlyADriveOrUncPathIsFull) {
    struct Case {
        const char* path;
        bool full;
    };
    const Case cases[] = {
        {"C:\\suite\\tickora.exe", true},
        {"c:/suite/tickora.exe", true},
        {"\\\\server\\share\\tickora.exe", true},
        {"//server/share/tickora.exe", true},
        {"D:\\\x81\x5C\\quillet.exe", true},
        {"tickora.exe", false},
        {"", false},
        {".\\tickora.exe", false},
        {"..\\tickora.exe", false},
        {"suite\\tickora.exe", false},
        {"C:tickora.exe", false}, // relative to the drive's current folder
        {"\\tickora.exe", false}, // relative to the current drive
        {"\\\\\\x", false},
        {"1:\\tickora.exe", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsFullPath(c.path), c.full) << c.path;
}

TEST(CommandLines, JoinPathAddsOneSeparator) {
    EXPECT_EQ(JoinPath("C:\\windows", "explorer.exe"), "C:\\windows\\explorer.exe");
    EXPECT_EQ(JoinPath("C:\\", "explorer.exe"), "C:\\explorer.exe");
    EXPECT_EQ(JoinPath("D:\\\x81\x5C", "explorer.exe"), "D:\\\x81\x5C\\explorer.exe");
    EXPECT_EQ(JoinPath("", "explorer.exe"), "explorer.exe");
}

TEST(CommandLines, ToolStartIsTheQuotedSiblingWithoutArgumentsHidden) {
    const StartRequest r = ToolStart("C:\\Program Files\\Tollex\\tollex.exe", kEditorFile);
    EXPECT_EQ(r.program, "C:\\Program Files\\Tollex\\quillet.exe");
    EXPECT_EQ(r.commandLine, "\"C:\\Program Files\\Tollex\\quillet.exe\"");
    EXPECT_EQ(r.showState, 0);
}

TEST(CommandLines, BrowserStartIsExplorerWithTheAddressMinimized) {
    const StartRequest r = BrowserStart("C:\\windows", "http://example.com");
    EXPECT_EQ(r.program, "C:\\windows\\explorer.exe");
    EXPECT_EQ(r.commandLine, "\"C:\\windows\\explorer.exe\" http://example.com");
    EXPECT_EQ(r.showState, 2);
}

} // namespace
} // namespace tollex::launcher
