#include "import_listing.h"

#include "import_names.h"
#include "listing.h"
#include "long_path.h"
#include "wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

std::u16string_view NameOf(std::u16string_view path) { return path.substr(path.find_last_of(u'\\') + 1); }

} // namespace

Recordings ListRecordings(const std::vector<std::u16string>& sources, VolumeKinds& volumes) {
    Listing listing = ListFiles(sources, true, false, volumes);
    Recordings recordings;
    if (!listing.ok) {
        recordings.error = std::move(listing.error);
        return recordings;
    }
    for (retime::FileFacts& f : listing.files)
        if (retime::IsRecordingName(NameOf(f.path)))
            recordings.files.push_back(std::move(f));
    // The start of each recording is its end less its length, whatever the correction.
    ReadLengths(recordings.files, LengthRead::kReadOnly);
    recordings.ok = true;
    return recordings;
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
        contents.files.push_back({std::move(f.path), f.size});
    }
    return contents;
}

} // namespace tollex::retimer
