#include "retimer/import_window/drives.h"

#include "retimer/ui/removable.h"

#include "retimer/engine/import_listing.h"
#include "retimer/engine/long_path.h"
#include "core/paths.h"
#include "retimer/engine/recorder_files.h"
#include "retimer/engine/volume_kinds.h"
#include "retimer/engine/wide.h"
#include "retimer/engine/test_seams.h"

#include <windows.h>

namespace tollex::retimer::import_window {

namespace {

std::wstring WithoutSlash(const std::wstring& path) { return paths::WithoutAnyTrailingSeparator(path); }

Drive Describe(std::wstring root) {
    wchar_t label[MAX_PATH + 1] = {};
    const bool labelled = root.size() <= 3 && ::GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr,
                                                                      nullptr, nullptr, nullptr, 0);
    Drive drive = Counted(std::move(root));
    if (labelled)
        drive.label = label;
    return drive;
}

} // namespace

Drive Counted(std::wstring root) {
    // Listed as the plan lists them (the same depth, the recorder's own files and links), so that
    // the count and the list agree.
    std::wstring source = WithoutSlash(root);
    if (source.size() == 2)
        source += L'\\';
    const std::wstring full = FullPath(source).value_or(source);
    VolumeKinds volumes;
    Recordings recordings = ListRecordings({U16(source)}, RecorderPaths({full}), volumes);
    Drive drive;
    drive.root = std::move(root);
    if (recordings.ok)
        drive.listed = ListedItems(std::move(recordings.files), {U16(full)});
    drive.recordings = drive.listed.size();
    return drive;
}

std::vector<Drive> RemovableDrives() {
    std::vector<Drive> drives;
    if (auto seam = ui::RemovableSeamRoots()) {
        for (std::wstring& root : *seam)
            if (Drive d = Describe(std::move(root)); d.recordings > 0)
                drives.push_back(std::move(d));
        return drives;
    }
    const DWORD mask = ::GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (!(mask & (1u << i)))
            continue;
        std::wstring root{static_cast<wchar_t>(L'A' + i), L':', L'\\'};
        if (::GetDriveTypeW(root.c_str()) != DRIVE_REMOVABLE)
            continue;
        if (Drive d = Describe(std::move(root)); d.recordings > 0)
            drives.push_back(std::move(d));
    }
    return drives;
}

std::vector<Drive> DrivesAndFolders(const std::vector<std::wstring>& folders) {
    if (const auto pause = TestSeamNumber(L"TOLLEX_RETIMER_TEST_COUNT_DELAY"))
        ::Sleep(static_cast<DWORD>(*pause));
    std::vector<Drive> entries = RemovableDrives();
    for (const std::wstring& folder : folders)
        entries.push_back(Counted(folder));
    return entries;
}

} // namespace tollex::retimer::import_window
