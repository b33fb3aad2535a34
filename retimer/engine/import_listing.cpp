#include "retimer/engine/import_listing.h"

#include "retimer/logic/reason_codes.h"

#include "retimer/engine/file_contents.h"
#include "retimer/engine/import_copy.h"
#include "retimer/engine/import_memo.h"
#include "retimer/logic/import_names.h"
#include "retimer/engine/listing.h"
#include "retimer/engine/long_path.h"
#include "retimer/engine/recorder_files.h"
#include "medialength/recording_formats.h"
#include "retimer/engine/test_seams.h"
#include "win32/unique_handle.h"
#include "retimer/engine/wide.h"

#include <windows.h>

#include <algorithm>
#include <memory>

namespace tollex::retimer {

namespace {

std::u16string_view NameOf(std::u16string_view path) { return path.substr(path.find_last_of(u'\\') + 1); }

} // namespace

Recordings ListRecordings(const std::vector<std::u16string>& sources, const RecorderPaths& recorder,
                          VolumeKinds& volumes) {
    Recordings recordings;
    // A SOURCE that is a file is a recording named by itself; any other file is a mistake, not
    // an import of nothing.
    for (const std::u16string& source : sources) {
        const auto full = FullPath(Wide(source));
        const DWORD attributes = full ? ::GetFileAttributesW(LongPath(*full).c_str()) : INVALID_FILE_ATTRIBUTES;
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
            !media::IsRecordingName(NameOf(U16(*full)))) {
            recordings.error = retime::Reason(retime::Why::kNotFolderOrRecording, {Utf8(Wide(source))});
            return recordings;
        }
    }
    Listing listing = ListFiles(sources, true, false, volumes, kDeepestFolder);
    if (!listing.ok) {
        recordings.error = std::move(listing.error);
        return recordings;
    }
    recordings.tooDeep = std::move(listing.tooDeep);
    RecorderOwnFolders ownFolders;
    for (retime::FileFacts& f : listing.files) {
        if (!media::IsRecordingName(NameOf(f.path)) || IsRecorderOwn(f.attributes))
            continue;
        const std::wstring path = Wide(f.path);
        if (const auto source = recorder.SourceOf(path); source && ownFolders.Holds(*source, path))
            continue;
        if (f.attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            f.skip = kLinkReason;
        recordings.files.push_back(std::move(f));
    }
    retime::RefuseSameSystemNames(recordings.files);
    recordings.ok = true;
    return recordings;
}

std::vector<std::optional<retime::ContentHash>> ReadRecordings(std::vector<retime::FileFacts>& recordings,
                                                               const RecorderPaths& recorder,
                                                               const std::vector<bool>& printed, HeldRecordings* held,
                                                               ImportMemo* memo, const PairCompare* pairs) {
    std::vector<std::optional<retime::ContentHash>> prints(recordings.size());
    // Tests only: fewer held, so that the copy's own open and its checks are seen.
    const std::size_t most = static_cast<std::size_t>(
        TestSeamNumber(L"TOLLEX_RETIMER_TEST_HELD_RECORDINGS").value_or(static_cast<int>(kHeldRecordings)));
    std::vector<win::UniqueFile> files(held ? std::min(recordings.size(), most) : 0);
    if (held)
        memo = nullptr;
    std::vector<char> read(recordings.size(), 0); // by the readers at once: no vector<bool>
    ForEachFile(recordings.size(), [&](std::size_t i) {
        retime::FileFacts& f = recordings[i];
        if (!f.skip.empty())
            return;
        if (memo) {
            const ImportMemo::Recording* known = memo->RecordingOf({f.path, f.size, f.times.lastWrite});
            if (known && (known->printed || !printed[i])) {
                f.length = known->length;
                prints[i] = known->print;
                return;
            }
        }
        win::UniqueFile file = OpenRecording(Wide(f.path));
        if (!file) {
            f.length = {false, 0,
                        retime::Reason(retime::Why::kLengthUnopened, static_cast<unsigned>(::GetLastError()))};
            return;
        }
        // Held from here to its copy, it is checked once, here.
        if (const Copied changed = ChangedSinceListed(file.get(), f); !changed.reason.empty()) {
            f.skip = changed.reason;
            return;
        }
        if (!recorder.IsListedFile(file.get(), Wide(f.path))) {
            f.skip = kLinkReason;
            return;
        }
        f.length = LengthOf(file.get());
        if (printed[i]) {
            std::unique_ptr<char[]> block(new char[kFingerprintBytes]);
            prints[i] = PrintOf(file.get(), block.get());
        }
        if (pairs && pairs->compareWith[i]) {
            const LARGE_INTEGER start{};
            if (::SetFilePointerEx(file.get(), start, nullptr, FILE_BEGIN)) {
                const auto buffers = std::make_unique<CopyBuffers>();
                pairs->same[i] = SameContentsOf(file.get(), Wide(*pairs->compareWith[i]), *buffers);
            }
        }
        read[i] = 1;
        if (i < files.size())
            files[i] = std::move(file);
    });
    if (memo)
        for (std::size_t i = 0; i < recordings.size(); ++i)
            if (read[i])
                memo->Keep({recordings[i].path, recordings[i].size, recordings[i].times.lastWrite},
                           {recordings[i].length, printed[i], prints[i]});
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i])
            held->emplace(recordings[i].path, std::move(files[i]));
    return prints;
}

FolderContents ReadFolder(const std::wstring& folder, VolumeKinds& volumes) {
    FolderContents contents;
    // With its '\\': a drive's root is "D:\\", "D:" its current folder.
    if (::GetFileAttributesW(LongPath(folder + L"\\").c_str()) == INVALID_FILE_ATTRIBUTES)
        return contents;
    Listing listing = ListFiles({U16(folder + L"\\")}, true, false, volumes);
    for (retime::FileFacts& f : listing.files) {
        if (retime::IsTemporaryCopyName(NameOf(f.path))) {
            contents.temporaries.push_back(Wide(f.path));
            continue;
        }
        contents.taken.insert(retime::FoldedPath(f.path));
        contents.lastWrites.push_back(f.times.lastWrite);
        contents.files.push_back({std::move(f.path), f.size});
    }
    return contents;
}

} // namespace tollex::retimer
