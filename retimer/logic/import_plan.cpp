#include "import_plan.h"

#include "reason_codes.h"

#include "natural_order.h"
#include "stamp.h"
#include "utf.h"

#include <unordered_map>

namespace tollex::retime {

namespace {

constexpr std::uint32_t kReadOnly = 0x1;

void AddNote(std::string& reason, const std::string& note) { AddReason(reason, note); }

std::u16string_view NameOf(std::u16string_view path) {
    const auto slash = path.find_last_of(u"\\/");
    return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string CannotCompareText(std::u16string_view other) {
    return Reason(Why::kCannotCompare, {ToUtf8(other)});
}

const char* ImportOutcomeName(ImportOutcome outcome, bool dryRun) {
    switch (outcome) {
    case ImportOutcome::kToCopy:
        return dryRun ? "would import" : "not reached";
    case ImportOutcome::kAlreadyImported:
        return "already imported";
    case ImportOutcome::kImported:
        return "imported";
    case ImportOutcome::kFailed:
        return "failed";
    case ImportOutcome::kSkipped:
        return "skipped";
    }
    return "?";
}

const char* RemovalName(Removal removal, bool dryRun) {
    switch (removal) {
    case Removal::kNotAsked:
        return "";
    case Removal::kToRemove:
        return dryRun ? "would remove from the recorder" : "kept on the recorder";
    case Removal::kRemoved:
        return "removed from the recorder";
    case Removal::kKeptReadOnly:
        return "kept on the recorder: read-only";
    case Removal::kKept:
        return "kept on the recorder";
    }
    return "?";
}

bool IsImportFailure(ImportOutcome outcome, Removal removal) {
    return outcome == ImportOutcome::kToCopy || outcome == ImportOutcome::kFailed ||
           outcome == ImportOutcome::kSkipped || removal == Removal::kKept;
}

std::uint64_t ImportPlan::BytesToCopy() const {
    std::uint64_t bytes = 0;
    for (const ImportEntry& e : entries)
        if (e.outcome == ImportOutcome::kToCopy)
            bytes += e.source.size;
    return bytes;
}

std::size_t ImportPlan::Count(ImportOutcome outcome) const {
    std::size_t n = 0;
    for (const ImportEntry& e : entries)
        n += e.outcome == outcome;
    return n;
}

std::u16string FoldedPath(std::u16string_view path) {
    std::u16string folded(path);
    for (char16_t& c : folded)
        c = FoldCase(c);
    return folded;
}

namespace {

// `path` is `folder` or lies under it.
bool Within(std::u16string_view path, std::u16string_view folder) {
    std::u16string p = FoldedPath(path), f = FoldedPath(folder);
    if (!p.ends_with(u'\\'))
        p.push_back(u'\\');
    if (!f.ends_with(u'\\'))
        f.push_back(u'\\');
    return p.starts_with(f);
}

} // namespace

std::string FolderInSourceText(std::u16string_view source) {
    return Reason(Why::kFolderInSource, {ToUtf8(source)});
}

std::string SourceInFolderText(std::u16string_view source) {
    return Reason(Why::kSourceInFolder, {ToUtf8(source)});
}

bool PathWithin(std::u16string_view path, std::u16string_view folder) { return Within(path, folder); }

std::string FolderOverlap(std::u16string_view folder, const std::vector<std::u16string>& sources) {
    for (const std::u16string& source : sources) {
        if (Within(folder, source))
            return FolderInSourceText(source);
        if (Within(source, folder))
            return SourceInFolderText(source);
    }
    return {};
}

ImportPlan PlanImport(std::vector<FileFacts> recordings, const Correction& correction,
                      const Clock& clock, const ImportOptions& options, VolumeKind volume) {
    ImportPlan plan;
    plan.volume = volume;
    for (FileFacts& f : recordings)
        f.writtenTo = volume;
    Plan times = BuildPlan(std::move(recordings), correction, clock);
    if (!times.ok) {
        plan.error = std::move(times.error);
        return plan;
    }
    plan.entries.reserve(times.entries.size());
    for (PlanEntry& t : times.entries) {
        ImportEntry e;
        e.times = t.newTimes;
        e.reason = std::move(t.reason);
        const Length& length = t.file.length;
        e.start = length.known ? t.end - length.ticks : t.end;
        if (!length.known && !correction.startFromLength && t.outcome != Outcome::kSkipped)
            AddNote(e.reason, Joined(Reason(Why::kLengthNotReadStart), length.problem));
        const LocalDateTime start = UtcToLocal(e.start, clock.OffsetAt(e.start, volume));
        e.folder = options.folder;
        if (options.folders == FolderScheme::kDay)
            e.folder += u"\\" + DayFolderName(start);
        const std::u16string name = options.name.Apply(NameOf(t.file.path), start);
        e.destination = e.folder + u"\\" + name;
        if (options.removeFromRecorder)
            e.removal = t.file.attributes & kReadOnly ? Removal::kKeptReadOnly : Removal::kToRemove;
        if (t.outcome == Outcome::kSkipped) {
            e.outcome = ImportOutcome::kSkipped;
        } else if (t.outcome == Outcome::kRefused) {
            e.outcome = ImportOutcome::kFailed;
        } else if (const std::string problem = FileNameProblem(name); !problem.empty()) {
            e.outcome = ImportOutcome::kFailed;
            e.reason = Joined(Reason(Why::kBadCopyName, {ToUtf8(name)}), problem);
        }
        e.source = std::move(t.file);
        plan.entries.push_back(std::move(e));
    }
    plan.ok = true;
    return plan;
}

void FindAlreadyImported(ImportPlan& plan, const std::vector<FolderFile>& folder, const Fingerprint& fingerprint,
                         const SameContents& same) {
    // The files of one size: FOLDER's by their place in `folder`, this import's copies by their
    // entry (tagged by the top bit), each with its fingerprint once taken.
    constexpr std::size_t kEntry = ~(~std::size_t{0} >> 1);
    struct Candidate {
        std::size_t at;
        bool printed = false;
        std::optional<std::uint64_t> print;
    };
    std::unordered_map<std::uint64_t, std::vector<Candidate>> bySize;
    for (std::size_t i = 0; i < folder.size(); ++i)
        bySize[folder[i].size].push_back(Candidate{i, false, std::nullopt});
    const auto pathOf = [&](std::size_t at) -> const std::u16string& {
        return at & kEntry ? plan.entries[at & ~kEntry].source.path : folder[at].path;
    };
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        ImportEntry& e = plan.entries[i];
        if (e.outcome != ImportOutcome::kToCopy)
            continue;
        std::vector<Candidate>& candidates = bySize[e.source.size];
        const std::u16string self = FoldedPath(e.source.path);
        bool printed = false;
        std::optional<std::uint64_t> print;
        const std::u16string* unsure = nullptr; // a file of FOLDER that may be its copy
        for (Candidate& c : candidates) {
            const std::u16string& other = pathOf(c.at);
            // The recording itself is never its own copy.
            if (!(c.at & kEntry) && FoldedPath(other) == self)
                continue;
            if (!printed) {
                print = fingerprint(e.source.path);
                printed = true;
            }
            if (!c.printed) {
                c.print = fingerprint(other);
                c.printed = true;
            }
            const bool ofFolder = !(c.at & kEntry);
            if (!print)
                continue; // the recording cannot be read: its copy fails on its own
            if (!c.print) {
                if (ofFolder && !unsure)
                    unsure = &other;
                continue;
            }
            if (*print != *c.print)
                continue;
            const std::optional<bool> isSame = same(e.source.path, other);
            if (!isSame && ofFolder && !unsure)
                unsure = &other;
            if (!isSame || !*isSame)
                continue;
            e.outcome = ImportOutcome::kAlreadyImported;
            if (c.at & kEntry) {
                e.sameAs = c.at & ~kEntry;
                e.reason = Reason(Why::kSameRecording, {ToUtf8(other)});
            } else {
                e.destination = other;
                e.reason.clear(); // the notes on its copy's times and name
            }
            break;
        }
        if (e.outcome == ImportOutcome::kToCopy && unsure) {
            e.outcome = ImportOutcome::kSkipped;
            AddNote(e.reason, CannotCompareText(*unsure));
        }
        if (e.outcome == ImportOutcome::kToCopy)
            candidates.push_back({i | kEntry, printed, print});
    }
}

void AssignDestinations(ImportPlan& plan, const TakenPaths& taken) {
    TakenPaths used = taken;
    for (ImportEntry& e : plan.entries) {
        if (e.outcome != ImportOutcome::kToCopy)
            continue;
        const std::u16string name = e.destination.substr(e.folder.size() + 1);
        for (int n = 1;; ++n) {
            std::u16string candidate = e.folder + u"\\" + NumberedName(name, n);
            if (used.insert(FoldedPath(candidate)).second) {
                e.destination = std::move(candidate);
                break;
            }
        }
    }
    for (ImportEntry& e : plan.entries)
        if (e.sameAs != kNoEntry)
            e.destination = plan.entries[e.sameAs].destination;
}

} // namespace tollex::retime
