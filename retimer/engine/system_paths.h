// Paths compared as Windows compares file names: ordinal, each letter upper-cased by the
// system's own table, whatever the user's locale (CompareStringOrdinal without case). For
// full and final paths the system gives or takes; the platform-free logic folds with FoldCase
// instead (natural_order.h), which a test holds to this table under Wine.
#pragma once

#include <optional>
#include <string_view>

namespace tollex::retimer {

// The same path to Windows but for case; '/' and '\' are two characters here (unlike the logic's
// SamePath), as they are in the paths the system gives.
bool SameSystemPath(std::wstring_view a, std::wstring_view b);

// `path` is `folder` or lies below it by that comparison: what follows `folder` and its '\' (""
// for the folder itself); nothing otherwise (paths::text::RestBelow).
std::optional<std::wstring_view> SystemPathBelow(std::wstring_view path, std::wstring_view folder);

} // namespace tollex::retimer
