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

std::u16string PathBelow(std::u16string_view path, const std::vector<std::u16string>& sources) {
    std::size_t longest = 0;
    for (std::u16string_view source : sources) {
        while (!source.empty() && (source.back() == u'\\' || source.back() == u'/'))
            source.remove_suffix(1);
        if (source.size() >= longest && path.size() > source.size() + 1 && Within(path, source) &&
            (path[source.size()] == u'\\' || path[source.size()] == u'/'))
            longest = source.size() + 1;
    }
    return std::u16string(longest ? path.substr(longest) : NameOf(path));
}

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
        e.below = PathBelow(t.file.path, options.sources);
        const std::u16string_view below = e.below;
        const std::size_t slash = below.find_last_of(u"\\/");
        const std::u16string name = options.name.Apply(
            NameOf(t.file.path), start, slash == std::u16string_view::npos ? std::u16string_view() : below.substr(0, slash));
        e.destination = e.folder + u"\\" + name;
        e.named = e.destination;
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
    // entry (tagged by the top bit). Those not yet hashed wait in `pending` until a file of their
    // size needs them; the hashed ones are kept by hash, in the order they came.
    constexpr std::size_t kEntry = ~(~std::size_t{0} >> 1);
    struct HashKey {
        std::size_t operator()(const ContentHash& h) const {
            std::size_t k = 0;
            for (std::size_t i = 0; i < sizeof k; ++i)
                k = k << 8 | h[i];
            return k;
        }
    };
    struct SizeGroup {
        std::vector<std::size_t> pending;
        std::unordered_map<ContentHash, std::vector<std::size_t>, HashKey> byHash;
        const std::u16string* unreadable = nullptr; // FOLDER's first that cannot be hashed
    };
    std::unordered_map<std::uint64_t, SizeGroup> bySize;
    for (std::size_t i = 0; i < folder.size(); ++i)
        bySize[folder[i].size].pending.push_back(i);
    const auto pathOf = [&](std::size_t at) -> const std::u16string& {
        return at & kEntry ? plan.entries[at & ~kEntry].source.path : folder[at].path;
    };
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        ImportEntry& e = plan.entries[i];
        if (e.outcome != ImportOutcome::kToCopy)
            continue;
        SizeGroup& group = bySize[e.source.size];
        const std::u16string self = FoldedPath(e.source.path);
        // The recording itself is never its own copy.
        std::erase_if(group.pending, [&](std::size_t at) { return !(at & kEntry) && FoldedPath(pathOf(at)) == self; });
        if (group.pending.empty() && group.byHash.empty() && !group.unreadable) {
            group.pending.push_back(i | kEntry); // hashed only when another of its size comes
            continue;
        }
        // One other file of its size, not hashed: its bytes are compared at once, each file read
        // once (a hash first would read both twice).
        if (group.pending.size() == 1 && group.byHash.empty() && !group.unreadable) {
            const std::size_t at = group.pending.front();
            const std::u16string& other = pathOf(at);
            const std::optional<bool> isSame = same(e.source.path, other);
            if (isSame && *isSame) {
                e.outcome = ImportOutcome::kAlreadyImported;
                if (at & kEntry) {
                    e.sameAs = at & ~kEntry;
                    e.reason = Reason(Why::kSameRecording, {ToUtf8(other)});
                } else {
                    e.destination = other;
                    e.reason.clear();
                }
                continue;
            }
            if (isSame) { // another recording: both are hashed if a third of their size comes
                group.pending.push_back(i | kEntry);
                continue;
            }
            // Either cannot be read: told apart by hashes below, as with more files.
        }
        for (const std::size_t at : group.pending) {
            if (const std::optional<ContentHash> hash = fingerprint(pathOf(at)))
                group.byHash[*hash].push_back(at);
            else if (!(at & kEntry) && !group.unreadable)
                group.unreadable = &pathOf(at);
        }
        group.pending.clear();
        const std::optional<ContentHash> hash = fingerprint(e.source.path);
        if (!hash)
            continue; // the recording cannot be read: its copy fails on its own
        const std::u16string* unsure = group.unreadable; // a file of FOLDER that may be its copy
        std::vector<std::size_t>& equal = group.byHash[*hash];
        for (const std::size_t at : equal) {
            const std::u16string& other = pathOf(at);
            if (!(at & kEntry) && FoldedPath(other) == self)
                continue;
            const std::optional<bool> isSame = same(e.source.path, other);
            if (!isSame && !(at & kEntry) && !unsure)
                unsure = &other;
            if (!isSame || !*isSame)
                continue;
            e.outcome = ImportOutcome::kAlreadyImported;
            if (at & kEntry) {
                e.sameAs = at & ~kEntry;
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
            equal.push_back(i | kEntry);
    }
}

void AssignDestinations(ImportPlan& plan, const TakenPaths& taken) {
    TakenPaths used = taken;
    for (ImportEntry& e : plan.entries) {
        const bool retime = e.retime.state == RetimeState::kToRetime;
        if (e.outcome != ImportOutcome::kToCopy && !retime)
            continue;
        const std::u16string name = e.destination.substr(e.folder.size() + 1);
        const std::u16string own = retime ? FoldedPath(e.retime.from) : std::u16string();
        for (int n = 1;; ++n) {
            std::u16string candidate = e.folder + u"\\" + NumberedName(name, n);
            if (used.insert(FoldedPath(candidate)).second || FoldedPath(candidate) == own) {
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
