#include "retimer/logic/report.h"

#include "core/civil_time.h"
#include "retimer/logic/posix_zone.h"

#include <gtest/gtest.h>

namespace tollex::retime {
namespace {

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = row.find('\t', start)) != row.npos; start = tab + 1)
        cells.push_back(row.substr(start, tab - start));
    cells.push_back(row.substr(start, row.size() - start - 1)); // without the line end
    return cells;
}

// A summer recording in a December report: as Explorer shows it where the volume keeps UTC, at
// the offset now on FAT, whose card holds that wall time.
TEST(Report, StampsAreTheWallTimesOfTheFilesVolume) {
    const PosixZone cet = *PosixZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3");
    const Ticks now = DateTimeToTicks({2026, 12, 20, 12, 0, 0});
    const Clock clock{now, cet.OffsetAt(now), &cet};
    PlanEntry e;
    e.file.path = u"X:\\REC1.WAV";
    const Ticks july = DateTimeToTicks({2026, 7, 15, 12, 0, 0});
    e.file.times = {july, july + 1, july + 2};
    e.newTimes = {now, july + 1, july + 3600 * kSecond};
    e.file.volume = VolumeKind::kExact;
    const auto exact = Cells(ReportRow(e, clock, true));
    ASSERT_EQ(exact.size(), 11u);
    EXPECT_EQ(exact[2], "2026-07-15 14:00:00"); // old creation
    EXPECT_EQ(exact[3], "2026-07-15 14:00:00"); // old last write
    EXPECT_EQ(exact[5], "2026-12-20 13:00:00"); // new creation, winter
    EXPECT_EQ(exact[6], "2026-07-15 15:00:00"); // new last write
    e.file.volume = VolumeKind::kFat;
    const auto fat = Cells(ReportRow(e, clock, true));
    ASSERT_EQ(fat.size(), 11u);
    EXPECT_EQ(fat[3], "2026-07-15 13:00:00");
    EXPECT_EQ(fat[5], "2026-12-20 13:00:00");
    EXPECT_EQ(fat[6], "2026-07-15 14:00:00");
    EXPECT_EQ(fat[8], "would change");
}

// An import's row: the recording's times as its volume reads them, the copy's and the start as
// the copy's volume does, then where the copy went and what became of the recording.
TEST(Report, AnImportsRowsSayWhereEachCopyWent) {
    const PosixZone cet = *PosixZone::Parse("CET-1CEST,M3.5.0,M10.5.0/3");
    const Ticks now = DateTimeToTicks({2026, 12, 20, 12, 0, 0});
    const Clock clock{now, cet.OffsetAt(now), &cet};
    const Ticks july = DateTimeToTicks({2026, 7, 15, 12, 0, 0});
    ImportEntry e;
    e.source.path = u"F:\\RECORD\\REC1.WAV";
    e.source.volume = VolumeKind::kFat;
    e.source.times = {july, july, july};
    e.source.length = {true, 65 * kSecond + 5'000'000, ""};
    e.times = {july - 3600 * kSecond, july - 3600 * kSecond, july - 3600 * kSecond};
    e.start = july - 3665 * kSecond;
    e.destination = u"D:\\录音\\2026-07-15\\REC1.WAV";
    e.outcome = ImportOutcome::kImported;
    e.removal = Removal::kKeptReadOnly;
    const std::string header = ImportReportHeader();
    EXPECT_EQ(Cells(header).size(), 14u);
    EXPECT_EQ(header.rfind(ReportHeader().substr(0, ReportHeader().size() - 1), 0), 0u);
    const auto cells = Cells(ImportReportRow(e, clock, VolumeKind::kExact, false));
    ASSERT_EQ(cells.size(), 14u);
    EXPECT_EQ(cells[1], "65.500");
    EXPECT_EQ(cells[3], "2026-07-15 13:00:00"); // the card's wall time
    EXPECT_EQ(cells[6], "2026-07-15 13:00:00"); // the copy's, the same wall time
    EXPECT_EQ(cells[8], "imported");
    EXPECT_EQ(cells[11], "2026-07-15 12:58:55");
    EXPECT_EQ(cells[12], "D:\\录音\\2026-07-15\\REC1.WAV");
    EXPECT_EQ(cells[13], "kept on the recorder: read-only");
    e.outcome = ImportOutcome::kToCopy;
    e.removal = Removal::kToRemove;
    const auto dry = Cells(ImportReportRow(e, clock, VolumeKind::kExact, true));
    EXPECT_EQ(dry[8], "would import");
    EXPECT_EQ(dry[13], "would remove from the recorder");
}

} // namespace
} // namespace tollex::retime
