#include "retimer/logic/report.h"

#include "retimer/logic/clock_check.h"
#include "retimer/logic/digits.h"
#include "retimer/logic/reason_texts.h"
#include "retimer/logic/stamp.h"
#include "retimer/logic/utf.h"

namespace tollex::retime {

namespace {

// `text` fit for the table: a tab or line end (no Windows name holds one) made a blank.
std::string Field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// The reason in the user's language, then its codes for scripts.
std::string ReasonColumns(std::string_view reason) { return Field(ReasonText(reason)) + "\t" + ReasonCodes(reason); }

std::string Seconds(Ticks ticks) {
    const long long ms = ticks / 10'000;
    std::string text;
    AppendDecimal(text, ms / 1000);
    text.push_back('.');
    AppendDecimal(text, ms % 1000, 3);
    return text;
}

} // namespace

std::string ReportHeader() {
    return "path\tlength\told creation\told last write\told last access\tnew creation\t"
           "new last write\tnew last access\toutcome\treason\tcode\n";
}

std::string ImportReportHeader() {
    std::string header = ReportHeader();
    header.pop_back();
    return header + "\tstart\tdestination\trecorder\n";
}

std::string WithClockColumns(std::string line) {
    line.pop_back();
    return line + "\tstretch\tclock\n";
}

std::string WithClockColumns(std::string row, std::size_t stretch, unsigned findings) {
    row.back() = '\t';
    if (stretch == 0)
        return row + "\t\n";
    AppendDecimal(row, static_cast<long long>(stretch));
    return row + "\t" + FindingsTokens(findings) + "\n";
}

std::string ClockReportHeader() { return WithClockColumns(ReportHeader()); }

std::string ReportRow(const PlanEntry& e, const Clock& clock, bool dryRun) {
    const FileTimes& o = e.file.times;
    const FileTimes& n = e.newTimes;
    const auto stamp = [&](Ticks utc) { return FormatLocal(utc, clock, e.file.volume); };
    return Field(ToUtf8(e.file.path)) + "\t" + (e.file.length.known ? Seconds(e.file.length.ticks) : "") + "\t" +
           stamp(o.creation) + "\t" + stamp(o.lastWrite) + "\t" + stamp(o.lastAccess) + "\t" + stamp(n.creation) +
           "\t" + stamp(n.lastWrite) + "\t" + stamp(n.lastAccess) + "\t" + OutcomeName(e.outcome, dryRun) + "\t" +
           ReasonColumns(e.reason) + "\n";
}

std::string ImportReportRow(const ImportEntry& e, const Clock& clock, VolumeKind copies, bool dryRun) {
    const FileTimes& o = e.source.times;
    const FileTimes& n = e.times;
    const auto old = [&](Ticks utc) { return FormatLocal(utc, clock, e.source.volume); };
    const auto copy = [&](Ticks utc) { return FormatLocal(utc, clock, copies); };
    return Field(ToUtf8(e.source.path)) + "\t" + (e.source.length.known ? Seconds(e.source.length.ticks) : "") + "\t" +
           old(o.creation) + "\t" + old(o.lastWrite) + "\t" + old(o.lastAccess) + "\t" + copy(n.creation) + "\t" +
           copy(n.lastWrite) + "\t" + copy(n.lastAccess) + "\t" + ImportOutcomeName(e.outcome, dryRun) + "\t" +
           ReasonColumns(e.reason) + "\t" + copy(e.start) + "\t" + Field(ToUtf8(e.destination)) + "\t" +
           RemovalName(e.removal, dryRun) + "\n";
}

std::string FolderNotReadRow(std::u16string_view folder, std::string_view reason) {
    return Field(ToUtf8(folder)) + "\t\t\t\t\t\t\t\t" + OutcomeName(Outcome::kSkipped, false) + "\t" +
           ReasonColumns(reason) + "\n";
}

std::string ImportFolderNotReadRow(std::u16string_view folder, std::string_view reason) {
    std::string row = FolderNotReadRow(folder, reason);
    row.pop_back();
    return row + "\t\t\t\n";
}

std::string ClockReportRow(const FileFacts& f, const Clock& clock, std::size_t stretch, unsigned findings,
                           std::string_view reason) {
    const FileTimes& t = f.times;
    const auto stamp = [&](Ticks utc) { return FormatLocal(utc, clock, f.volume); };
    const std::string times = stamp(t.creation) + "\t" + stamp(t.lastWrite) + "\t" + stamp(t.lastAccess);
    const Outcome outcome = stretch == 0 ? Outcome::kSkipped : Outcome::kUnchanged;
    return WithClockColumns(Field(ToUtf8(f.path)) + "\t" + (f.length.known ? Seconds(f.length.ticks) : "") + "\t" +
                                times + "\t" + times + "\t" + OutcomeName(outcome, false) + "\t" +
                                ReasonColumns(reason) + "\n",
                            stretch, findings);
}

std::string ImportUndoReportRow(const CopyEntry& c, std::string_view outcome, std::string_view reason,
                                const Clock& clock) {
    const auto stamp = [&](Ticks utc) { return FormatLocal(utc, clock, c.volume); };
    return Field(ToUtf8(c.source)) + "\t\t" + stamp(c.times.creation) + "\t" + stamp(c.times.lastWrite) + "\t" +
           stamp(c.times.lastAccess) + "\t\t\t\t" + std::string(outcome) + "\t" + ReasonColumns(reason) + "\t\t" +
           Field(ToUtf8(c.destination)) + "\t\n";
}

} // namespace tollex::retime
