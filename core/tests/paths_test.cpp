#include "core/paths.h"

#include <gtest/gtest.h>

#include <string>

namespace tollex::paths {
namespace {

TEST(Paths, TheSeparatorAtTheEnd) {
    const struct {
        std::wstring_view path, without, withoutAny, with;
    } cases[] = {
        {L"D:\\rec", L"D:\\rec", L"D:\\rec", L"D:\\rec\\"},
        {L"D:\\rec\\", L"D:\\rec", L"D:\\rec", L"D:\\rec\\"},
        {L"D:\\rec\\\\/", L"D:\\rec", L"D:\\rec", L"D:\\rec\\\\/"},
        // A drive's root keeps its '\' (it names the root, "D:" the drive's current folder).
        {L"D:\\", L"D:\\", L"D:", L"D:\\"},
        {L"D:\\\\", L"D:\\", L"D:", L"D:\\\\"},
        {L"\\\\?\\D:\\", L"\\\\?\\D:\\", L"\\\\?\\D:", L"\\\\?\\D:\\"},
        {L"D:", L"D:", L"D:", L"D:\\"},
        {L"\\\\server\\share\\", L"\\\\server\\share", L"\\\\server\\share",
         L"\\\\server\\share\\"},
        {L"\\", L"", L"", L"\\"},
        {L"", L"", L"", L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutTrailingSeparator(c.path), c.without) << c.path.size();
        EXPECT_EQ(WithoutAnyTrailingSeparator(c.path), c.withoutAny) << c.path.size();
        EXPECT_EQ(WithTrailingSeparator(c.path), c.with) << c.path.size();
    }
}

TEST(Paths, JoinParentAndLeaf) {
    EXPECT_EQ(Join(L"D:\\rec", L"A.WAV"), L"D:\\rec\\A.WAV");
    EXPECT_EQ(Join(L"D:\\rec\\", L"A.WAV"), L"D:\\rec\\A.WAV");
    EXPECT_EQ(Join(L"D:\\", L"A.WAV"), L"D:\\A.WAV");
    EXPECT_EQ(Join(L"", L"A.WAV"), L"A.WAV"); // no folder: the name alone

    const struct {
        std::u16string_view path, parent, leaf;
    } cases[] = {
        {u"D:\\rec\\A.WAV", u"D:\\rec", u"A.WAV"},
        {u"D:\\rec/A.WAV", u"D:\\rec", u"A.WAV"},
        {u"D:\\A.WAV", u"D:\\", u"A.WAV"},
        {u"\\\\?\\D:\\A.WAV", u"\\\\?\\D:\\", u"A.WAV"},
        {u"D:\\rec\\\\A.WAV", u"D:\\rec", u"A.WAV"},
        {u"D:\\rec\\", u"D:\\rec", u""},
        {u"\\A.WAV", u"\\", u"A.WAV"},
        {u"A.WAV", u"", u"A.WAV"},
        {u"D:A.WAV", u"", u"D:A.WAV"},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Parent(c.path), c.parent) << c.path.size();
        EXPECT_EQ(Leaf(c.path), c.leaf) << c.path.size();
    }
    // The program's own path gives the file beside it.
    EXPECT_EQ(Join(Parent(L"C:\\Program Files\\Tollex\\retimer.exe"), L"tickora.exe"),
              L"C:\\Program Files\\Tollex\\tickora.exe");
}

TEST(Paths, TheLongFormAndBack) {
    const struct {
        std::wstring_view plain, longForm;
    } cases[] = {
        {L"C:\\a", L"\\\\?\\C:\\a"},
        {L"\\\\server\\share\\a", L"\\\\?\\UNC\\server\\share\\a"},
        {L"\\\\?\\C:\\a", L"\\\\?\\C:\\a"},
        {L"\\\\?\\UNC\\server\\share", L"\\\\?\\UNC\\server\\share"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongPath(c.plain), c.longForm) << c.plain.size();
    EXPECT_EQ(WithoutLongPrefix(L"\\\\?\\C:\\a"), L"C:\\a");
    EXPECT_EQ(WithoutLongPrefix(L"\\\\?\\UNC\\server\\share\\a"), L"\\\\server\\share\\a");
    EXPECT_EQ(WithoutLongPrefix(L"C:\\a"), L"C:\\a");
    EXPECT_EQ(WithoutLongPrefix(L"\\\\server\\share"), L"\\\\server\\share");
    // Each plain path comes back from its long form.
    for (std::wstring_view plain : {L"C:\\a", L"\\\\server\\share\\a", L"D:\\"})
        EXPECT_EQ(WithoutLongPrefix(LongPath(plain)), plain);
}

} // namespace
} // namespace tollex::paths
