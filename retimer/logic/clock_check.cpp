/*
 * Finds where a recorder's clock was wrong by comparing each recording's start with the end of the
 * one before it in its numbered sequence, and its date with the plausible range. CheckClock puts
 * the files in the recorder's order, dates them, groups them by sequence key, cuts each sequence
 * into stretches, and then judges the stretches. Later steps rest on earlier ones: stretches are
 * built per sequence, sorted and renumbered, and only then can verdicts follow an index from a
 * recording to its stretch. The range functions at the end turn the known times of neighbouring
 * stretches into the offsets a stretch may be moved by.
 */
#include "retimer/logic/clock_check.h"

#include "core/civil_time.h"
#include "retimer/logic/natural_order.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace tollex::retime {

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Gives 0 for a path without a separator. Otherwise the folder part, substr(0, NameStart), keeps
// its last separator.
std::size_t NameStart(std::u16string_view path) {
    const auto at = path.find_last_of(u"\\/");
    return at == std::u16string_view::npos ? 0 : at + 1;
}

// Both separators become '\', so one folder written with either gives the same key.
void AppendFolded(std::u16string& key, std::u16string_view text) {
    for (char16_t c : text)
        key.push_back(c == u'/' ? u'\\' : FoldCase(c));
}

// A wall-clock value, to be compared only with what ToWall returns, not with UTC ticks.
Ticks EarliestPlausibleWall() { return DateTimeToTicks({kEarliestPlausibleYear, 1, 1, 0, 0, 0}); }

// SequenceKey into `key`, whose room is kept from one path to the next.
void MakeSequenceKey(std::u16string_view path, std::u16string& key) {
    const std::size_t name = NameStart(path);
    std::u16string_view stem = path.substr(name);
    // The extension goes first, or the 3 of ".MP3" would be taken for the recording's number.
    if (const auto dot = stem.find_last_of(u'.'); dot != std::u16string_view::npos)
        stem = stem.substr(0, dot);
    // Finds the last run of digits from the back: end stops just after it and begin at its first
    // digit. "REC011" gives end 6 and begin 3, so the key keeps "REC". For "REC011a" the trailing
    // letter is passed over and the key is the same.
    std::size_t end = stem.size();
    while (end > 0 && !IsDigit(stem[end - 1]))
        --end;
    std::size_t begin = end;
    while (begin > 0 && IsDigit(stem[begin - 1]))
        --begin;
    key.clear();
    key.reserve(name + stem.size() + 2);
    AppendFolded(key, path.substr(0, name));
    key.push_back(u'\0');
    if (end == 0) { // no number: the whole name
        // The mark keeps a whole name apart from an equal prefix: "A.B" has no number and is kept
        // whole, while "A.B1.WAV" has the prefix "A.B". Without it the two would fall into one
        // sequence.
        key.push_back(u'\1');
        AppendFolded(key, path.substr(name));
    } else {
        // The number and what follows it are left out, so REC011.WAV and REC012.WAV share a key.
        AppendFolded(key, stem.substr(0, begin));
    }
}

// The files' indexes in PathBefore's order. Each path's folder and name are found once, and two
// folders spelt alike are not compared; a listing already in this order (a plan's) is only
// checked.
std::vector<std::size_t> RecorderOrder(const std::vector<FileFacts>& files) {
    const std::size_t n = files.size();
    std::vector<std::size_t> nameAt(n), folderOf(n);
    // The keys are views into the paths of `files`, which outlive this map.
    std::unordered_map<std::u16string_view, std::size_t> folders;
    std::u16string_view lastFolder;
    std::size_t lastId = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::u16string_view path = files[i].path;
        nameAt[i] = NameStart(path);
        const std::u16string_view folder = path.substr(0, nameAt[i]);
        // Neighbours mostly share a folder, so the map is asked only when the folder's text
        // changes.
        if (i == 0 || folder != lastFolder) {
            lastId = folders.try_emplace(folder, folders.size()).first->second;
            lastFolder = folder;
        }
        folderOf[i] = lastId;
    }
    const auto before = [&](std::size_t a, std::size_t b) {
        const std::u16string_view x = files[a].path, y = files[b].path;
        // Different ids mean only a different spelling. NaturalCompare may still find the two
        // folders equal, and then the names decide.
        if (folderOf[a] != folderOf[b])
            if (const int folder = NaturalCompare(x.substr(0, nameAt[a]), y.substr(0, nameAt[b])); folder != 0)
                return folder < 0;
        return NaturalCompare(x.substr(nameAt[a]), y.substr(nameAt[b])) < 0;
    };
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::sort(order.begin(), order.end(), before);
    return order;
}

} // namespace

// Its key: a numberless name is its own sequence.
std::u16string SequenceKey(std::u16string_view path) {
    std::u16string key;
    MakeSequenceKey(path, key);
    return key;
}

ClockCheck CheckClock(const std::vector<FileFacts>& files, const Clock& clock,
                      const std::vector<RememberedRecording>& memory) {
    ClockCheck check;
    const std::size_t n = files.size();
    check.recordings.resize(n);
    check.order = RecorderOrder(files);
    // The inverse of check.order: the place of each file in the recorder's order, used below to
    // sort the stretches by their first recording.
    std::vector<std::size_t> position(n);
    for (std::size_t p = 0; p < n; ++p)
        position[check.order[p]] = p;

    const Ticks earliest = EarliestPlausibleWall();
    for (std::size_t i = 0; i < n; ++i) {
        const FileFacts& f = files[i];
        RecordingClock& r = check.recordings[i];
        // A skipped file keeps stretch at kNoRecording, by which the renumbering below knows to
        // pass it over.
        if (!f.skip.empty()) {
            ++check.unchecked;
            continue;
        }
        r.end = f.times.lastWrite;
        // With no length known, or a length of zero, the recording counts as a single moment: its
        // start is its end.
        r.start = f.length.known && f.length.ticks > 0 ? r.end - f.length.ticks : r.end;
        // The default date is judged in wall time, which depends on the file's volume, and the
        // future in UTC. The two exclude each other, so a recording has at most one finding from
        // its date; kRanBack may join it later. An end exactly kFutureMargin after now is still
        // plausible.
        if (clock.ToWall(r.end, f.volume) < earliest) {
            r.date = DateKind::kDefault;
            r.findings |= kDefaultDate;
        } else if (r.end > clock.utcNow + kFutureMargin) {
            r.date = DateKind::kFuture;
            r.findings |= kFuture;
        }
    }

    // Sequences, each in the recorder's order. A recording is mostly of the sequence of the one
    // before it: its key is looked up only when it is another.
    std::unordered_map<std::u16string, std::size_t> sequenceOf;
    // Numbered as they first appear; each holds file indexes in the recorder's order, because the
    // loop walks check.order.
    std::vector<std::vector<std::size_t>> sequences;
    std::u16string key, lastKey;
    std::size_t lastSequence = kNoRecording;
    for (const std::size_t i : check.order) {
        if (!files[i].skip.empty())
            continue;
        MakeSequenceKey(files[i].path, key);
        if (lastSequence == kNoRecording || key != lastKey) {
            const auto [at, added] = sequenceOf.try_emplace(key, sequences.size());
            if (added)
                sequences.emplace_back();
            lastSequence = at->second;
            lastKey = key;
        }
        sequences[lastSequence].push_back(i);
    }
    // Remembered recordings are sorted into the listed sequences by the same key. One whose
    // sequence has no listed recording is dropped, as there is nothing to compare with it.
    std::vector<std::vector<std::size_t>> remembered(sequences.size());
    for (std::size_t m = 0; m < memory.size(); ++m)
        if (const auto at = sequenceOf.find(SequenceKey(memory[m].path)); at != sequenceOf.end())
            remembered[at->second].push_back(m);

    // Stretches by sequence first; put in the recorder's order below.
    std::vector<ClockStretch> stretches;
    for (std::size_t s = 0; s < sequences.size(); ++s) {
        const std::vector<std::size_t>& listed = sequences[s];
        std::vector<std::size_t>& mem = remembered[s];
        // The same order as the listed recordings, so that the two lists can be merged in one
        // pass.
        std::sort(mem.begin(), mem.end(),
                  [&](std::size_t a, std::size_t b) { return PathBefore(memory[a].path, memory[b].path); });
        // Starts empty for each sequence, so recordings are never compared across sequences.
        // beforeEnd means something only while this is set.
        std::optional<Before> before;
        Ticks beforeEnd = 0;
        ClockStretch* current = nullptr;
        // Not reset between listed recordings: the merge goes on from where the last one stopped.
        std::size_t m = 0;
        for (const std::size_t i : listed) {
            const std::u16string& path = files[i].path;
            // Remembered recordings up to this one; one still listed is the listed one.
            for (; m < mem.size() && !PathBefore(path, memory[mem[m]].path); ++m) {
                // Neither path is before the other, so this is the same recording, and the listed
                // file's own times count instead.
                if (!PathBefore(memory[mem[m]].path, path))
                    continue;
                // A remembered recording that lies between two listed ones takes the place of the
                // earlier listed one. With several, the last before this path stays.
                before = Before{mem[m], true};
                beforeEnd = memory[mem[m]].end;
            }
            RecordingClock& r = check.recordings[i];
            bool ranBack = false;
            if (before) {
                r.before = *before;
                // Strictly more than the tolerance. After an end at 10:00:00, a start at 09:59:58
                // is 2 s early and passes; one at 09:59:57 gives a gap of 3 s and a finding.
                if (beforeEnd - r.start > kClockTolerance) {
                    ranBack = true;
                    r.findings |= kRanBack;
                    r.gap = beforeEnd - r.start;
                }
            }
            // A stretch ends at a run back or where the kind of date changes. In the second case
            // ranBackFrom stays empty, since the clock may only have jumped forward.
            if (!current || ranBack || check.recordings[current->last].date != r.date) {
                ClockStretch stretch;
                stretch.folder = path.substr(0, NameStart(path));
                stretch.first = i;
                stretch.date = r.date;
                stretch.start = r.start;
                stretch.end = r.end;
                if (ranBack) {
                    stretch.ranBackFrom = *before;
                    stretch.gap = r.gap;
                }
                stretches.push_back(std::move(stretch));
                // push_back may move the stretches already there, so the pointer is taken anew
                // after each one added.
                current = &stretches.back();
            }
            current->last = i;
            ++current->count;
            current->findings |= r.findings;
            // Minimum and maximum, not first and last: a recording may start a little before the
            // one before it ended, or end before it, without a new stretch.
            current->start = std::min(current->start, r.start);
            current->end = std::max(current->end, r.end);
            // An index into the list by sequence, valid only until the renumbering below.
            r.stretch = stretches.size() - 1;
            before = Before{i, false};
            beforeEnd = r.end;
        }
    }

    // The recorder's order, numbered per folder.
    std::vector<std::size_t> byOrder(stretches.size());
    std::iota(byOrder.begin(), byOrder.end(), std::size_t{0});
    std::sort(byOrder.begin(), byOrder.end(), [&](std::size_t a, std::size_t b) {
        return position[stretches[a].first] < position[stretches[b].first];
    });
    // From a stretch's index by sequence to its index in the recorder's order.
    std::vector<std::size_t> newIndex(stretches.size());
    check.stretches.reserve(stretches.size());
    for (const std::size_t k : byOrder) {
        newIndex[k] = check.stretches.size();
        ClockStretch& s = stretches[k];
        // The sort brings a folder's stretches together, so looking at the last one placed is
        // enough: numbers run 1, 2, 3 and begin at 1 again with the next folder.
        const bool sameFolder = !check.stretches.empty() && SamePath(check.stretches.back().folder, s.folder);
        s.number = sameFolder ? check.stretches.back().number + 1 : 1;
        check.stretches.push_back(std::move(s));
    }
    for (RecordingClock& r : check.recordings) {
        if (r.stretch == kNoRecording)
            continue; // not checked
        r.stretch = newIndex[r.stretch];
        // Adds one for a recording with findings, however many it has.
        check.withFindings += r.findings != 0;
    }

    // Verdicts: by the dates, and by a remembered corrected end, which is known to be true; then
    // a plausible stretch that ran back from another plausible one leaves the two undecided.
    for (ClockStretch& s : check.stretches) {
        // Stretches start out as kRight, so only the wrong ones need setting. This pass runs to
        // its end first, so that the next one can tell which verdicts it may change.
        if (s.date != DateKind::kPlausible || (s.ranBackFrom && s.ranBackFrom->remembered))
            s.verdict = StretchVerdict::kWrong;
    }
    for (ClockStretch& s : check.stretches) {
        if (!s.ranBackFrom || s.ranBackFrom->remembered || s.date != DateKind::kPlausible)
            continue;
        // The index is a file's here, since remembered ones were passed over above, and that file
        // was checked, so it has a stretch, already renumbered.
        ClockStretch& earlier = check.stretches[check.recordings[s.ranBackFrom->index].stretch];
        if (earlier.date != DateKind::kPlausible)
            continue; // it ran back from a wrong date
        // Only kRight is lowered to kUndecided. An earlier stretch found wrong against a
        // remembered end stays wrong, while this one still becomes undecided.
        for (ClockStretch* t : {&s, &earlier})
            if (t->verdict == StretchVerdict::kRight)
                t->verdict = StretchVerdict::kUndecided;
    }
    return check;
}

StretchRange RangeBetween(std::optional<Ticks> earlierCorrectedEnd, std::optional<Ticks> laterCorrectedStart) {
    return {earlierCorrectedEnd, laterCorrectedStart};
}

StretchRange RangeBetween(const ClockStretch* earlier, Ticks earlierOffset, const ClockStretch* later,
                          Ticks laterOffset) {
    StretchRange range;
    // Each neighbour's edge is moved by its own offset first, so the range is in true time. A null
    // neighbour leaves its side open.
    if (earlier)
        range.after = earlier->end + earlierOffset;
    if (later)
        range.before = later->start + laterOffset;
    return range;
}

// With a range from 10:00:00 to 12:00:00 and a stretch from 08:00:00 to 09:00:00, the lowest
// offset is 01:59:58 and the highest 03:00:02. The tolerance widens both sides, so a stretch up to
// 4 s longer than the range still fits. With one side unknown there is always a possible offset.
OffsetRange OffsetsInside(const ClockStretch& stretch, const StretchRange& range) {
    OffsetRange offsets;
    if (range.after)
        offsets.lowest = *range.after - kClockTolerance - stretch.start;
    if (range.before)
        offsets.highest = *range.before + kClockTolerance - stretch.end;
    offsets.possible = !(offsets.lowest && offsets.highest && *offsets.lowest > *offsets.highest);
    return offsets;
}

bool KeepsInside(const ClockStretch& stretch, Ticks offset, const StretchRange& range) {
    const OffsetRange offsets = OffsetsInside(stretch, range);
    // A limit that is not set does not bind, and both limits are themselves allowed.
    return offsets.possible && (!offsets.lowest || offset >= *offsets.lowest) &&
           (!offsets.highest || offset <= *offsets.highest);
}

const char* FindingToken(ClockFinding finding) {
    switch (finding) {
    case kRanBack:
        return "ran-back";
    case kDefaultDate:
        return "default-date";
    case kFuture:
        return "future";
    }
    // Reached by a value that is not exactly one finding, such as two bits together.
    return "";
}

std::string FindingsTokens(unsigned findings) {
    if (findings == 0)
        return "ok";
    // The tokens follow the order of kClockFindings, whatever order the findings were made in: 5
    // gives "ran-back,future".
    std::string text;
    for (const ClockFinding f : kClockFindings)
        if (findings & f) {
            if (!text.empty())
                text.push_back(',');
            text += FindingToken(f);
        }
    return text;
}

} // namespace tollex::retime
