#include "core/paths.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <optional>
#include <string_view>

namespace tollex::paths {
namespace {

bool Exact(std::wstring_view a, std::wstring_view b) {
    return a == b;
}

bool AnyCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towupper(a[i]) != std::towupper(b[i]))
            return false;
    return true;
}

TEST(PathsBelow, TheRestBelowAFolder) {
    const std::wstring_view kNone = L"<none>";
    const struct {
        std::wstring_view path, folder, rest; // kNone: not below
    } cases[] = {
        {L"D:\\rec\\A.WAV", L"D:\\rec", L"A.WAV"},
        {L"D:\\rec\\A.WAV", L"D:\\rec\\", L"A.WAV"},
        {L"D:\\rec\\sub\\A.WAV", L"D:\\rec", L"sub\\A.WAV"},
        {L"D:\\A.WAV", L"D:\\", L"A.WAV"},
        // The folder itself, with or without its '\'.
        {L"D:\\rec", L"D:\\rec", L""},
        {L"D:\\rec\\", L"D:\\rec", L""},
        {L"D:\\", L"D:\\", L""},
        // A name that only begins like the folder's lies beside it.
        {L"D:\\record\\A.WAV", L"D:\\rec", kNone},
        {L"D:\\rec", L"D:\\rec\\", kNone},
        {L"D:\\re", L"D:\\rec", kNone},
        {L"E:\\rec\\A.WAV", L"D:\\rec", kNone},
        // Only one '\' is the folder's; '/' is a character of the name here.
        {L"D:\\rec\\\\A.WAV", L"D:\\rec", L"\\A.WAV"},
        {L"D:\\rec/A.WAV", L"D:\\rec", kNone},
        {L"\\\\?\\D:\\rec\\A.WAV", L"\\\\?\\D:\\rec", L"A.WAV"},
    };
    for (const auto& c : cases) {
        const std::optional<std::wstring_view> rest = text::RestBelow(c.path, c.folder, Exact);
        EXPECT_EQ(rest.value_or(kNone), c.rest) << c.path.size() << " " << c.folder.size();
    }
}

TEST(PathsBelow, TheCaseRuleIsTheCallers) {
    EXPECT_FALSE(text::RestBelow(std::wstring_view(L"d:\\REC\\A.WAV"),
                                 std::wstring_view(L"D:\\rec"), Exact));
    EXPECT_EQ(text::RestBelow(std::wstring_view(L"d:\\REC\\A.WAV"), std::wstring_view(L"D:\\rec"),
                              AnyCase),
              std::optional<std::wstring_view>(L"A.WAV"));
    // The rest keeps the path's own spelling.
    EXPECT_EQ(text::RestBelow(std::wstring_view(L"D:\\rec\\a.Wav"), std::wstring_view(L"d:\\REC"),
                              AnyCase),
              std::optional<std::wstring_view>(L"a.Wav"));
    // Only the folder's length of the path is compared.
    int asked = 0;
    const auto counted = [&](std::wstring_view a, std::wstring_view b) {
        ++asked;
        EXPECT_EQ(a.size(), b.size());
        return a == b;
    };
    EXPECT_TRUE(text::RestBelow(std::wstring_view(L"D:\\rec\\A.WAV"), std::wstring_view(L"D:\\rec"),
                                counted));
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace tollex::paths
