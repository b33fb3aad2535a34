#include "retimer/logic/import_plan.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/logic/natural_order.h"
#include "core/paths.h"
#include "retimer/logic/stamp.h"
#include "retimer/logic/utf.h"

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

std::string CannotCompareText(std::u16string_view other) { return Reason(Why::kCannotCompare, {ToUtf8(other)}); }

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

// `path` is `folder` or lies under it, either with a '\' at its end or without.
bool Within(std::u16string_view path, std::u16string_view folder) {
    std::u16string p(path);
    if (!p.ends_with(u'\\'))
        p.push_back(u'\\');
    return paths::text::RestBelow(std::u16string_view(p), folder, SameFolded).has_value();
}

} // namespace

std::string FolderInSourceText(std::u16string_view source) { return Reason(Why::kFolderInSource, {ToUtf8(source)}); }

std::string SourceInFolderText(std::u16string_view source) { return Reason(Why::kSourceInFolder, {ToUtf8(source)}); }

bool PathWithin(std::u16string_view path, std::u16string_view folder) { return Within(path, folder); }

std::u16string PathBelowSources(std::u16string_view path, const std::vector<std::u16string>& sources) {
    std::size_t longest = 0;
    for (std::u16string_view given : sources) {
        const std::u16string source = paths::WithoutAnyTrailingSeparator(given);
        const std::optional<std::u16string_view> rest =
            paths::text::RestBelow(path, std::u16string_view(source), SameFolded);
        if (source.size() >= longest && rest && !rest->empty())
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

ImportPlan PlanImport(std::vector<FileFacts> recordings, const Correction& correction, const Clock& clock,
                      const ImportOptions& options, VolumeKind volume) {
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
        e.below = PathBelowSources(t.file.path, options.sources);
        const std::u16string_view below = e.below;
        const std::size_t slash = below.find_last_of(u"\\/");
        const std::u16string name =
            options.name.Apply(NameOf(t.file.path), start,
                               slash == std::u16string_view::npos ? std::u16string_view() : below.substr(0, slash));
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

namespace {

struct DigestKey {
    std::size_t operator()(const ContentHash& h) const {
        std::size_t k = 0;
        for (std::size_t i = 0; i < sizeof k; ++i)
            k = k << 8 | h[i];
        return k;
    }
};

// Files of one size (or one print, or one hash) that are still to be told apart: those waiting
// for the next level, those that went on by their digest, and FOLDER's first whose digest could
// not be taken (it may be anyone's copy).
struct Equal {
    std::vector<std::size_t> pending;
};
template <typename Next> struct Level {
    std::vector<std::size_t> pending;
    std::unordered_map<ContentHash, Next, DigestKey> byDigest;
    const std::u16string* unreadable = nullptr;
    bool Empty() const { return pending.empty() && byDigest.empty() && !unreadable; }
};
using HashLevel = Level<Equal>;
using PrintLevel = Level<HashLevel>;

} // namespace

void FindAlreadyImported(ImportPlan& plan, const std::vector<FolderFile>& folder, const Fingerprint& print,
                         const Fingerprint& hash, const SameContents& same) {
    // The files of one size: FOLDER's by their place in `folder`, this import's copies by their
    // entry (tagged by the top bit). Those not yet printed wait in `pending` until a file of their
    // size needs them; the printed ones are kept by print, and within a print, once a second file
    // has it, by hash. Each level compares the bytes at once where only two files meet.
    constexpr std::size_t kEntry = ~(~std::size_t{0} >> 1);
    std::unordered_map<std::uint64_t, PrintLevel> bySize;
    for (std::size_t i = 0; i < folder.size(); ++i)
        bySize[folder[i].size].pending.push_back(i);
    const auto pathOf = [&](std::size_t at) -> const std::u16string& {
        return at & kEntry ? plan.entries[at & ~kEntry].source.path : folder[at].path;
    };
    // Marks `e` the copy of `at`.
    const auto already = [&](ImportEntry& e, std::size_t at) {
        e.outcome = ImportOutcome::kAlreadyImported;
        if (at & kEntry) {
            e.sameAs = at & ~kEntry;
            e.reason = Reason(Why::kSameRecording, {ToUtf8(pathOf(at))});
        } else {
            e.destination = pathOf(at);
            e.reason.clear(); // the notes on its copy's times and name
        }
    };
    // With one other file waiting at a level and nothing else there, the two are compared at once
    // (a digest first would read both twice): its file when they hold the same bytes, `kDiffer`
    // when not, nothing when either cannot be read (digests tell them apart, as with more files).
    constexpr std::size_t kDiffer = ~std::size_t{0};
    // `tried`: the one file a comparison could not read, not compared again at the next level.
    const auto compareAtOnce = [&](const auto& level, const ImportEntry& e,
                                   std::size_t& tried) -> std::optional<std::size_t> {
        if (level.pending.size() != 1 || !level.byDigest.empty() || level.unreadable || level.pending.front() == tried)
            return std::nullopt;
        const std::size_t at = level.pending.front();
        const std::optional<bool> isSame = same(e.source.path, pathOf(at));
        if (!isSame) {
            tried = at;
            return std::nullopt;
        }
        return *isSame ? at : kDiffer;
    };
    // Moves the waiting files on by their digests.
    const auto digestPending = [&](auto& level, const Fingerprint& digest) {
        for (const std::size_t at : level.pending) {
            if (const std::optional<ContentHash> d = digest(pathOf(at)))
                level.byDigest[*d].pending.push_back(at);
            else if (!(at & kEntry) && !level.unreadable)
                level.unreadable = &pathOf(at);
        }
        level.pending.clear();
    };
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        ImportEntry& e = plan.entries[i];
        if (e.outcome != ImportOutcome::kToCopy)
            continue;
        PrintLevel& sized = bySize[e.source.size];
        const std::u16string self = FoldedPath(e.source.path);
        // The recording itself is never its own copy.
        const auto isSelf = [&](std::size_t at) { return !(at & kEntry) && FoldedPath(pathOf(at)) == self; };
        std::erase_if(sized.pending, isSelf);
        if (sized.Empty()) {
            sized.pending.push_back(i | kEntry); // printed only when another of its size comes
            continue;
        }
        std::size_t tried = kDiffer;
        if (const std::optional<std::size_t> at = compareAtOnce(sized, e, tried)) {
            if (*at == kDiffer)
                sized.pending.push_back(i | kEntry); // both get prints if a third comes
            else
                already(e, *at);
            continue;
        }
        digestPending(sized, print);
        const std::optional<ContentHash> p = print(e.source.path);
        if (!p)
            continue; // the recording cannot be read: its copy fails on its own
        HashLevel& printed = sized.byDigest[*p];
        std::erase_if(printed.pending, isSelf);
        // A file of FOLDER that may be its copy.
        const std::u16string* unsure = sized.unreadable;
        const auto keepOrSkip = [&] {
            if (unsure) {
                e.outcome = ImportOutcome::kSkipped;
                AddNote(e.reason, CannotCompareText(*unsure));
            } else {
                printed.pending.push_back(i | kEntry);
            }
        };
        if (printed.Empty()) {
            keepOrSkip();
            continue;
        }
        if (const std::optional<std::size_t> at = compareAtOnce(printed, e, tried)) {
            if (*at == kDiffer)
                keepOrSkip();
            else
                already(e, *at);
            continue;
        }
        digestPending(printed, hash);
        const std::optional<ContentHash> h = hash(e.source.path);
        if (!h)
            continue;
        if (!unsure)
            unsure = printed.unreadable;
        std::vector<std::size_t>& equal = printed.byDigest[*h].pending;
        for (const std::size_t at : equal) {
            const std::u16string& other = pathOf(at);
            if (isSelf(at))
                continue;
            const std::optional<bool> isSame = same(e.source.path, other);
            if (!isSame && !(at & kEntry) && !unsure)
                unsure = &other;
            if (!isSame || !*isSame)
                continue;
            already(e, at);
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
