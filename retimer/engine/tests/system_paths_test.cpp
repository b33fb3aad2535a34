// The engine's owners of two path and identity rules, against the system: paths compared as
// Windows compares names (ordinal, the system's upper case, no locale), and a file's identity
// read from its handle.
#include "retimer/engine/recorder_files.h"
#include "retimer/engine/system_paths.h"
#include "tests/support/throwaway_folder.h"
#include "win32/unique_handle.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

namespace tollex::retimer::testing {
namespace {

using test_support::ThrowawayFolder;

TEST(SystemPaths, ComparedAsWindowsComparesNames) {
    const struct {
        std::wstring_view a, b;
        bool same;
    } cases[] = {
        {L"D:\\Rec\\a.WAV", L"d:\\REC\\A.wav", true},
        {L"D:\\\u0417\u0430\u043f\u0438\u0441\u044c", L"d:\\\u0437\u0410\u041f\u0418\u0421\u042c", true},
        {L"D:\\\u00e4.wav", L"D:\\\u00c4.wav", true},
        // Ordinal: a precomposed letter and its decomposed form are two names, and so are the
        // two separators and a dotted capital I.
        {L"D:\\\u00e9.wav", L"D:\\e\u0301.wav", false},
        {L"D:\\Rec/a.wav", L"D:\\Rec\\a.wav", false},
        {L"D:\\\u0130.wav", L"D:\\i.wav", false},
        {L"D:\\Rec\\a.wav", L"D:\\Rec\\a.wav2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameSystemPath(c.a, c.b), c.same) << c.a.size() << " " << c.b.size();
}

TEST(SystemPaths, BelowAFolderInTheSystemsCase) {
    EXPECT_EQ(SystemPathBelow(L"d:\\\u0437\u0410\u041f\u0418\u0421\u042c\\A.WAV",
                              L"D:\\\u0417\u0430\u043f\u0438\u0441\u044c"),
              std::optional<std::wstring_view>(L"A.WAV"));
    EXPECT_EQ(SystemPathBelow(L"D:\\REC", L"d:\\rec\\"), std::nullopt);
    EXPECT_EQ(SystemPathBelow(L"D:\\REC\\", L"d:\\rec"), std::optional<std::wstring_view>(L""));
    EXPECT_EQ(SystemPathBelow(L"D:\\RECORD\\A.WAV", L"d:\\rec"), std::nullopt);
}

win::UniqueFile OpenToRead(const std::wstring& path, DWORD flags = 0) {
    return win::UniqueFile(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                         flags, nullptr));
}

TEST(SystemPaths, AFilesIdentityByEveryPathToIt) {
    ThrowawayFolder dir;
    const std::wstring a = dir.File(L"A.WAV"), b = dir.File(L"B.WAV");
    const std::wstring linked = dir / L"LINK.WAV";
    ASSERT_TRUE(::CreateHardLinkW(linked.c_str(), a.c_str(), nullptr)) << ::GetLastError();
    win::UniqueFile first = OpenToRead(a), again = OpenToRead(dir / L"a.wav"), byLink = OpenToRead(linked),
                    other = OpenToRead(b), folder = OpenToRead(dir.Path(), FILE_FLAG_BACKUP_SEMANTICS);
    ASSERT_TRUE(first && again && byLink && other && folder);
    const std::optional<retime::FileId> id = FileIdOf(first.get());
    ASSERT_TRUE(id);
    EXPECT_EQ(FileIdOf(again.get()), id);
    EXPECT_EQ(FileIdOf(byLink.get()), id);
    EXPECT_NE(FileIdOf(other.get()), id);
    const std::optional<retime::FileId> folderId = FileIdOf(folder.get());
    ASSERT_TRUE(folderId);
    EXPECT_NE(folderId, id);
    EXPECT_EQ(folderId->volume, id->volume);
    // No handle: no identity, and the error says why.
    ::SetLastError(0);
    EXPECT_EQ(FileIdOf(INVALID_HANDLE_VALUE), std::nullopt);
    EXPECT_NE(::GetLastError(), 0u);
}

} // namespace
} // namespace tollex::retimer::testing
