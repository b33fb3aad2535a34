#include "retimer/engine/volume_kinds.h"

#include "retimer/engine/long_path.h"
#include "retimer/logic/volume_rules.h"
#include "retimer/engine/wide.h"

#include <windows.h>

namespace tollex::retimer {

namespace {

std::optional<retime::VolumeKind> AskSystem(const std::wstring& root) {
    wchar_t fileSystem[MAX_PATH + 1] = {};
    if (!::GetVolumeInformationW(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem, MAX_PATH + 1))
        return std::nullopt;
    return retime::VolumeKindFromName(U16(fileSystem));
}

} // namespace

VolumeKinds::VolumeKinds() {
    wchar_t name[64] = {};
    const DWORD n = ::GetEnvironmentVariableW(L"TOLLEX_RETIMER_TEST_VOLUME", name, 64);
    if (n > 0 && n < 64)
        forced_ = retime::VolumeKindFromName(U16(name));
}

retime::VolumeKind VolumeKinds::Of(const std::wstring& fullPath) {
    if (forced_)
        return *forced_;
    const std::wstring folder = fullPath.substr(0, fullPath.find_last_of(L'\\') + 1);
    if (const auto known = byFolder_.find(folder); known != byFolder_.end())
        return known->second;
    retime::VolumeKind kind = retime::VolumeKind::kExact;
    std::wstring root(32768, L'\0');
    std::optional<retime::VolumeKind> asked;
    if (::GetVolumePathNameW(LongPath(folder).c_str(), root.data(), static_cast<DWORD>(root.size()))) {
        root.resize(wcslen(root.c_str()));
        asked = AskSystem(root);
    }
    // A folder mounted inside a drive may not answer as a root; its drive then does.
    if (!asked && folder.size() >= 3 && folder[1] == L':')
        asked = AskSystem(folder.substr(0, 3));
    if (asked)
        kind = *asked;
    byFolder_.emplace(folder, kind);
    return kind;
}

} // namespace tollex::retimer
