// --check-clock: the recordings of the SOURCEs listed and their lengths read as the import does,
// the clock checked, each stretch said, a report written if asked. Nothing else is written.
#include "retimer/cli/run.h"
#include "retimer/logic/cli_texts.h"
#include "retimer/logic/reason_texts.h"

#include "retimer/logic/clock_check.h"
#include "retimer/cli/clock_timing.h"
#include "retimer/cli/console.h"
#include "retimer/engine/import_listing.h"
#include "retimer/engine/long_path.h"
#include "retimer/engine/recorder_files.h"
#include "retimer/engine/recorder_memory.h"
#include "retimer/logic/report.h"
#include "retimer/logic/stamp.h"
#include "retimer/engine/system_zone.h"
#include "retimer/logic/utf.h"
#include "retimer/engine/volume_kinds.h"
#include "retimer/engine/wide.h"

#include <initializer_list>

namespace tollex::retimer {

namespace {

using retime::ClockStretch;
using retime::DateKind;
using retime::StretchVerdict;

enum class Phrase {
    kStretch, // number, folder, first, last, count, first start, last end
    kPlausibleDates,
    kDefaultDates,
    kFutureDates,
    kRight,
    kWrong,
    kUndecided,
    kRanBack,    // gap, name, the name before
    kSummary,    // recordings, stretches, recordings with a finding
    kNotChecked, // files not checked
    kSkipped,    // path, the listing's reason
};

// The check's codes in the command line's words (cli_texts.h).
std::string Say(Phrase phrase, std::initializer_list<std::string> arguments = {}) {
    using retime::Said;
    static constexpr Said kSaid[] = {Said::kClockStretch,     Said::kClockPlausible, Said::kClockDefaultDates,
                                     Said::kClockFutureDates, Said::kClockRight,     Said::kClockWrong,
                                     Said::kClockUndecided,   Said::kClockRanBack,   Said::kClockSummary,
                                     Said::kClockNotChecked,  Said::kClockSkipped};
    return retime::Say(kSaid[static_cast<int>(phrase)], arguments);
}

Phrase DatePhrase(DateKind date) {
    switch (date) {
    case DateKind::kDefault:
        return Phrase::kDefaultDates;
    case DateKind::kFuture:
        return Phrase::kFutureDates;
    case DateKind::kPlausible:
        break;
    }
    return Phrase::kPlausibleDates;
}

Phrase VerdictPhrase(StretchVerdict verdict) {
    switch (verdict) {
    case StretchVerdict::kWrong:
        return Phrase::kWrong;
    case StretchVerdict::kUndecided:
        return Phrase::kUndecided;
    case StretchVerdict::kRight:
        break;
    }
    return Phrase::kRight;
}

std::string NameOf(std::u16string_view path) { return retime::ToUtf8(path.substr(path.find_last_of(u'\\') + 1)); }

// "1.00:00:03" of a positive duration.
std::string Duration(retime::Ticks ticks) { return retime::FormatShift(ticks).substr(1); }

// The run back a stretch begins with, said: from a listed recording, or from the last one an
// earlier import took.
std::string RanBack(const ClockStretch& s, const std::vector<retime::FileFacts>& files,
                    const std::vector<retime::RememberedRecording>& memory) {
    const std::u16string& before =
        s.ranBackFrom->remembered ? memory[s.ranBackFrom->index].path : files[s.ranBackFrom->index].path;
    return Say(Phrase::kRanBack, {Duration(s.gap), NameOf(files[s.first].path), NameOf(before)});
}

} // namespace

int RunCheckClock(const retime::Arguments& arguments, Console& console) {
    const retime::Clock clock = ClockNow();
    VolumeKinds volumes;
    // The recorder's files checked as the import checks them: links and its own files left out.
    std::vector<std::wstring> fullSources;
    for (const std::u16string& source : arguments.paths) {
        const auto full = FullPath(Wide(source));
        fullSources.push_back(full ? *full : Wide(source));
    }
    const RecorderPaths recorder(fullSources);
    Recordings recordings = ListRecordings(arguments.paths, recorder, volumes);
    if (!recordings.ok) {
        console.ErrorLine("retimer: " + retime::ReasonText(recordings.error));
        return kBadArguments;
    }
    std::vector<retime::FileFacts>& files = recordings.files;
    ReadRecordings(files, recorder, std::vector<bool>(files.size(), false), nullptr);
    // What earlier imports remember of these recorders is read; nothing is written.
    const std::vector<retime::RememberedRecording> memory = RememberedOf(RecordersOf(fullSources));
    const retime::ClockCheck check = TimedCheckClock(files, clock, memory);

    // What each stretch is, said once: for the console and for its recordings' reasons.
    std::vector<std::string> verdicts;
    verdicts.reserve(check.stretches.size());
    for (const ClockStretch& s : check.stretches) {
        std::string verdict = Say(DatePhrase(s.date));
        if (s.ranBackFrom)
            verdict = retime::Say(retime::Said::kClockDates, {verdict, RanBack(s, files, memory)});
        verdict = retime::Say(retime::Said::kClockVerdict, {verdict, Say(VerdictPhrase(s.verdict))});
        const auto stamp = [&](retime::Ticks utc) { return retime::FormatLocal(utc, clock, files[s.first].volume); };
        const std::string line =
            Say(Phrase::kStretch, {std::to_string(s.number), retime::ToUtf8(s.folder), NameOf(files[s.first].path),
                                   NameOf(files[s.last].path), std::to_string(s.count), stamp(s.start), stamp(s.end)}) +
            "\n    " + verdict + "\n";
        console.Out(line);
        verdicts.push_back(std::move(verdict));
    }
    for (const std::size_t i : check.order)
        if (check.recordings[i].stretch == retime::kNoRecording)
            console.ErrorLine(
                Say(Phrase::kSkipped, {retime::ToUtf8(files[i].path), retime::ReasonText(files[i].skip)}));
    for (const std::u16string& folder : recordings.tooDeep)
        console.OutLine(
            retime::Say(retime::Said::kFolderNotRead,
                        {retime::ToUtf8(folder), retime::ReasonText(retime::Reason(retime::Why::kTooDeep))}));
    std::string summary =
        Say(Phrase::kSummary, {std::to_string(files.size() - check.unchecked), std::to_string(check.stretches.size()),
                               std::to_string(check.withFindings)});
    if (check.unchecked)
        summary += Say(Phrase::kNotChecked, {std::to_string(check.unchecked)});
    console.OutLine(summary + TimesShownNote(clock));

    int failed = 0;
    if (arguments.report) {
        std::string text = retime::ClockReportHeader();
        for (const std::size_t i : check.order) {
            const retime::RecordingClock& r = check.recordings[i];
            if (r.stretch == retime::kNoRecording)
                text += retime::ClockReportRow(files[i], clock, 0, 0, files[i].skip);
            else
                text += retime::ClockReportRow(files[i], clock, check.stretches[r.stretch].number, r.findings,
                                               verdicts[r.stretch]);
        }
        for (const std::u16string& folder : recordings.tooDeep)
            text +=
                retime::WithClockColumns(retime::FolderNotReadRow(folder, retime::Reason(retime::Why::kTooDeep)), 0, 0);
        if (!WriteReportFile(*arguments.report, text, console))
            failed = 1;
    }
    // A file not checked may hide a finding.
    return check.withFindings > 0 || check.unchecked > 0 || failed ? kSomeFailed : kAllDone;
}

} // namespace tollex::retimer
