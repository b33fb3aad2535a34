/*
 * Decides whether a path lies on a removable drive. When the test variable is set, its file's
 * roots alone decide and the system is not asked; otherwise the type of the path's volume does.
 */
#include "retimer/ui/removable.h"

#include "retimer/logic/natural_order.h"
#include "retimer/engine/test_seams.h"
#include "win32/unique_handle.h"
#include "retimer/logic/utf.h"
#include "retimer/engine/wide.h"

#include <windows.h>

namespace tollex::retimer::ui {

namespace {

// The lines of the seam's file (UTF-8).
std::vector<std::wstring> SeamRoots(const std::wstring& file) {
    std::vector<std::wstring> roots;
    win::UniqueFile f(::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr));
    // One read of at most 64 KiB, cut below to the bytes got.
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
        // A last line without a newline has `end` at the size, so this steps past it and ends the
        // loop.
        at = end + 1;
    }
    return roots;
}

} // namespace

// A file that cannot be read gives an empty list, not none, so OnRemovableDrive then answers
// false.
std::optional<std::vector<std::wstring>> RemovableSeamRoots() {
    const auto seam = TestSeamText(L"TOLLEX_RETIMER_TEST_REMOVABLE");
    if (!seam)
        return std::nullopt;
    return SeamRoots(*seam);
}

bool OnRemovableDrive(const std::wstring& path) {
    if (const auto roots = RemovableSeamRoots()) {
        for (std::wstring root : *roots) {
            // With the closing backslash, E:\rec does not match E:\recorder\a.wav.
            if (!root.empty() && root.back() != L'\\')
                root.push_back(L'\\');
            if (path.size() > root.size() && retime::SamePath(U16(path.substr(0, root.size())), U16(root)))
                return true;
        }
        return false;
    }
    // Room for a backslash the system may add and the terminator: "E:" becomes "E:\", four
    // characters with its zero.
    std::wstring root(path.size() + 2, L'\0');
    if (!::GetVolumePathNameW(path.c_str(), root.data(), static_cast<DWORD>(root.size())))
        return false;
    root.resize(std::wcslen(root.c_str()));
    return ::GetDriveTypeW(root.c_str()) == DRIVE_REMOVABLE;
}

} // namespace tollex::retimer::ui
