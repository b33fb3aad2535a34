/*
 * Compares paths through one Windows call that ignores case, and hands the same comparison to the
 * shared test for lying below a folder, so both functions agree on equality.
 */
#include "retimer/engine/system_paths.h"

#include "core/paths.h"

#include <windows.h>

namespace tollex::retimer {

bool SameSystemPath(std::wstring_view a, std::wstring_view b) {
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

std::optional<std::wstring_view> SystemPathBelow(std::wstring_view path, std::wstring_view folder) {
    return paths::text::RestBelow(path, folder, SameSystemPath);
}

} // namespace tollex::retimer
