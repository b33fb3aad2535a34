/*
 * Feeds hand-built FolderFacts to the check that the folder imported to and a SOURCE do not lie
 * one in the other. Each FolderFacts carries the path as given, its final path and a chain of ids
 * that starts at the folder and goes up through its parents. A table of cases runs through
 * FolderOverlapByIdentity, where a match in the chains or nested final paths gives a reason and
 * anything else an empty string. The comparison of two ids, on which the chains rest, is then
 * tested by itself.
 */
#include "retimer/logic/folder_identity.h"
#include "retimer/logic/tests/reason_english.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

// Two different serials, neither of them 0, since 0 stands for a serial that is not known.
constexpr std::uint32_t kVolume = 0x5e1a2b3c, kOther = 0x43000000;

FolderFacts Folder(std::u16string given, std::u16string finalPath, std::vector<FolderId> chain, bool exists = true) {
    return {std::move(given), std::move(finalPath), std::move(chain), exists};
}

// E: reaches D:\mnt (a drive letter on a mounted volume, a subst): the same folder by identity,
// whatever the texts say.
TEST(FolderIdentity, TheSameFoldersByAnotherPathAreRefused) {
    const FolderFacts recorder = Folder(u"E:\\", u"E:\\", {{kVolume, 1}});
    const struct {
        const char* what;
        FolderFacts folder;
        std::vector<FolderFacts> sources;
        const char* said; // the start of the reason; nullptr: allowed
    } cases[] = {
        {"FOLDER not there yet, its parent the SOURCE by identity",
         Folder(u"D:\\mnt\\IMPORTED", u"D:\\mnt\\IMPORTED", {{kVolume, 1}, {kOther, 5}}, false),
         {recorder},
         "the folder imported to lies in the SOURCE E:\\"},
        {"FOLDER two levels below the SOURCE",
         Folder(u"D:\\mnt\\a\\b", u"D:\\mnt\\a\\b", {{kVolume, 7}, {kVolume, 1}, {kOther, 5}}),
         {recorder},
         "the folder imported to lies in the SOURCE E:\\"},
        {"by final paths where the serial is unknown",
         Folder(u"Z:\\tmp\\rec\\IN", u"R:\\IN", {{0, 9}, {0, 1}}, false),
         {Folder(u"R:\\", u"R:\\", {{0, 1}})},
         "the folder imported to lies in the SOURCE R:\\"},
        {"a SOURCE in FOLDER by identity",
         Folder(u"D:\\mnt", u"D:\\mnt", {{kVolume, 1}, {kOther, 5}}),
         {Folder(u"E:\\RECORD", u"E:\\RECORD", {{kVolume, 3}, {kVolume, 1}})},
         "the SOURCE E:\\RECORD lies in the folder imported to"},
        {"a SOURCE in FOLDER by final paths",
         Folder(u"S:\\", u"Z:\\tmp\\local", {{0, 4}}),
         {Folder(u"Z:\\tmp\\local\\RECORD", u"z:\\TMP\\local\\record", {{0, 8}, {0, 4}})},
         "the SOURCE Z:\\tmp\\local\\RECORD lies in the folder imported to"},
        {"a FOLDER not there holds nothing, even where its parent is a SOURCE's",
         Folder(u"D:\\mnt\\new", u"D:\\mnt\\new", {{kVolume, 1}}, false),
         {Folder(u"E:\\RECORD", u"E:\\RECORD", {{kVolume, 3}, {kVolume, 1}})},
         nullptr},
        // Two FUSE volumes under Wine: serial 0 on both and the same file numbers.
        {"two volumes that both say 0",
         Folder(u"Z:\\b\\mnt\\t", u"Z:\\b\\mnt\\t", {{0, 2}, {0, 1}, {0x5a000000, 30}}),
         {Folder(u"Z:\\a\\mnt\\", u"Z:\\a\\mnt", {{0, 1}, {0x5a000000, 20}})},
         nullptr},
        {"the same file number on another volume", Folder(u"D:\\in", u"D:\\in", {{kOther, 1}}), {recorder}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The outcome rests on where the ids stand: E:\RECORD is {3, 1} and D:\mnt is {1, 5}, so
        // the first id of D:\mnt is found among the parents of E:\RECORD and the SOURCE lies in
        // FOLDER.
        const std::string said = FolderOverlapByIdentity(c.folder, c.sources);
        if (c.said)
            EXPECT_EQ(English(said), c.said);
        else
            EXPECT_EQ(said, "");
    }
}

// Volumes without a known serial can repeat each other's file numbers, so {0, 1} does not even
// equal itself; such folders are left to their final paths. With a known serial both halves must
// agree.
TEST(FolderIdentity, AnUnknownSerialIsNeverTheSameFolder) {
    EXPECT_TRUE(SameFolderId({kVolume, 1}, {kVolume, 1}));
    EXPECT_FALSE(SameFolderId({0, 1}, {0, 1}));
    EXPECT_FALSE(SameFolderId({kVolume, 1}, {kVolume, 2}));
    EXPECT_FALSE(SameFolderId({kVolume, 1}, {kOther, 1}));
}

} // namespace
} // namespace tollex::retime
