// Each way of finding the offset, chosen in the real window as a user chooses it (a shift typed
// into its fields with its sign, references set through the row menu and its dialog, the
// recorder's time typed into the picker), with start-from-length on recordings made by outside
// encoders: the preview read from the list, "开始修正" confirmed, and then every file's times
// read from outside and compared with what the preview showed, and with the journal.
#include "retimer/logic/journal.h"
#include "tests/driver/list_view.h"
#include "retimer/ui/reference_dialog.h"
#include "retimer/batch_window/e2e/session.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "tests/driver/wide_text.h"

#include <cmath>
#include <cwchar>
#include <map>

namespace tollex::batch_window_test {
namespace {

using namespace tollex::driver;
using test_support::kDay;
using test_support::kHour;
using test_support::kMinute;
using test_support::kSecond;
using test_support::LocalTicks;
using test_support::ThrowawayFolder;
using test_support::Utf8;

enum class How { kShift, kReference, kRecorder };
enum Which : unsigned { kCreation = 1, kLastWrite = 2, kLastAccess = 4 };

struct Reference {
    const wchar_t* name; // the row's file
    LocalTime real;      // when it really ended
};

struct OffsetCase {
    const char* name;
    How how;
    unsigned times; // the "修正哪些时间" boxes
    bool earlier = false;
    long long days = 0, hours = 0, minutes = 0, seconds = 0;
    std::vector<Reference> references = {};
    LocalTime recorderShows{};
    bool startFromLength = false; // on the recordings of with_recordings.sh
};

void PrintTo(const OffsetCase& c, std::ostream* out) { *out << c.name; }

// Four files of one folder, an hour apart, each last write with a fraction of a second.
constexpr const wchar_t* kNames[] = {L"REC1.WAV", L"REC2.WAV", L"REC3.WAV", L"REC4.WAV"};
Times OldTimes(int i) {
    return {LocalTicks(2000, 1, 1, 8 + i, 0, 0), LocalTicks(2000, 1, 1, 9 + i, 10, 11) + 1234567,
            LocalTicks(2000, 1, 3, 10 + i, 0, 0)};
}

std::int64_t TicksOf(const LocalTime& t) { return LocalTicks(t.year, t.month, t.day, t.hour, t.minute, t.second); }

// Ticks of a cell's stamp; nothing for any other text.
std::optional<std::int64_t> StampTicks(const std::wstring& cell) {
    int y, mo, d, h, mi, s;
    if (std::swscanf(cell.c_str(), L"%4d年%2d月%2d日 %2d时%2d分%2d秒", &y, &mo, &d, &h, &mi, &s) != 6)
        return std::nullopt;
    return LocalTicks(y, mo, d, h, mi, s);
}

std::int64_t WholeSeconds(std::int64_t ticks) { return ticks - ticks % kSecond; }

struct File {
    std::wstring path;
    Times old;
    double seconds = 0; // its length as ffprobe reads it (recordings only)
};

class OffsetThenApply : public ::testing::TestWithParam<OffsetCase> {
protected:
    // The recordings, copied, each given times of its own.
    void MakeRecordings() {
        const std::wstring from = test_support::Environment(L"TOLLEX_RECORDINGS_WINDIR");
        ASSERT_FALSE(from.empty()) << "run under retimer/cli/e2e/with_recordings.sh";
        const std::string manifest = test_support::ReadShared(from + L"\\lengths.tsv").value_or("");
        int i = 0;
        for (std::size_t at = 0, end; (end = manifest.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = manifest.substr(at, end - at);
            const std::size_t tab = line.find('\t');
            ASSERT_NE(tab, std::string::npos) << line;
            const std::wstring name = test_support::Wide(line.substr(0, tab));
            File f{root_ / name, OldTimes(i++ % 4), std::atof(line.c_str() + tab + 1)};
            ASSERT_TRUE(test_support::CopyInto(from + L"\\" + name, f.path)) << Utf8(name);
            ASSERT_TRUE(test_support::WriteTimes(f.path, f.old));
            files_.push_back(f);
        }
        ASSERT_GE(files_.size(), 8u);
    }
    void MakeFiles() {
        for (int i = 0; i < 4; ++i) {
            File f{root_ / kNames[i], OldTimes(i)};
            ASSERT_TRUE(test_support::MakeFile(f.path));
            ASSERT_TRUE(test_support::WriteTimes(f.path, f.old));
            files_.push_back(f);
        }
    }
    // What the files read as before the run (Wine keeps no creation time: it reads as the last write).
    void ReadOld() {
        for (File& f : files_) {
            const auto t = test_support::ReadTimes(f.path);
            ASSERT_TRUE(t);
            f.old = *t;
        }
    }
    void SetReference(const Reference& r) {
        const int row = window_.ViewRow(r.name);
        ASSERT_GE(row, 0);
        std::wstring initial;
        ASSERT_TRUE(window_.SetReference(row, r.real, &initial));
        // It started at the file's last write, to the second.
        const File& f = *FileNamed(r.name);
        FILETIME utc{static_cast<DWORD>(f.old.lastWrite), static_cast<DWORD>(f.old.lastWrite >> 32)}, local;
        SYSTEMTIME st;
        FileTimeToLocalFileTime(&utc, &local);
        FileTimeToSystemTime(&local, &st);
        EXPECT_EQ(initial, PickerText({st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond}));
    }
    const File* FileNamed(const std::wstring& name) const {
        for (const File& f : files_)
            if (f.path.substr(f.path.rfind(L'\\') + 1) == name)
                return &f;
        return nullptr;
    }

    ThrowawayFolder root_, journals_;
    std::vector<File> files_;
    Session window_;
};

TEST_P(OffsetThenApply, PreviewIsWhatIsWritten) {
    const OffsetCase& c = GetParam();
    if (c.startFromLength)
        MakeRecordings();
    else
        MakeFiles();
    ReadOld();
    if (HasFatalFailure())
        return;
    const int n = static_cast<int>(files_.size());
    ASSERT_TRUE(window_.Start(journals_.Path(), {root_.Path()}, n));

    // Which times: the boxes start with creation and last write.
    const std::pair<int, unsigned> checkBoxes[] = {
        {ids::kCreationCheck, kCreation}, {ids::kLastWriteCheck, kLastWrite}, {ids::kLastAccessCheck, kLastAccess}};
    for (const auto& [id, bit] : checkBoxes) {
        if (IsChecked(window_.Control(id)) != ((c.times & bit) != 0)) {
            ASSERT_TRUE(window_.Press(id));
        }
    }
    if (c.startFromLength) {
        ASSERT_TRUE(window_.Press(ids::kStartFromLengthCheck));
    }

    // The offset of each file (the recorder's: between two bounds, found after the run).
    std::map<std::wstring, std::int64_t> offset;
    std::int64_t earliest = 0, latest = 0;
    switch (c.how) {
    case How::kShift: {
        ASSERT_TRUE(window_.ChooseEarlier(c.earlier));
        ASSERT_TRUE(window_.TypeNumber(ids::kDaysEdit, c.days));
        ASSERT_TRUE(window_.TypeNumber(ids::kHoursEdit, c.hours));
        ASSERT_TRUE(window_.TypeNumber(ids::kMinutesEdit, c.minutes));
        ASSERT_TRUE(window_.TypeNumber(ids::kSecondsEdit, c.seconds));
        const std::int64_t shift = c.days * kDay + c.hours * kHour + c.minutes * kMinute + c.seconds * kSecond;
        for (const File& f : files_)
            offset[f.path] = c.earlier ? -shift : shift;
        break;
    }
    case How::kReference: {
        for (const Reference& r : c.references) {
            SetReference(r);
            if (HasFatalFailure())
                return;
        }
        EXPECT_TRUE(IsChecked(window_.Control(ids::kReferenceRadio)));
        // Each file takes the offset of the nearest reference at or above it; those above the
        // first, the first's.
        std::int64_t current = TicksOf(c.references.front().real) - FileNamed(c.references.front().name)->old.lastWrite;
        for (const wchar_t* name : kNames) {
            for (const Reference& r : c.references)
                if (std::wstring(r.name) == name)
                    current = TicksOf(r.real) - FileNamed(name)->old.lastWrite;
            offset[FileNamed(name)->path] = current;
        }
        break;
    }
    case How::kRecorder: {
        ASSERT_TRUE(window_.Press(ids::kRecorderRadio));
        earliest = WholeSeconds(test_support::NowTicks()) - TicksOf(c.recorderShows);
        ASSERT_TRUE(window_.TypeIntoPicker(window_.Control(ids::kRecorderPicker), c.recorderShows));
        latest = WholeSeconds(test_support::NowTicks()) - TicksOf(c.recorderShows);
        break;
    }
    }
    if (c.startFromLength) {
        ASSERT_TRUE(window_.WaitForLengths());
    }
    ASSERT_TRUE(window_.Settled());
    EXPECT_EQ(window_.Text(ids::kSummaryLabel), retimer::batch_texts::Summary(n, n));
    const std::vector<Row> preview = window_.Rows();
    ASSERT_EQ(static_cast<int>(preview.size()), n);

    const RunBoxes boxes = window_.Run(ids::kApplyButton);
    EXPECT_EQ(boxes.confirm, retimer::batch_texts::Confirm(n));
    EXPECT_EQ(boxes.summary, retimer::batch_texts::Corrected(n));

    if (c.how == How::kRecorder) {
        const std::int64_t moved = test_support::ReadTimes(files_[0].path)->lastWrite - files_[0].old.lastWrite;
        EXPECT_TRUE(moved >= earliest && moved <= latest && moved % kSecond == 0)
            << moved << " not in " << earliest << ".." << latest;
        for (const File& f : files_)
            offset[f.path] = moved;
    }

    const std::string journalBytes = test_support::ReadShared(window_.NewestJournal()).value_or("");
    const retime::JournalContents journal = retime::ReadJournal(journalBytes);
    ASSERT_TRUE(journal.valid);
    EXPECT_EQ(journal.entries.size(), files_.size());
    const std::vector<Row> after = window_.Rows();
    for (const File& f : files_) {
        SCOPED_TRACE(Utf8(f.path));
        const std::int64_t off = offset.at(f.path);
        Times expected = f.old;
        if (c.times & kCreation)
            expected.creation += off;
        if (c.times & kLastWrite)
            expected.lastWrite += off;
        if (c.times & kLastAccess)
            expected.lastAccess += off;
        const std::optional<Times> now = test_support::ReadTimes(f.path);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->lastWrite, expected.lastWrite) << Utf8(Stamp(now->lastWrite));
        EXPECT_EQ(now->lastAccess, expected.lastAccess) << Utf8(Stamp(now->lastAccess));

        const Row* shown = FindRow(preview, f.path);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ((*shown)[ids::kLastWrite], Stamp(f.old.lastWrite));
        EXPECT_EQ((*shown)[ids::kNewLastWrite], Stamp(now->lastWrite));
        EXPECT_EQ((*shown)[ids::kNewLastAccess], Stamp(now->lastAccess));
        // A reference's row says when it really ended, as typed (21:30:17, not the even 16).
        std::wstring reference;
        for (const Reference& r : c.references)
            if (FileNamed(r.name) == &f)
                reference = retimer::texts::kReferenceIs + PickerText(r.real) + L"；";
        EXPECT_EQ((*shown)[ids::kStatus], reference + retimer::texts::kWillChange);

        // The creation time is not kept by Wine: it is compared with what the journal wrote.
        const retime::JournalEntry* entry = nullptr;
        for (const auto& e : journal.entries)
            if (CompareStringOrdinal(std::wstring(e.path.begin(), e.path.end()).c_str(), -1, f.path.c_str(), -1,
                                     TRUE) == CSTR_EQUAL)
                entry = &e;
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->newTimes.lastWrite, now->lastWrite);
        EXPECT_EQ(entry->newTimes.lastAccess, now->lastAccess);
        const auto outcome = journal.outcomes.find(entry->index);
        ASSERT_NE(outcome, journal.outcomes.end());
        EXPECT_EQ(outcome->second.first, retime::Outcome::kDone);
        EXPECT_EQ((*shown)[ids::kNewCreation], Stamp(entry->newTimes.creation));
        if (c.startFromLength) {
            // Started when the recording began: its end less its length (ffprobe's, within
            // 0.1 s or 0.5 %).
            const double started = static_cast<double>(now->lastWrite) - f.seconds * kSecond;
            const double within = std::max(0.1, f.seconds * 0.005) * kSecond;
            EXPECT_LE(std::fabs(static_cast<double>(entry->newTimes.creation) - started), within)
                << Utf8(Stamp(entry->newTimes.creation)) << " for " << f.seconds << " s";
            const auto shownStart = StampTicks((*shown)[ids::kNewCreation]);
            ASSERT_TRUE(shownStart);
            EXPECT_LE(std::fabs(static_cast<double>(*shownStart) - started), within + 2 * kSecond);
        } else {
            EXPECT_EQ(entry->newTimes.creation, expected.creation);
        }

        const Row* done = FindRow(after, f.path);
        ASSERT_NE(done, nullptr);
        EXPECT_TRUE((*done)[ids::kStatus].starts_with(reference + retimer::texts::kDone))
            << Utf8((*done)[ids::kStatus]);
    }
    // The offset is made: the fields go back to none, so that it is not applied twice.
    if (c.how == How::kShift) {
        for (int id : {ids::kDaysEdit, ids::kHoursEdit, ids::kMinutesEdit, ids::kSecondsEdit})
            EXPECT_EQ(window_.Text(id), L"0");
    }
}

const OffsetCase kCases[] = {
    {.name = "ShiftEarlier",
     .how = How::kShift,
     .times = kCreation | kLastWrite,
     .earlier = true,
     .days = 1,
     .hours = 2,
     .minutes = 3,
     .seconds = 4},
    {.name = "ShiftLaterOfWriteAndAccess",
     .how = How::kShift,
     .times = kLastWrite | kLastAccess,
     .days = 400,
     .hours = 23,
     .minutes = 59,
     .seconds = 59},
    {.name = "TwoReferences",
     .how = How::kReference,
     .times = kCreation | kLastWrite,
     .references = {{L"REC2.WAV", {2009, 6, 19, 8, 5, 4}}, {L"REC4.WAV", {2009, 6, 20, 21, 30, 17}}}},
    {.name = "RecorderNow",
     .how = How::kRecorder,
     .times = kCreation | kLastWrite | kLastAccess,
     .recorderShows = {2021, 3, 4, 5, 6, 7}},
    {.name = "StartFromLengthWithAShift",
     .how = How::kShift,
     .times = kCreation | kLastWrite,
     .hours = 1,
     .startFromLength = true},
};

INSTANTIATE_TEST_SUITE_P(EachWay, OffsetThenApply, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tollex::batch_window_test
