// The path and identity rules that look alike but answer apart, each against the other on the
// cases where they differ.
#include "retimer/logic/file_identity.h"
#include "retimer/logic/folder_identity.h"
#include "retimer/logic/import_plan.h"
#include "retimer/logic/natural_order.h"
#include "retimer/logic/remembered_recorder.h"
#include "retimer/logic/utf.h"

#include <gtest/gtest.h>

#include <optional>

namespace tollex::retime {
namespace {

// A path below one SOURCE always has an answer (the name where no SOURCE holds it); a path below
// a volume's root has one only where it lies below that root, spelt with its '\'.
TEST(PathRules, BelowSourcesAndBelowARoot) {
    const struct {
        std::u16string_view path, folder;
        std::u16string_view belowSources;
        std::optional<std::u16string_view> belowRoot;
    } cases[] = {
        {u"E:\\Record\\A.WAV", u"E:\\", u"Record\\A.WAV", u"Record\\A.WAV"},
        {u"e:\\RECORD\\\u0430.wav", u"E:\\record\\", u"\u0430.wav", u"\u0430.wav"},
        // A folder without its '\': a SOURCE as typed, never a root.
        {u"E:\\Record\\A.WAV", u"E:\\Record", u"A.WAV", std::nullopt},
        // A SOURCE that is the recording itself gives its name; a root is never a file.
        {u"E:\\Record\\A.WAV", u"E:\\Record\\A.WAV", u"A.WAV", std::nullopt},
        // Beside the folder, not below it.
        {u"E:\\Records\\A.WAV", u"E:\\Record\\", u"A.WAV", std::nullopt},
        {u"F:\\A.WAV", u"E:\\", u"A.WAV", std::nullopt},
        // A SOURCE typed with '/' at its end is trimmed; a root's '/' is not its '\'.
        {u"E:\\Record\\A.WAV", u"E:\\Record/", u"A.WAV", std::nullopt},
        // The folder itself: no part below it.
        {u"E:\\Record\\", u"E:\\Record\\", u"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.path) + " below " + ToUtf8(c.folder));
        EXPECT_EQ(PathBelowSources(c.path, {std::u16string(c.folder)}), c.belowSources);
        const std::optional<std::u16string> root = PathBelowRoot(c.folder, c.path);
        EXPECT_EQ(root ? std::optional<std::u16string_view>(*root) : std::nullopt, c.belowRoot);
    }
}

// A SOURCE and FOLDER lie in each other whether either is written with its '\' at the end; a
// name that begins like the other's does not.
TEST(PathRules, WithinAFolderWithOrWithoutItsSeparator) {
    const struct {
        std::u16string_view path, folder;
        bool within;
    } cases[] = {
        {u"E:\\Rec", u"E:\\Rec", true},      {u"E:\\Rec\\", u"E:\\Rec", true},    {u"E:\\Rec", u"E:\\Rec\\", true},
        {u"e:\\REC\\a", u"E:\\rec\\", true}, {u"E:\\Rec\\\\a", u"E:\\Rec", true}, {u"E:\\", u"E:\\", true},
        {u"E:\\Rec", u"E:\\", true},         {u"E:\\Record", u"E:\\Rec", false},  {u"E:\\Re", u"E:\\Rec", false},
        {u"E:\\", u"E:\\Rec", false},        {u"E:\\Rec/a", u"E:\\Rec", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathWithin(c.path, c.folder), c.within) << ToUtf8(c.path) << " in " << ToUtf8(c.folder);
}

// SamePath is the recorder order's equality, which takes '/' for '\'; SameFolded compares the
// letters as FoldedPath keeps them.
TEST(PathRules, SamePathTakesEitherSeparatorSameFoldedDoesNot) {
    const struct {
        std::u16string_view a, b;
        bool samePath, sameFolded;
    } cases[] = {
        {u"X:\\Rec\\a.WAV", u"x:\\REC\\A.wav", true, true},
        {u"X:\\Rec\\\u0101.wav", u"X:\\REC\\\u0100.WAV", true, true},
        {u"X:\\Rec/a.wav", u"X:\\Rec\\a.wav", true, false},
        {u"X:\\Rec\\a.wav", u"X:\\Rec\\a.wav2", false, false},
        {u"X:\\Rec\\\u00b5.wav", u"X:\\Rec\\\u039c.wav", false, false}, // one-way: left apart
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.a) + " / " + ToUtf8(c.b));
        EXPECT_EQ(SamePath(c.a, c.b), c.samePath);
        EXPECT_EQ(SameFolded(c.a, c.b), c.sameFolded);
        EXPECT_EQ(SameFolded(c.a, c.b), FoldedPath(c.a) == FoldedPath(c.b));
    }
}

// The undo keeps a copy it cannot tell from the recording (an identity not read, or two volumes
// that both say 0 and give one file number); the overlap check takes neither for one folder and
// goes by final paths there.
TEST(PathRules, MayBeOneFileAndSameFolderIdTakeUnknownsApart) {
    constexpr std::uint32_t kVolume = 0x5e1a2b3c;
    const struct {
        const char* what;
        std::optional<FileId> a, b;
        bool mayBeOne, sameFolder;
    } cases[] = {
        {"one file", FileId{kVolume, 7}, FileId{kVolume, 7}, true, true},
        {"another file", FileId{kVolume, 7}, FileId{kVolume, 8}, false, false},
        {"another volume", FileId{kVolume, 7}, FileId{kVolume + 1, 7}, false, false},
        {"both volumes say 0", FileId{0, 7}, FileId{0, 7}, true, false},
        {"one volume says 0", FileId{0, 7}, FileId{kVolume, 7}, false, false},
        {"one not read", std::nullopt, FileId{kVolume, 7}, true, false},
        {"neither read", std::nullopt, std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MayBeOneFile(c.a, c.b), c.mayBeOne);
        EXPECT_EQ(MayBeOneFile(c.b, c.a), c.mayBeOne);
        // The destination's marks hold an identity not read as {0, 0}.
        EXPECT_EQ(SameFolderId(c.a.value_or(FolderId{}), c.b.value_or(FolderId{})), c.sameFolder);
    }
}

} // namespace
} // namespace tollex::retime
