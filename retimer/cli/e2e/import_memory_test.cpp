// The recorder remembered across imports, from outside: a FAT recorder with a volume serial
// (with_recorder_drive.sh) remembers the last recording each import took, even once the import
// removed it from the recorder, so that a new recording that starts before that one's corrected
// end is found to have run back; a drive without a serial of its own is remembered by nothing.
// The memory lives in a throwaway key that each test deletes.
#include "retimer/cli/e2e/fixture.h"

#include "tests/support/wav_bytes.h"

#include <cwchar>
#include <map>

namespace tollex::retimer_test {
namespace {

constexpr wchar_t kTestKeys[] = L"Software\\Tollex\\Test\\";

// What the registry holds of one recorder, read from outside the program.
struct Held {
    bool exists = false;
    std::optional<std::int64_t> importedAt, offset;
    std::optional<DWORD> dismissed;
    std::map<std::wstring, std::int64_t> recordings;
};

std::optional<std::int64_t> Qword(HKEY key, const wchar_t* name) {
    std::int64_t value = 0;
    DWORD type = 0, size = sizeof value;
    if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_QWORD)
        return std::nullopt;
    return value;
}

Held ReadHeld(const std::wstring& path) {
    Held held;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return held;
    held.exists = true;
    held.importedAt = Qword(key, L"LastImport");
    held.offset = Qword(key, L"Offset");
    DWORD dismissed = 0, type = 0, size = sizeof dismissed;
    if (::RegQueryValueExW(key, L"Dismissed", nullptr, &type, reinterpret_cast<BYTE*>(&dismissed), &size) ==
        ERROR_SUCCESS)
        held.dismissed = dismissed;
    HKEY recordings = nullptr;
    if (::RegOpenKeyExW(key, L"Recordings", 0, KEY_READ, &recordings) == ERROR_SUCCESS) {
        for (DWORD i = 0;; ++i) {
            wchar_t name[512];
            DWORD length = 512, valueType = 0, valueSize = sizeof(std::int64_t);
            std::int64_t end = 0;
            if (::RegEnumValueW(recordings, i, name, &length, nullptr, &valueType, reinterpret_cast<BYTE*>(&end),
                                &valueSize) != ERROR_SUCCESS)
                break;
            held.recordings[std::wstring(name, length)] = end;
        }
        ::RegCloseKey(recordings);
    }
    ::RegCloseKey(key);
    return held;
}

bool KeyExists(const std::wstring& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// "2026-03-10 09:00:00": what a recorder an hour behind this PC shows now.
std::wstring ShowsAnHourBehind() {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    FILETIME asFile{};
    ::SystemTimeToFileTime(&local, &asFile);
    ULARGE_INTEGER ticks{{asFile.dwLowDateTime, asFile.dwHighDateTime}};
    ticks.QuadPart -= kHour;
    asFile = {ticks.LowPart, ticks.HighPart};
    SYSTEMTIME shows{};
    ::FileTimeToSystemTime(&asFile, &shows);
    wchar_t text[32];
    std::swprintf(text, 32, L"%04u-%02u-%02u %02u:%02u:%02u", shows.wYear, shows.wMonth, shows.wDay, shows.wHour,
                  shows.wMinute, shows.wSecond);
    return text;
}

class RememberedRecorder : public RetimerTest {
protected:
    void SetUp() override {
        drive = Environment(L"TOLLEX_RECORDER_DRIVE");
        if (drive.empty())
            GTEST_SKIP() << "no recorder's drive: run through retimer/cli/e2e/with_recorder_drive.sh";
        recorderKey =
            base + L"\\" + Environment(L"TOLLEX_RECORDER_SERIAL") + L"-" + Environment(L"TOLLEX_RECORDER_LABEL");
    }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, base.c_str()); }

    // A recording of `milliseconds` that ended at `end` (an even second).
    std::wstring Lay(const std::wstring& path, std::int64_t end, int milliseconds = 2000) {
        for (size_t slash = path.find(L'\\', 3); slash != std::wstring::npos; slash = path.find(L'\\', slash + 1))
            MakeFolder(path.substr(0, slash));
        if (!MakeFile(path, Wav(milliseconds)) || !WriteTimes(path, {end, end, end}))
            ADD_FAILURE() << "cannot make " << Utf8(path);
        return path;
    }
    RunResult Import(std::vector<std::wstring> arguments, const std::wstring& source) {
        arguments.insert(arguments.begin(), L"--import-to=" + into.Path());
        arguments.push_back(source);
        return Retime(arguments);
    }

    const std::wstring base = kTestKeys + std::wstring(L"e2e-") + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                              std::to_wstring(::GetTickCount());
    ScopedVariable seam{L"TOLLEX_RETIMER_TEST_RECORDERS_KEY", base.c_str()};
    std::wstring drive, recorderKey;
    ThrowawayFolder into{L"into"};
};

const std::int64_t kEnd1 = LocalTicks(2026, 3, 10, 10, 0, 0);

TEST_F(RememberedRecorder, TheLastImportIsRememberedOnceRemovedAndANewRecordingThatRanBackIsFound) {
    const std::wstring folder = drive + L"\\RECORD";
    const std::wstring recordings[] = {Lay(folder + L"\\REC001.WAV", kEnd1, 2000),
                                       Lay(folder + L"\\REC002.WAV", kEnd1 + 10 * kMinute, 2100),
                                       Lay(folder + L"\\REC003.WAV", kEnd1 + 20 * kMinute, 2200)};
    const std::wstring shows = L"--recorder-now=" + ShowsAnHourBehind();

    // A dry run remembers nothing.
    RunResult run = Import({shows, L"--dry-run", L"--remove-from-recorder"}, drive + L"\\");
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_FALSE(KeyExists(base));

    const std::int64_t before = NowTicks();
    run = Import({shows, L"--remove-from-recorder", ReportArgument()}, drive + L"\\");
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const std::optional<Report> imported = ReadReport();
    ASSERT_TRUE(imported);
    for (const std::wstring& r : recordings)
        EXPECT_EQ(imported->Of(r, Column::kOutcome), L"imported") << Utf8(r);
    for (const std::wstring& r : recordings)
        EXPECT_FALSE(Exists(r)) << Utf8(r) << " is still on the recorder";
    const std::wstring copy = imported->Of(recordings[2], Column::kDestination);
    const std::optional<Times> copied = ReadTimes(copy);
    ASSERT_TRUE(copied) << Utf8(copy);

    // Of the sequence, the last one with its corrected end; when; and the offset given.
    const Held held = ReadHeld(recorderKey);
    ASSERT_TRUE(held.exists) << Utf8(recorderKey);
    EXPECT_EQ(held.recordings, (std::map<std::wstring, std::int64_t>{{L"RECORD\\REC003.WAV", copied->lastWrite}}));
    EXPECT_GE(held.importedAt.value_or(0), before - 2 * kSecond);
    EXPECT_LE(held.importedAt.value_or(0), NowTicks() + 2 * kSecond);
    EXPECT_EQ(held.offset, copied->lastWrite - (kEnd1 + 20 * kMinute));
    EXPECT_GE(held.offset.value_or(0), kHour);
    EXPECT_LE(held.offset.value_or(0), kHour + 30 * kSecond);
    EXPECT_EQ(held.dismissed, 0u);

    // The clock set back: a new recording ends half an hour after REC003 ended on the recorder,
    // before its corrected end. REC003 is gone from the recorder; the memory has it.
    const std::wstring next = Lay(folder + L"\\REC004.WAV", kEnd1 + 50 * kMinute, 2300);
    const std::size_t journals = Journals().size();
    run = Retime({L"--check-clock", ReportArgument(), drive + L"\\"});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_NE(run.message.find(L"from the end of REC003.WAV"), std::wstring::npos) << Utf8(run.message);
    std::optional<Report> checked = ReadReport();
    ASSERT_TRUE(checked);
    const auto clockCell = [](const Report& report, const std::wstring& path) {
        const ReportRow* row = report.Find(path);
        for (std::size_t i = 0; row && i < report.Header().size(); ++i)
            if (report.Header()[i] == L"clock")
                return i < row->cells.size() ? row->cells[i] : L"";
        return std::wstring(L"(none)");
    };
    EXPECT_EQ(clockCell(*checked, next), L"ran-back");
    // The check writes nothing: no journal, and the memory as it was.
    EXPECT_EQ(Journals().size(), journals);
    const Held after = ReadHeld(recorderKey);
    EXPECT_EQ(after.recordings, held.recordings);
    EXPECT_EQ(after.importedAt, held.importedAt);

    // The import's report says it too, and a dry run leaves the memory as it was.
    run = Import({L"--dry-run", ReportArgument()}, drive + L"\\");
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    checked = ReadReport();
    ASSERT_TRUE(checked);
    EXPECT_EQ(clockCell(*checked, next), L"ran-back");
    EXPECT_EQ(ReadHeld(recorderKey).recordings, held.recordings);

    // Imported, it is the one remembered, and the offset not given this time is gone.
    run = Import({L"--remove-from-recorder"}, drive + L"\\");
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    const Held last = ReadHeld(recorderKey);
    EXPECT_EQ(last.recordings, (std::map<std::wstring, std::int64_t>{{L"RECORD\\REC004.WAV", kEnd1 + 50 * kMinute}}));
    EXPECT_FALSE(last.offset);
    EXPECT_FALSE(KeyExists(L"Software\\Tollex\\Recorders"));
}

TEST_F(RememberedRecorder, NothingIsRememberedOfADriveWithoutASerial) {
    // A removable drive whose serial Wine makes up from its letter, and the FAT volume by the
    // path of its mount folder, whose serial is 0.
    const std::vector<std::wstring> folders = {Environment(L"TOLLEX_PLAIN_DRIVE"),
                                               Environment(L"TOLLEX_FAT_WINDIR") + L"\\PLAIN"};
    int milliseconds = 2000;
    for (const std::wstring& folder : folders)
        Lay(folder + L"\\REC001.WAV", kEnd1, milliseconds += 2000);
    for (const std::wstring& folder : folders) {
        SCOPED_TRACE(Utf8(folder));
        const RunResult run = Import({ReportArgument()}, folder + L"\\");
        EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
        const std::optional<Report> report = ReadReport();
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Of(folder + L"\\REC001.WAV", Column::kOutcome), L"imported");
        EXPECT_FALSE(KeyExists(base));
    }
}

} // namespace
} // namespace tollex::retimer_test
