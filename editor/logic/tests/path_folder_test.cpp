#include "editor/logic/path_folder.h"

#include <gtest/gtest.h>

namespace tollex {
namespace {

TEST(FolderPart, KeepsTheFolderOfAPath) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"D:\\rec\\a.wav", "D:\\rec"},
        {"D:\\a.wav", "D:\\"},
        {"a.wav", ""},
        {"", ""},
        {"D:a.wav", "D:"},
        {"D:\\rec\\", "D:\\rec"},
        {"\\a.wav", "\\"},
        {"\\\\server\\share\\a.wav", "\\\\server\\share"},
        {"\\\\a.wav", "\\\\"},
        {"D:\\rec\\\\a.wav", "D:\\rec\\\\"}, // "\" after "\" stays
        {"  D:\\rec\\a.wav", "  D:\\rec"},   // unstripped
        // 嘰 is 87 5C: its second byte is no separator.
        {"D:\\\x87\x5C"
         "\\a.wav",
         "D:\\\x87\x5C"},
        {"D:\\录音\x87\x5C"
         "a.wav",
         "D:\\"},
        {"\x87\x5C"
         "a.wav",
         ""},
        {"D:\\rec\\\x87\x5C", "D:\\rec"},
        // A lone lead byte at the end is a character of its own.
        {"D:\\rec\\\x87", "D:\\rec"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
}

} // namespace
} // namespace tollex
