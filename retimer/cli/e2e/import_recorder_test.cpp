// Import from the recorder, which is a stranger's disk: what is on it but is no recording is
// left alone. A link (to the user's own files, or to another file of the recorder) is never
// copied and never removed; neither are the recorder's own hidden and system files; a recording
// whose earlier copy cannot be read to compare is neither copied again nor removed; and a
// recording made read-only or changed while its copy was made stays on the recorder as it is.
// On local folders under Wine: links are Unix symbolic links, which Wine does not mark as links
// anywhere (it opens their targets); only the final path of the file opened tells.
#include "retimer/cli/e2e/fixture.h"

#include "tests/driver/driver.h"
#include "win32/unique_handle.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace tollex::retimer_test {
namespace {

constexpr wchar_t kKept[] = L"kept on the recorder";
constexpr wchar_t kRemoved[] = L"removed from the recorder";

// Bytes of `size` that no two seeds share.
std::string Noise(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned x = seed * 2654435761u + 7;
    for (char& c : bytes) {
        x = x * 1664525u + 1013904223u;
        c = static_cast<char>(x >> 24);
    }
    return bytes;
}

// The Unix path Wine gives a Windows one.
std::string UnixPath(const std::wstring& path) {
    using Convert = char*(__cdecl*)(const wchar_t*);
    const auto convert = reinterpret_cast<Convert>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!convert)
        return {};
    char* unix = convert(path.c_str());
    std::string result = unix ? unix : "";
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

// Runs a Unix shell command; its exit status. Wine starts a Unix executable given to
// CreateProcessW, but gives no handle to wait on or exit code to read (measured), so the
// command writes its status to a file of `folder` that the test waits for. (CreateSymbolicLinkW
// succeeds under Wine 8 and makes nothing: links are made here with ln.)
std::optional<int> RunUnix(const std::string& command, const ThrowawayFolder& folder) {
    static int serial = 0;
    const std::wstring marker = folder / (L"unix-" + std::to_wstring(++serial) + L".status");
    const std::string script = command + "; echo $? > '" + UnixPath(marker) + "'";
    std::wstring line = L"\"Z:\\bin\\sh\" -c \"" + Wide(script) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return std::nullopt;
    if (info.hProcess)
        CloseHandle(info.hProcess);
    if (info.hThread)
        CloseHandle(info.hThread);
    std::optional<std::string> status;
    if (!driver::WaitFor([&] { return (status = ReadShared(marker)) && status->find('\n') != std::string::npos; },
                         30000))
        return std::nullopt;
    return std::atoi(status->c_str());
}

class ImportRecorder : public RetimerTest {
protected:
    RunResult Import(std::vector<std::wstring> arguments) {
        arguments.insert(arguments.begin(), L"--import-to=" + into.Path());
        arguments.push_back(root.Path());
        return Retime(arguments);
    }
    // A symbolic link at `link` to `target` (a path relative to the link's folder, or a full path).
    ::testing::AssertionResult MakeLink(const std::wstring& link, const std::wstring& target) {
        const std::string to = target.find(L':') != std::wstring::npos ? UnixPath(target) : Utf8(target);
        const std::string at = UnixPath(link);
        if (to.empty() || at.empty())
            return ::testing::AssertionFailure() << "no Unix path for " << Utf8(link) << " or " << Utf8(target);
        const std::optional<int> status = RunUnix("ln -s '" + to + "' '" + at + "'", work);
        if (status != 0)
            return ::testing::AssertionFailure() << "ln -s " << to << " " << at << " gave " << status.value_or(-1);
        return ::testing::AssertionSuccess();
    }
    // Whether `path` is a symbolic link still, whatever it points at now.
    bool IsLink(const std::wstring& path) { return RunUnix("test -L '" + UnixPath(path) + "'", work) == 0; }

    ThrowawayFolder into{L"into"}; // the folder imported to
};

// A link REC001.WAV to the user's thesis: with --remove-from-recorder the program would copy the
// thesis as a recording and then delete it through the link. A link to another recording of the
// recorder is a link too, and so is one whose path is longer than 260 characters (where Wine
// gives no final path).
TEST_F(ImportRecorder, ALinkIsNeitherCopiedNorRemovedNorFollowed) {
    ThrowawayFolder documents(L"Documents");
    const std::wstring thesis = documents / L"thesis.docx";
    // Its last access ahead of now: a relatime mount moves an older one on a read (import_test.cpp).
    const Times thesisTimes{FactoryTimes().creation, FactoryTimes().lastWrite, NowTicks() + kHour};
    ASSERT_TRUE(MakeFile(thesis, Noise(6000, 1)) && WriteTimes(thesis, thesisTimes));
    const std::wstring toThesis = root / L"RECORD\\REC001.WAV";
    const std::wstring real = Make(L"RECORD\\REC002.WAV", FactoryTimes(), Noise(6000, 2));
    const std::wstring toReal = root / L"RECORD\\REC003.WAV";
    ASSERT_TRUE(MakeLink(toThesis, thesis));
    ASSERT_TRUE(MakeLink(toReal, L"REC002.WAV"));
    std::wstring deep = root / L"RECORD", deepDocuments = documents.Path();
    while (deep.size() <= 300) {
        deep += L"\\" + std::wstring(40, L'd') + L"录音";
        deepDocuments += L"\\" + std::wstring(40, L'd') + L"文档";
        ASSERT_TRUE(MakeFolder(deep) && MakeFolder(deepDocuments));
    }
    const std::wstring deepLink = deep + L"\\REC004.WAV", deepTarget = deepDocuments + L"\\REC004.WAV";
    ASSERT_TRUE(MakeFile(deepTarget, Noise(6000, 4)));
    ASSERT_TRUE(MakeLink(deepLink, deepTarget));
    ASSERT_TRUE(IsLink(toThesis) && IsLink(toReal) && IsLink(deepLink) && !IsLink(real));

    const RunResult run = Import({L"--remove-from-recorder", L"--folders=none", ReportArgument()});
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_TRUE(HasWriteAndAccess(thesis, thesisTimes));
    EXPECT_EQ(ReadShared(thesis), Noise(6000, 1)) << "the link's target was removed or changed";
    EXPECT_TRUE(IsLink(toThesis)) << "the link was removed";
    EXPECT_TRUE(IsLink(toReal)) << "the link was removed";
    EXPECT_TRUE(IsLink(deepLink)) << "the link was removed";
    EXPECT_EQ(ReadShared(deepTarget), Noise(6000, 4)) << "the link's target was removed";
    EXPECT_EQ(into.Files(), std::vector<std::wstring>{into / L"REC002.WAV"}) << "a link was copied";
    EXPECT_EQ(ReadShared(into / L"REC002.WAV"), Noise(6000, 2));
    EXPECT_FALSE(Exists(real)) << "the recording itself is removed once copied";
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(real, Column::kRecorder), kRemoved);
    for (const std::wstring& link : {toThesis, toReal, deepLink}) {
        SCOPED_TRACE(Utf8(link));
        EXPECT_EQ(report->Of(link, Column::kOutcome), kSkipped);
        EXPECT_NE(report->Of(link, Column::kReason).find(L"a link; not followed"), std::wstring::npos)
            << Utf8(report->Of(link, Column::kReason));
        EXPECT_EQ(report->Of(link, Column::kRecorder), kKept);
        EXPECT_EQ(report->Of(link, Column::kDestination).find(L"(2)"), std::wstring::npos);
    }
}

// Its prompt sounds and settings: hidden and system, or in a hidden and system folder. A hidden
// recording alone is the user's.
TEST_F(ImportRecorder, TheRecordersOwnFilesAreNeitherImportedNorRemoved) {
    const std::wstring recording = Make(L"RECORD\\REC001.WAV", FactoryTimes(), Noise(3000, 1));
    const std::wstring hidden = Make(L"RECORD\\REC002.WAV", FactoryTimes(), Noise(3000, 2));
    const std::wstring prompt = Make(L"RECORD\\PROMPT.WAV", FactoryTimes(), Noise(3000, 3));
    const std::wstring beep = Make(L"SYSTEM\\SOUND\\BEEP.WAV", FactoryTimes(), Noise(3000, 4));
    ASSERT_TRUE(SetAttributes(hidden, FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(SetAttributes(prompt, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetAttributes(root / L"SYSTEM", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    ASSERT_EQ(Attributes(root / L"SYSTEM") & FILE_ATTRIBUTE_SYSTEM, DWORD{FILE_ATTRIBUTE_SYSTEM});
    const DWORD promptAttributes = Attributes(prompt);

    const RunResult run = Import({L"--remove-from-recorder", L"--folders=none", ReportArgument()});
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    std::vector<std::wstring> expected{into / L"REC001.WAV", into / L"REC002.WAV"};
    EXPECT_EQ(into.Files(), expected);
    EXPECT_FALSE(Exists(recording));
    EXPECT_FALSE(Exists(hidden));
    EXPECT_EQ(ReadShared(prompt), Noise(3000, 3));
    EXPECT_EQ(Attributes(prompt), promptAttributes);
    EXPECT_EQ(ReadTimes(prompt).value_or(Times{}).lastWrite, FactoryTimes().lastWrite);
    EXPECT_EQ(ReadShared(beep), Noise(3000, 4));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Rows().size(), 2u) << "the recorder's own files are no recordings";
    EXPECT_EQ(report->Of(hidden, Column::kRecorder), kRemoved);
}

// A copy under FOLDER held open without sharing by another program: whether the recording is
// imported cannot be told, so it is neither copied a second time nor removed.
TEST_F(ImportRecorder, ACopyThatCannotBeComparedIsNoReasonForASecondCopy) {
    const std::wstring recording = Make(L"RECORD\\REC001.WAV", FactoryTimes(), Noise(4000, 1));
    const std::wstring earlier = into / L"REC001.WAV";
    ASSERT_TRUE(MakeFile(earlier, Noise(4000, 1)));
    win::UniqueFile lock(CreateFileW(Long(earlier).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);
    const RunResult run = Import({L"--remove-from-recorder", L"--folders=none", ReportArgument()});
    lock.reset();
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_EQ(into.Files(), std::vector<std::wstring>{earlier}) << "a second copy was made";
    EXPECT_EQ(ReadShared(recording), Noise(4000, 1)) << "the recording was removed";
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(recording, Column::kOutcome), kSkipped);
    EXPECT_NE(report->Of(recording, Column::kReason).find(L"cannot be read to compare"), std::wstring::npos)
        << Utf8(report->Of(recording, Column::kReason));
    EXPECT_NE(report->Of(recording, Column::kReason).find(earlier), std::wstring::npos);
    EXPECT_EQ(report->Of(recording, Column::kRecorder), kKept);
}

// While the import holds a recording (from the plan to its copy's times) nobody can write its
// bytes, but its attributes and times can be set: what the removal checks again on the handle
// it deletes through. The copy waits after its first block (TOLLEX_RETIMER_TEST_COPY_DELAY)
// while the test changes the recording.
class ChangedDuringItsCopy : public ImportRecorder {
protected:
    // Starts the import with removal, calls `change` on the recording while its copy is in the
    // making, and waits for the end.
    RunResult ImportChanging(const std::wstring& recording, const std::function<bool()>& change) {
        ScopedVariable pause(L"TOLLEX_RETIMER_TEST_COPY_DELAY", L"1500");
        RetimerRun run = StartRetime({L"--import-to=" + into.Path(), L"--remove-from-recorder", L"--folders=none",
                                      ReportArgument(), root.Path()});
        EXPECT_TRUE(run.Started());
        const auto inTheMaking = [&] {
            for (const std::wstring& f : into.Files())
                if (f.substr(f.find_last_of(L'\\') + 1).rfind(L"~tollex-import-", 0) == 0)
                    return true;
            return false;
        };
        const bool copying = driver::WaitFor([&] { return !run.Running() || inTheMaking(); }, 60000);
        EXPECT_TRUE(copying && run.Running()) << "the import ended before the recording could be changed";
        EXPECT_TRUE(change()) << "cannot change " << Utf8(recording);
        return run.Wait();
    }
    static constexpr std::size_t kSize = 1536 * 1024; // a block and a half
};

// Run as an ordinary user too (retimer_readonly_unprivileged). Removed, the system would refuse
// the delete: the recording would stay, but reported as a failure to delete, not as protected.
TEST_F(ChangedDuringItsCopy, ARecordingMadeReadOnlyIsKeptAsReadOnly) {
    const std::wstring recording = Make(L"RECORD\\REC001.WAV", FactoryTimes(), Noise(kSize, 1));
    const RunResult run = ImportChanging(recording, [&] { return SetAttributes(recording, FILE_ATTRIBUTE_READONLY); });
    EXPECT_EQ(run.exitCode, 0u) << Utf8(run.message);
    EXPECT_EQ(ReadShared(into / L"REC001.WAV"), Noise(kSize, 1));
    EXPECT_EQ(ReadShared(recording), Noise(kSize, 1));
    EXPECT_NE(Attributes(recording) & FILE_ATTRIBUTE_READONLY, 0u) << "no longer read-only";
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(recording, Column::kOutcome), L"imported");
    EXPECT_EQ(report->Of(recording, Column::kRecorder), L"kept on the recorder: read-only");
    EXPECT_EQ(report->Of(recording, Column::kReason).find(L"not removed"), std::wstring::npos);
    EXPECT_NE(run.message.find(L"kept on the recorder: read-only"), std::wstring::npos) << Utf8(run.message);
    SetAttributes(recording, 0);
}

// A new last write (the recorder wrote it again): its copy holds what it was, so it stays.
TEST_F(ChangedDuringItsCopy, ARecordingChangedSinceItWasListedIsKept) {
    const std::wstring recording = Make(L"RECORD\\REC001.WAV", FactoryTimes(), Noise(kSize, 1));
    Times later = FactoryTimes();
    later.lastWrite += kHour;
    const RunResult run = ImportChanging(recording, [&] { return WriteTimes(recording, later); });
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_EQ(ReadShared(into / L"REC001.WAV"), Noise(kSize, 1));
    EXPECT_EQ(ReadShared(recording), Noise(kSize, 1)) << "the changed recording was removed";
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(recording, Column::kOutcome), L"imported");
    EXPECT_EQ(report->Of(recording, Column::kRecorder), kKept);
    EXPECT_NE(
        report->Of(recording, Column::kReason).find(L"not removed from the recorder: changed since it was listed"),
        std::wstring::npos)
        << Utf8(report->Of(recording, Column::kReason));
}

// Marked hidden and system while its copy was made (the recorder took it for its own): its copy
// is made, but the recorder's own files are never removed.
TEST_F(ChangedDuringItsCopy, ARecordingMadeTheRecordersOwnIsKept) {
    const std::wstring recording = Make(L"RECORD\\REC001.WAV", FactoryTimes(), Noise(kSize, 1));
    const RunResult run = ImportChanging(
        recording, [&] { return SetAttributes(recording, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM); });
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_EQ(ReadShared(into / L"REC001.WAV"), Noise(kSize, 1));
    EXPECT_EQ(ReadShared(recording), Noise(kSize, 1)) << "the recorder's own file was removed";
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(recording, Column::kRecorder), kKept);
    EXPECT_NE(report->Of(recording, Column::kReason).find(L"the recorder's own file (hidden and system)"),
              std::wstring::npos)
        << Utf8(report->Of(recording, Column::kReason));
    SetAttributes(recording, 0);
}

// A copy found under FOLDER is compared once more before its recording is removed; held open
// without sharing by then, it cannot be, and the recording stays.
TEST_F(ChangedDuringItsCopy, AFoundCopyThatCannotBeComparedAgainKeepsItsRecording) {
    const std::wstring copied = Make(L"RECORD\\REC001.WAV", FactoryTimes(), Noise(kSize, 1));
    const std::wstring found = Make(L"RECORD\\REC002.WAV", FactoryTimes(), Noise(3000, 2));
    ASSERT_TRUE(MakeFolder(into / L"old"));
    const std::wstring earlier = into / L"old\\REC002.WAV";
    ASSERT_TRUE(MakeFile(earlier, Noise(3000, 2)));
    win::UniqueFile lock;
    const RunResult run = ImportChanging(copied, [&] {
        lock.reset(CreateFileW(Long(earlier).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        return lock.valid();
    });
    lock.reset();
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_FALSE(Exists(copied));
    EXPECT_EQ(ReadShared(found), Noise(3000, 2)) << "removed without its copy compared";
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(copied, Column::kRecorder), kRemoved);
    EXPECT_EQ(report->Of(found, Column::kOutcome), L"already imported");
    EXPECT_EQ(report->Of(found, Column::kRecorder), kKept);
    EXPECT_NE(report->Of(found, Column::kReason).find(L"its copy " + earlier + L" cannot be read to compare"),
              std::wstring::npos)
        << Utf8(report->Of(found, Column::kReason));
}

// Replaced by a link to the user's file of the same size and times while its copy was made:
// the removal opens the name again and must find the file it listed there, not the target it
// would delete through the link.
TEST_F(ChangedDuringItsCopy, ARecordingReplacedByALinkIsNotRemovedNorIsTheLinksTarget) {
    const std::wstring recording = Make(L"RECORD\\REC001.WAV", FactoryTimes(), Noise(kSize, 1));
    ThrowawayFolder documents(L"Documents");
    const std::wstring thesis = documents / L"thesis.docx";
    ASSERT_TRUE(MakeFile(thesis, Noise(kSize, 2)) && WriteTimes(thesis, FactoryTimes()));
    const RunResult run = ImportChanging(recording, [&] {
        return RunUnix("ln -sf '" + UnixPath(thesis) + "' '" + UnixPath(recording) + "'", work) == 0;
    });
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_EQ(ReadShared(thesis), Noise(kSize, 2)) << "the link's target was removed";
    EXPECT_TRUE(IsLink(recording));
    EXPECT_EQ(ReadShared(into / L"REC001.WAV"), Noise(kSize, 1));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(recording, Column::kRecorder), kKept);
    EXPECT_NE(report->Of(recording, Column::kReason).find(L"not removed from the recorder: a link; not followed"),
              std::wstring::npos)
        << Utf8(report->Of(recording, Column::kReason));
}

// Past the recordings the plan holds open, a copy opens its recording again and checks it there:
// replaced by a link after the plan, it is neither copied nor removed, nor is the link's target.
TEST_F(ChangedDuringItsCopy, ARecordingNotHeldAndReplacedByALinkAfterThePlanIsNotFollowed) {
    const std::wstring first = Make(L"RECORD\\REC001.WAV", FactoryTimes(), Noise(kSize, 1));
    const std::wstring second = Make(L"RECORD\\REC002.WAV", FactoryTimes(), Noise(kSize, 3));
    ThrowawayFolder documents(L"Documents");
    const std::wstring thesis = documents / L"thesis.docx";
    ASSERT_TRUE(MakeFile(thesis, Noise(kSize, 2)) && WriteTimes(thesis, FactoryTimes()));
    ScopedVariable held(L"TOLLEX_RETIMER_TEST_HELD_RECORDINGS", L"0");
    const RunResult run = ImportChanging(
        first, [&] { return RunUnix("ln -sf '" + UnixPath(thesis) + "' '" + UnixPath(second) + "'", work) == 0; });
    EXPECT_EQ(run.exitCode, 1u) << Utf8(run.message);
    EXPECT_EQ(ReadShared(thesis), Noise(kSize, 2)) << "the link's target was removed";
    EXPECT_TRUE(IsLink(second));
    EXPECT_FALSE(Exists(into / L"REC002.WAV")) << "the link's target was copied";
    EXPECT_EQ(ReadShared(into / L"REC001.WAV"), Noise(kSize, 1));
    const std::optional<Report> report = ReadReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->Of(second, Column::kOutcome), L"skipped");
    EXPECT_NE(report->Of(second, Column::kReason).find(L"a link; not followed"), std::wstring::npos)
        << Utf8(report->Of(second, Column::kReason));
}

} // namespace
} // namespace tollex::retimer_test
