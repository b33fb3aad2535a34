#include "drives.h"

#include "import_listing.h"
#include "long_path.h"
#include "paths.h"
#include "recorder_files.h"
#include "volume_kinds.h"
#include "wide.h"
#include "test_seams.h"
#include "unique_handle.h"
#include "utf.h"

#include <windows.h>

namespace tollex::retimer::import_window {

namespace {

std::wstring WithoutSlash(const std::wstring& path) { return paths::WithoutAnyTrailingSeparator(path); }

Drive Describe(std::wstring root) {
    Drive drive;
    wchar_t label[MAX_PATH + 1] = {};
    if (root.size() <= 3 && ::GetVolumeInformationW(root.c_str(), label, MAX_PATH + 1, nullptr, nullptr, nullptr,
                                                    nullptr, 0))
        drive.label = label;
    drive.recordings = CountRecordings(root);
    drive.root = std::move(root);
    return drive;
}

// The lines of the seam's file (UTF-8).
std::vector<std::wstring> SeamRoots(const std::wstring& file) {
    std::vector<std::wstring> roots;
    win::UniqueFile f(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
    std::string bytes(64 * 1024, '\0');
    DWORD got = 0;
    if (!f || !::ReadFile(f.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr))
        return roots;
    bytes.resize(got);
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty()) {
            const std::u16string wide = retime::FromUtf8Lenient(line);
            roots.emplace_back(wide.begin(), wide.end());
        }
        at = end + 1;
    }
    return roots;
}

} // namespace

std::size_t CountRecordings(const std::wstring& folder) {
    // Listed as the plan lists them (the same depth, the recorder's own files and links), so that
    // the count and the list agree.
    const std::wstring source = WithoutSlash(folder);
    const std::wstring full = FullPath(source.size() == 2 ? source + L"\\" : source).value_or(source);
    VolumeKinds volumes;
    const Recordings recordings = ListRecordings({U16(source.size() == 2 ? source + L"\\" : source)},
                                                 RecorderPaths({full}), volumes);
    return recordings.ok ? recordings.files.size() : 0;
}

std::vector<Drive> RemovableDrives() {
    std::vector<Drive> drives;
    if (const auto seam = TestSeamText(L"TOLLEX_RETIMER_TEST_REMOVABLE")) {
        for (std::wstring& root : SeamRoots(*seam))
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
        entries.push_back({folder, L"", CountRecordings(folder)});
    return entries;
}

} // namespace tollex::retimer::import_window
