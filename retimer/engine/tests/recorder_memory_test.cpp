// The recorder's memory in the registry, against a throwaway key below HKCU\Software\Tollex\Test
// that each test makes and deletes.
#include "retimer/engine/recorder_memory.h"

#include "tests/support/scoped_variable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tollex::retimer::testing {
namespace {

using retime::RecorderMemo;
using retime::RememberedRecording;
using test_support::ScopedVariable;

constexpr retime::Ticks kSecond = retime::kSecond;

class RecorderMemoryTest : public ::testing::Test {
protected:
    RecorderMemoryTest()
        : key(L"Software\\Tollex\\Test\\memory-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
              std::to_wstring(::GetTickCount())),
          seam(std::make_unique<ScopedVariable>(L"TOLLEX_RETIMER_TEST_RECORDERS_KEY", key.c_str())) {}
    ~RecorderMemoryTest() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str()); }

    bool KeyExists(const std::wstring& below = L"") const {
        HKEY opened = nullptr;
        const std::wstring path = below.empty() ? key : key + L"\\" + below;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(opened);
        return true;
    }

    const std::wstring key;
    std::unique_ptr<ScopedVariable> seam;
};

void ExpectSame(const RecorderMemo& got, const RecorderMemo& expected) {
    EXPECT_EQ(got.importedAt, expected.importedAt);
    EXPECT_EQ(got.offset, expected.offset);
    EXPECT_EQ(got.dismissed, expected.dismissed);
    ASSERT_EQ(got.recordings.size(), expected.recordings.size());
    for (std::size_t i = 0; i < expected.recordings.size(); ++i) {
        EXPECT_TRUE(got.recordings[i].path == expected.recordings[i].path) << i;
        EXPECT_EQ(got.recordings[i].end, expected.recordings[i].end) << i;
    }
}

TEST_F(RecorderMemoryTest, WrittenThenReadBackAndRewrittenWhole) {
    const RecorderMemory memory(u"5E1A2B3C-VOICE");
    EXPECT_FALSE(memory.Read()); // nothing remembered yet
    RecorderMemo memo;
    memo.recordings = {{u"RECORD\\A\\REC003.WAV", 133'000'000'000'000'000LL}, {u"RECORD\\B\\录音07.MP3", -5}};
    memo.importedAt = 134'000'000'000'000'000LL;
    memo.offset = -3600 * kSecond;
    ASSERT_EQ(memory.Write(memo), ERROR_SUCCESS);
    EXPECT_TRUE(KeyExists(L"5E1A2B3C-VOICE"));
    ExpectSame(memory.Read().value_or(RecorderMemo{}), memo);

    // A later import with no offset and one recording: the offset and the other are gone.
    memo.recordings.pop_back();
    memo.offset.reset();
    ASSERT_EQ(memory.Write(memo), ERROR_SUCCESS);
    ExpectSame(memory.Read().value_or(RecorderMemo{}), memo);

    ASSERT_EQ(memory.SetDismissed(true), ERROR_SUCCESS);
    memo.dismissed = true;
    ExpectSame(memory.Read().value_or(RecorderMemo{}), memo);
    ASSERT_EQ(memory.SetDismissed(false), ERROR_SUCCESS);
    memo.dismissed = false;
    ExpectSame(memory.Read().value_or(RecorderMemo{}), memo);

    // When the clock setter was started: read back, and kept by the next import's write.
    EXPECT_FALSE(memory.Read()->clockSet);
    ASSERT_EQ(memory.SetClockSet(135'000'000'000'000'000LL), ERROR_SUCCESS);
    EXPECT_EQ(memory.Read()->clockSet, std::optional<retime::Ticks>(135'000'000'000'000'000LL));
    ASSERT_EQ(memory.Write(memo), ERROR_SUCCESS);
    EXPECT_EQ(memory.Read()->clockSet, std::optional<retime::Ticks>(135'000'000'000'000'000LL));
}

TEST_F(RecorderMemoryTest, TwoRecordersApart) {
    const RecorderIdentity first{L"M:\\", u"11111111-VOICE"}, second{L"N:\\", u"22222222-VOICE"};
    RememberImported(
        {first, second},
        {{u"M:\\RECORD\\REC001.WAV", 10}, {u"M:\\RECORD\\REC002.WAV", 20}, {u"n:\\REC9.WAV", 90}, {u"P:\\REC1.WAV", 1}},
        1000, 7 * kSecond);
    RecorderMemo one, two;
    one.recordings = {{u"RECORD\\REC002.WAV", 20}};
    two.recordings = {{u"REC9.WAV", 90}};
    one.importedAt = two.importedAt = 1000;
    one.offset = two.offset = 7 * kSecond;
    ExpectSame(RecorderMemory(first.name).Read().value_or(RecorderMemo{}), one);
    ExpectSame(RecorderMemory(second.name).Read().value_or(RecorderMemo{}), two);
    RecorderMemory(first.name).SetDismissed(true);
    EXPECT_FALSE(RecorderMemory(second.name).Read()->dismissed);

    // Read back as the recorder's paths are named now, for the check.
    const std::vector<RememberedRecording> now = RememberedOf({{L"Q:\\", first.name}, second});
    ASSERT_EQ(now.size(), 2u);
    EXPECT_TRUE(now[0].path == u"Q:\\RECORD\\REC002.WAV");
    EXPECT_TRUE(now[1].path == u"N:\\REC9.WAV");

    // A recorder none of whose recordings was imported keeps what it had.
    RememberImported({first, second}, {{u"M:\\RECORD\\REC003.WAV", 30}}, 2000, std::nullopt);
    ExpectSame(RecorderMemory(second.name).Read().value_or(RecorderMemo{}), two);
    EXPECT_EQ(RecorderMemory(first.name).Read()->recordings.at(0).end, 30);
    EXPECT_TRUE(RecorderMemory(first.name).Read()->dismissed);
}

TEST_F(RecorderMemoryTest, ValuesNotOfThisProgramAreLeftOut) {
    const RecorderMemory memory(u"5E1A2B3C-VOICE");
    RecorderMemo memo;
    memo.recordings = {{u"REC001.WAV", 10}};
    ASSERT_EQ(memory.Write(memo), ERROR_SUCCESS);
    HKEY recordings = nullptr;
    ASSERT_EQ(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, (key + L"\\5E1A2B3C-VOICE\\Recordings").c_str(), 0, KEY_WRITE, &recordings),
        ERROR_SUCCESS);
    const std::int64_t end = 5;
    const DWORD small = 5;
    for (const wchar_t* name : {L"..\\..\\ELSEWHERE.WAV", L"C:\\REC.WAV", L"\\REC.WAV"})
        ::RegSetValueExW(recordings, name, 0, REG_QWORD, reinterpret_cast<const BYTE*>(&end), sizeof end);
    ::RegSetValueExW(recordings, L"REC002.WAV", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&small), sizeof small);
    ::RegCloseKey(recordings);
    ExpectSame(memory.Read().value_or(RecorderMemo{}), memo);

    // A path longer than a value's name can be is left out; the others are kept.
    RecorderMemo longer = memo;
    longer.recordings.insert(longer.recordings.begin(), {u"A\\" + std::u16string(16400, u'x') + u"1.WAV", 20});
    EXPECT_NE(memory.Write(longer), ERROR_SUCCESS);
    ExpectSame(memory.Read().value_or(RecorderMemo{}), memo);
}

TEST_F(RecorderMemoryTest, NoIdentityNoMemory) {
    // Wine's made-up serials of its folder drives (C: 43000000, Z: 5A000000).
    for (const wchar_t* path : {L"C:\\", L"C:\\windows", L"Z:\\", L"Z:\\tmp"})
        EXPECT_FALSE(IdentifyRecorder(path)) << path;
    EXPECT_TRUE(RecordersOf({L"C:\\windows", L"Z:\\tmp"}).empty());
    RememberImported(RecordersOf({L"C:\\windows"}), {{u"C:\\windows\\REC001.WAV", 10}}, 1000, std::nullopt);
    EXPECT_FALSE(KeyExists());

    // A seam outside the test keys turns the memory off rather than write there.
    seam.reset(); // first: it puts back the variable as it found it
    seam = std::make_unique<ScopedVariable>(L"TOLLEX_RETIMER_TEST_RECORDERS_KEY", L"Software\\Tollex\\Recorders");
    const RecorderMemory memory(u"5E1A2B3C-VOICE");
    EXPECT_NE(memory.Write(RecorderMemo{}), ERROR_SUCCESS);
    EXPECT_FALSE(memory.Read());
}

} // namespace
} // namespace tollex::retimer::testing
