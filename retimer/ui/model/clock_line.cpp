/*
 * Turns a finished clock check into what a window shows and does: the sentences of the line, the
 * cells and bands of the rows, the files a correction is limited to, and the refusal of a
 * reference that does not fit. The functions keep no state and work on the check, whose recordings
 * run parallel to the files and point to their stretches by index. The files must therefore be
 * those the check was made over, in the same order. StretchesCorrected comes first where a
 * correction is limited; FilesOf and OnlyText take its result.
 */
#include "retimer/ui/model/clock_line.h"

#include "core/civil_time.h"
#include "retimer/logic/cli_texts.h"
#include "retimer/ui/model/clock_texts.h"
#include "retimer/ui/model/display.h"
#include "core/paths.h"
#include "retimer/logic/natural_order.h"
#include "retimer/logic/utf.h"

#include <algorithm>

namespace tollex::retimer::ui {

namespace {

using retime::ClockStretch;
using retime::DateKind;
using retime::StretchVerdict;
using retime::Ticks;

std::wstring WideOf(const std::string& utf8) {
    const std::u16string text = retime::FromUtf8Lenient(utf8);
    // Copies unit by unit, which keeps surrogate pairs whole because wchar_t is 16 bits on
    // Windows.
    return std::wstring(text.begin(), text.end());
}

// "REC005" of "E:\RECORD\REC005.WAV": the recording as the sentences name it.
std::wstring NameText(const retime::FileFacts& f) {
    std::u16string_view name = paths::Leaf(std::u16string_view(f.path));
    // A dot in front is part of the name, not the start of an extension: ".WAV" stays whole.
    if (const auto dot = name.find_last_of(u'.'); dot != std::u16string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::wstring(name.begin(), name.end());
}

// `dt` moved on by `years`, the 29th of February kept inside its month.
LocalDateTime AddYears(LocalDateTime dt, int years) {
    dt.year += years;
    // 29 February 2024 and one year gives 28 February 2025.
    dt.day = std::min(dt.day, DaysInMonth(dt.year, dt.month));
    return dt;
}

// Undecided counts as found, so it gets a sentence and a band like a wrong stretch.
bool Found(const ClockStretch& s) { return s.verdict != StretchVerdict::kRight; }

// What a stretch's sentence says after its recordings.
std::wstring Why(const ClockStretch& s, const retime::Clock& clock, const retime::FileFacts& first) {
    using retime::Said;
    // With no run back there is no gap to tell, so the sentence rests on the dates alone.
    if (!s.ranBackFrom) {
        const Said dates = s.date == DateKind::kFuture ? Said::kClockFutureDates : Said::kClockDefaultDates;
        return clock_texts::kHave + WideOf(retime::Say(dates));
    }
    const Ticks start = clock.ToWall(s.start, first.volume);
    // The gap is laid on from the stretch's own wall time because calendar years depend on where
    // they start. One unit is enough here: 26 years and 3 days reads as 26 years.
    std::wstring text = clock_texts::Earlier(SpanText(start, start + s.gap, 1));
    // Comes before the dates are looked at: while it is open which of the two stretches is wrong,
    // no cause is named.
    if (s.verdict == StretchVerdict::kUndecided)
        return text + clock_texts::kUndecided;
    switch (s.date) {
    case DateKind::kDefault:
        return text + clock_texts::kReset;
    case DateKind::kFuture:
        return text + clock_texts::kAhead;
    case DateKind::kPlausible:
        break;
    }
    return text + clock_texts::kSetBack; // before a recording an earlier import took
}

} // namespace

std::wstring SpanText(Ticks from, Ticks to, int units) {
    if (from > to)
        std::swap(from, to);
    const LocalDateTime start = TicksToDateTime(from);
    // The part of a second that the date and time do not carry; it is added back below so that the
    // rest comes out exact.
    const Ticks fraction = from - DateTimeToTicks(start);
    int years = std::max(0, TicksToDateTime(to).year - start.year);
    // The difference of the year numbers can be one too many. From 31 December 2023 to 1 January
    // 2024 it is 1, but a year on is past the end, so it drops to 0 and the rest is one day.
    while (years > 0 && DateTimeToTicks(AddYears(start, years)) + fraction > to)
        --years;
    const Ticks rest = to - (DateTimeToTicks(AddYears(start, years)) + fraction);
    const Ticks amounts[] = {years, rest / retime::kDay, rest % retime::kDay / (3600 * retime::kSecond),
                             rest % (3600 * retime::kSecond) / (60 * retime::kSecond),
                             rest % (60 * retime::kSecond) / retime::kSecond};
    std::wstring text;
    int first = 0;
    // Stops at the seconds even when they are 0, so equal times read as 0 seconds and not as
    // nothing.
    while (first < 4 && amounts[first] == 0)
        ++first;
    // A unit of 0 is left out but still uses its place: with three units, 1 year, 0 days, 4 hours
    // and 5 minutes reads as 1 year 4 hours. A `units` below 1 counts as 1.
    for (int u = first; u < std::min(5, first + std::max(units, 1)); ++u) {
        if (amounts[u] == 0 && u != first)
            continue;
        if (!text.empty())
            text += L' ';
        text += texts::Count(static_cast<std::size_t>(amounts[u])) + clock_texts::kUnits[u];
    }
    return text;
}

bool AnyFound(const retime::ClockCheck& check) {
    return std::any_of(check.stretches.begin(), check.stretches.end(), Found);
}

ClockLine ClockLineOf(const retime::ClockCheck& check, const std::vector<retime::FileFacts>& files,
                      const retime::Clock& clock, bool recorderAtHand) {
    ClockLine line;
    if (!AnyFound(check))
        return line;
    std::wstring said;
    for (const ClockStretch& s : check.stretches) {
        // Of two undecided stretches, the later one (where it ran back) says it for both.
        if (!Found(s) || (s.verdict == StretchVerdict::kUndecided && !s.ranBackFrom))
            continue;
        if (!said.empty())
            said += clock_texts::kJoin;
        said += clock_texts::Recordings(NameText(files[s.first]), s.count) + Why(s, clock, files[s.first]);
    }
    // The newest stretch, wrong, runs up to now: what the recorder shows now corrects it. Each
    // other wrong one asks for a reference.
    const std::size_t newest = check.stretches.size() - 1;
    // An undecided newest stretch does not qualify, as its clock may be the right one.
    line.recorderNow = recorderAtHand && check.stretches[newest].verdict == StretchVerdict::kWrong;
    std::wstring names;
    for (std::size_t k = 0; k < check.stretches.size(); ++k) {
        const ClockStretch& s = check.stretches[k];
        // Undecided stretches ask for no reference here; their sentence already says that one
        // decides. With stretches wrong, right, wrong, the first is listed, and the last too
        // unless the recorder's time takes care of it.
        if (s.verdict != StretchVerdict::kWrong || (k == newest && line.recorderNow))
            continue;
        line.references.push_back(s.first);
        names += (names.empty() ? L"" : clock_texts::kAnd.get()) + NameText(files[s.first]);
    }
    line.text = clock_texts::kLineHead + said;
    if (line.recorderNow)
        line.recorderText = clock_texts::RecorderChosen(texts::kByRecorder.str());
    if (!names.empty())
        line.referenceText = clock_texts::RightClick(names, texts::kSetReference.str());
    return line;
}

std::wstring LineText(const ClockLine& line, bool recorderChosen) {
    if (line.text.empty())
        return line.text;
    // The references stay in the line whichever way is chosen, as the recorder's time does not
    // correct those older stretches.
    return line.text + (recorderChosen ? line.recorderText : std::wstring()) + line.referenceText;
}

std::vector<std::size_t> StretchesCorrected(const retime::ClockCheck& check, const retime::Correction& correction,
                                            const std::vector<std::size_t>& referenceFiles) {
    std::vector<std::size_t> stretches;
    if (!AnyFound(check))
        return stretches;
    switch (correction.source) {
    case retime::OffsetSource::kNone:
        return stretches;
    case retime::OffsetSource::kShift:
        // A shift of 0 corrects nothing, so it must not limit the files either.
        if (correction.shift == 0)
            return stretches;
        for (std::size_t k = 0; k < check.stretches.size(); ++k)
            if (Found(check.stretches[k]))
                stretches.push_back(k);
        break;
    case retime::OffsetSource::kRecorderNow:
        // AnyFound has shown that there is at least one stretch, so the index cannot wrap.
        stretches.push_back(check.stretches.size() - 1);
        break;
    case retime::OffsetSource::kReference:
        // Files outside the check and those in no stretch are passed over.
        for (const std::size_t file : referenceFiles)
            if (file < check.recordings.size() && check.recordings[file].stretch != retime::kNoRecording)
                stretches.push_back(check.recordings[file].stretch);
        // Two references in one stretch must count once, and unique drops only neighbours, hence
        // the sort: 3, 1, 1 becomes 1, 3. Without it the size compared below could be wrong.
        std::sort(stretches.begin(), stretches.end());
        stretches.erase(std::unique(stretches.begin(), stretches.end()), stretches.end());
        break;
    }
    // Empty stands for every file. A check with one wrong stretch, corrected by the recorder's
    // time, gives {0} out of 1 and is cleared, so that no "only" sentence is shown.
    if (stretches.size() == check.stretches.size())
        stretches.clear();
    return stretches;
}

std::vector<std::u16string> FilesOf(const retime::ClockCheck& check, const std::vector<retime::FileFacts>& files,
                                    const std::vector<std::size_t>& stretches) {
    std::vector<std::u16string> paths;
    // Stops at the shorter of the two lists; a path is taken when its recording's stretch is among
    // those asked for.
    for (std::size_t i = 0; i < check.recordings.size() && i < files.size(); ++i)
        if (std::find(stretches.begin(), stretches.end(), check.recordings[i].stretch) != stretches.end())
            paths.push_back(files[i].path);
    return paths;
}

std::wstring OnlyText(const retime::ClockCheck& check, const std::vector<retime::FileFacts>& files,
                      const std::vector<std::size_t>& stretches) {
    std::wstring names;
    for (const std::size_t k : stretches) {
        const ClockStretch& s = check.stretches[k];
        names += (names.empty() ? L"" : clock_texts::kAnd.get()) +
                 clock_texts::Recordings(NameText(files[s.first]), s.count);
    }
    // With no stretches the result is empty, so it can be added to the line as it is.
    return names.empty() ? names : clock_texts::Only(names);
}

std::wstring StretchCell(const retime::ClockCheck& check, std::size_t file) {
    // Once something is found, the right stretches show their number too.
    if (file >= check.recordings.size() || check.recordings[file].stretch == retime::kNoRecording || !AnyFound(check))
        return L"";
    return texts::Count(check.stretches[check.recordings[file].stretch].number);
}

Band BandOf(const retime::ClockCheck& check, std::size_t file) {
    if (file >= check.recordings.size() || check.recordings[file].stretch == retime::kNoRecording)
        return Band::kNone;
    const std::size_t k = check.recordings[file].stretch;
    // The shade goes by the stretch's place in the check, so two wrong stretches in a row differ.
    // Right stretches count as well: wrong ones at 1 and 3 share a shade.
    const bool next = k % 2 == 1;
    switch (check.stretches[k].verdict) {
    case StretchVerdict::kWrong:
        return next ? Band::kWrongNext : Band::kWrong;
    case StretchVerdict::kUndecided:
        return next ? Band::kUndecidedNext : Band::kUndecided;
    case StretchVerdict::kRight:
        break;
    }
    return Band::kNone;
}

// Finds the nearest stretch on either side in the same sequence, takes the offsets known for them,
// and tests whether `offset` keeps this stretch between the two. No value means the reference is
// accepted, which is also the answer for a file in no stretch.
std::optional<std::wstring> RefuseReference(const retime::ClockCheck& check,
                                            const std::vector<retime::FileFacts>& files,
                                            const std::vector<std::optional<Ticks>>& referenceOffsets, std::size_t file,
                                            Ticks offset, const retime::Clock& clock) {
    if (file >= check.recordings.size() || check.recordings[file].stretch == retime::kNoRecording)
        return std::nullopt;
    const std::size_t k = check.recordings[file].stretch;
    const ClockStretch& s = check.stretches[k];
    if (s.verdict == StretchVerdict::kRight)
        return std::nullopt; // the check found nothing to keep it to
    // A neighbour's offset where its true times are known: right, or a reference of its own.
    const auto known = [&](std::size_t n) -> std::optional<Ticks> {
        const ClockStretch& t = check.stretches[n];
        if (t.verdict == StretchVerdict::kRight)
            return Ticks{0};
        // The first file of the stretch that holds a reference speaks for the whole stretch.
        for (std::size_t i = 0; i < check.recordings.size() && i < referenceOffsets.size(); ++i)
            if (check.recordings[i].stretch == n && referenceOffsets[i])
                return referenceOffsets[i];
        return std::nullopt;
    };
    // The neighbours: the nearest stretches of its sequence before and after it.
    const std::u16string sequence = retime::SequenceKey(files[s.first].path);
    const auto ofSequence = [&](std::size_t n) {
        return retime::SequenceKey(files[check.stretches[n].first].path) == sequence;
    };
    const ClockStretch *earlier = nullptr, *later = nullptr;
    Ticks earlierOffset = 0, laterOffset = 0;
    // Counts from k - 1 down to 0; the test comes before the decrement, so the unsigned index ends
    // the loop without wrapping into it.
    for (std::size_t n = k; n-- > 0;)
        if (ofSequence(n)) {
            if (const auto o = known(n)) {
                earlier = &check.stretches[n];
                earlierOffset = *o;
            }
            // Ends at the nearest stretch even when its offset is not known. That side then stays
            // null: going on to a farther one would give a bound that passes over the unknown
            // stretch between.
            break;
        }
    for (std::size_t n = k + 1; n < check.stretches.size(); ++n)
        if (ofSequence(n)) {
            if (const auto o = known(n)) {
                later = &check.stretches[n];
                laterOffset = *o;
            }
            break;
        }
    const retime::StretchRange range = retime::RangeBetween(earlier, earlierOffset, later, laterOffset);
    if (retime::KeepsInside(s, offset, range))
        return std::nullopt;
    const retime::VolumeKind volume = files[file].volume;
    // An end of the range that is not set becomes an empty text, which Outside leaves out of its
    // sentence.
    const auto stamp = [&](std::optional<Ticks> utc) {
        return utc ? StampText(*utc, clock.OffsetAt(*utc, volume), volume) : std::wstring();
    };
    // Asked before the range is put into words: when no offset can fit the stretch in, naming the
    // range would send the user looking for a time that does not exist.
    if (!retime::OffsetsInside(s, range).possible)
        return clock_texts::TooLong(NameText(files[file]));
    return clock_texts::Outside(NameText(files[file]), stamp(range.after), stamp(range.before));
}

} // namespace tollex::retimer::ui
