#include "retimer/engine/import_run.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/engine/destination_identity.h"
#include "retimer/engine/file_contents.h"
#include "retimer/engine/file_error.h"
#include "retimer/engine/import_listing.h"
#include "retimer/engine/import_memo.h"
#include "retimer/engine/import_retime_run.h"
#include "retimer/engine/journal_file.h"
#include "retimer/engine/listing.h"
#include "retimer/engine/long_path.h"
#include "retimer/engine/test_seams.h"
#include "retimer/engine/volume_kinds.h"
#include "retimer/engine/wide.h"
#include "retimer/engine/worker.h"

#include <windows.h>

#include <atomic>
#include <optional>
#include <utility>
#include <unordered_map>
#include <unordered_set>

namespace tollex::retimer {

PreparedImport PrepareImport(const std::vector<std::u16string>& sources, const retime::Correction& correction,
                             const retime::ImportOptions& options, const retime::Clock& clock, VolumeKinds& volumes,
                             bool hold, ImportMemo* memo, const std::wstring& journalFolder, const ListedHook& listed) {
    PreparedImport prepared;
    std::vector<std::u16string> fullSources;
    for (const std::u16string& source : sources) {
        const auto full = FullPath(Wide(source));
        fullSources.push_back(full ? U16(*full) : source);
    }
    std::string overlap = retime::FolderOverlap(options.folder, fullSources);
    // The same folders reached by other paths: a drive letter on the recorder, a subst, a link or
    // a mounted folder. What cannot be opened is left to the listing to say.
    if (overlap.empty()) {
        if (const auto folder = FolderFactsOf(Wide(options.folder))) {
            std::vector<retime::FolderFacts> opened;
            for (const std::u16string& source : fullSources)
                if (auto facts = FolderFactsOf(Wide(source)); facts && facts->exists)
                    opened.push_back(std::move(*facts));
            overlap = retime::FolderOverlapByIdentity(*folder, opened);
        }
    }
    if (!overlap.empty()) {
        prepared.error =
            retime::Joined(retime::Reason(retime::Why::kBadImportTo, {Utf8(Wide(options.folder))}), overlap);
        return prepared;
    }
    std::vector<std::wstring> fullPaths;
    for (const std::u16string& source : fullSources)
        fullPaths.push_back(Wide(source));
    prepared.recorder = RecorderPaths(fullPaths);
    prepared.recorders = RecordersOf(fullPaths);
    prepared.remembered = RememberedOf(prepared.recorders);
    if (correction.source == retime::OffsetSource::kRecorderNow)
        prepared.recorderOffset = retime::RecorderNowOffset(correction.recorderShows, clock);
    Recordings recordings = ListRecordings(sources, prepared.recorder, volumes);
    if (!recordings.ok) {
        prepared.error = std::move(recordings.error);
        return prepared;
    }
    if (listed)
        listed(recordings, fullSources);
    prepared.tooDeep = std::move(recordings.tooDeep);
    const std::wstring folder = Wide(options.folder);
    FolderContents contents = ReadFolder(folder, volumes);
    // A fingerprint is taken of a recording only where another file has its size: the start of
    // each is its end less its length, whatever the correction, so each is opened once here.
    std::unordered_map<std::uint64_t, std::size_t> sizes;
    for (const retime::FolderFile& f : contents.files)
        ++sizes[f.size];
    for (const retime::FileFacts& f : recordings.files)
        ++sizes[f.size];
    std::vector<bool> printed;
    for (const retime::FileFacts& f : recordings.files)
        printed.push_back(sizes[f.size] > 2); // of two, the plan compares the bytes at once
    // A recording whose size only one file of FOLDER shares is compared with it in the same open
    // that reads its length: the plan's comparison of that pair, each read once.
    std::unordered_map<std::uint64_t, const std::u16string*> onlyOfSize;
    for (const retime::FolderFile& f : contents.files)
        if (sizes[f.size] == 2)
            onlyOfSize[f.size] = &f.path;
    std::vector<const std::u16string*> compareWith(recordings.files.size(), nullptr);
    for (std::size_t i = 0; i < recordings.files.size(); ++i)
        if (const auto found = onlyOfSize.find(recordings.files[i].size); found != onlyOfSize.end())
            compareWith[i] = found->second;
    std::vector<std::optional<bool>> pairSame(recordings.files.size());
    const PairCompare pairs{compareWith, pairSame};
    const std::vector<std::optional<retime::ContentHash>> prints =
        ReadRecordings(recordings.files, prepared.recorder, printed, hold ? &prepared.held : nullptr, memo, &pairs);
    std::unordered_map<std::u16string, std::pair<const std::u16string*, bool>> comparedOf;
    for (std::size_t i = 0; i < recordings.files.size(); ++i)
        if (pairSame[i])
            comparedOf.emplace(recordings.files[i].path, std::pair(compareWith[i], *pairSame[i]));
    // Each file as the memo knows it, by path.
    std::unordered_map<std::u16string, KnownFile> known;
    if (memo) {
        for (const retime::FileFacts& f : recordings.files)
            known.emplace(f.path, KnownFile{f.path, f.size, f.times.lastWrite});
        for (std::size_t i = 0; i < contents.files.size(); ++i)
            known.emplace(contents.files[i].path,
                          KnownFile{contents.files[i].path, contents.files[i].size, contents.lastWrites[i]});
    }
    const auto knownAs = [&](const std::u16string& path) {
        const auto found = known.find(path);
        return found != known.end() ? found->second : KnownFile{path, 0, 0};
    };
    std::unordered_map<std::u16string, std::optional<retime::ContentHash>> printOf;
    for (std::size_t i = 0; i < prints.size(); ++i)
        if (printed[i])
            printOf.emplace(recordings.files[i].path, prints[i]);
    retime::ImportOptions planned = options;
    planned.sources = fullSources;
    prepared.plan =
        retime::PlanImport(std::move(recordings.files), correction, clock, planned, volumes.Of(folder + L"\\"));
    if (!prepared.plan.ok) {
        prepared.error = retime::Joined(retime::Reason(retime::Why::kBadArgument), prepared.plan.error);
        return prepared;
    }
    CopyBuffers buffers;
    // A digest by path: taken once, and kept in the memo for the window's next plan.
    const auto digest = [&](const std::u16string& path, bool whole) -> std::optional<retime::ContentHash> {
        const auto take = [&] { return whole ? Fingerprint(Wide(path), buffers) : Print(Wide(path), buffers); };
        if (!memo)
            return take();
        const KnownFile file = knownAs(path);
        if (const auto* kept = whole ? memo->HashOf(file) : memo->PrintOf(file))
            return *kept;
        const auto taken = take();
        if (taken) // one that cannot be read now may be read at the next plan
            whole ? memo->KeepHash(file, taken) : memo->KeepPrint(file, taken);
        return taken;
    };
    retime::FindAlreadyImported(
        prepared.plan, contents.files,
        [&](const std::u16string& path) {
            if (const auto taken = printOf.find(path); taken != printOf.end())
                return taken->second;
            return digest(path, false);
        },
        [&](const std::u16string& path) { return digest(path, true); },
        [&](const std::u16string& a, const std::u16string& b) -> std::optional<bool> {
            if (const auto found = comparedOf.find(a); found != comparedOf.end() && *found->second.first == b) {
                if (memo)
                    memo->KeepSame(knownAs(a), knownAs(b), found->second.second);
                return found->second.second;
            }
            if (!memo)
                return SameContents(Wide(a), Wide(b), buffers);
            const KnownFile recording = knownAs(a), other = knownAs(b);
            if (const bool* same = memo->SameOf(recording, other))
                return *same;
            const std::optional<bool> same = SameContents(Wide(a), Wide(b), buffers);
            if (same)
                memo->KeepSame(recording, other, *same);
            return same;
        });
    // Only a correction gives copies times of its own: an import without one (the window's
    // default) leaves every copy found as it is, whatever correction made it.
    if (correction.source != retime::OffsetSource::kNone || correction.startFromLength)
        FindCopiesToRetime(prepared.plan, journalFolder, buffers);
    retime::AssignDestinations(prepared.plan, contents.taken);
    retime::SayRetimes(prepared.plan, clock);
    // Only those to copy stay held: the others may be removed from the recorder.
    for (const retime::ImportEntry& e : prepared.plan.entries)
        if (e.outcome != retime::ImportOutcome::kToCopy)
            prepared.held.erase(e.source.path);
    prepared.temporaries = std::move(contents.temporaries);
    prepared.folder = folder;
    prepared.ok = true;
    return prepared;
}

} // namespace tollex::retimer
