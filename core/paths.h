// Windows paths as text, for every program: join, parent, leaf, the separator at the end and
// the \\?\ form of a long path. '\' and '/' both separate, as they do for Windows. Platform-free;
// one template for std::wstring, std::u16string and std::string (ASCII-safe bytes only: a GBK
// character's second byte may be 0x5C, so ANSI paths are split in their UTF-16 form).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollex::paths {

// The forms for each kind of text; the names below take a string or its view of each kind.
namespace text {

template <typename Char> constexpr bool IsSeparator(Char c) {
    return c == Char('\\') || c == Char('/');
}

// "X:\" (also after a \\?\ prefix): the root of a drive, whose '\' is part of its name.
template <typename Char> constexpr bool IsDriveRoot(std::basic_string_view<Char> path) {
    const auto isLong = path.size() > 4 && path[0] == Char('\\') && path[1] == Char('\\') &&
                        path[2] == Char('?') && path[3] == Char('\\');
    const std::basic_string_view<Char> rest = isLong ? path.substr(4) : path;
    return rest.size() == 3 && rest[1] == Char(':') && IsSeparator(rest[2]);
}

// `path` without the separators at its end, but for a drive root's: "D:\rec\\" -> "D:\rec",
// "D:\" stays "D:\" (the same folder, still a full path).
template <typename Char>
std::basic_string<Char> WithoutTrailingSeparator(std::basic_string_view<Char> path) {
    while (!path.empty() && IsSeparator(path.back()) && !IsDriveRoot(path))
        path.remove_suffix(1);
    return std::basic_string<Char>(path);
}

// `path` without any separator at its end: "D:\rec\" -> "D:\rec", "D:\" -> "D:", ready for a
// "\" and a name to follow.
template <typename Char>
std::basic_string<Char> WithoutAnyTrailingSeparator(std::basic_string_view<Char> path) {
    while (!path.empty() && IsSeparator(path.back()))
        path.remove_suffix(1);
    return std::basic_string<Char>(path);
}

// `path` with one separator at its end: "D:\rec" -> "D:\rec\"; "D:\rec\" and "" as they are.
template <typename Char>
std::basic_string<Char> WithTrailingSeparator(std::basic_string_view<Char> path) {
    std::basic_string<Char> with(path);
    if (!with.empty() && !IsSeparator(with.back()))
        with.push_back(Char('\\'));
    return with;
}

// `folder` and `name` with one '\' between them; `name` alone without a folder.
template <typename Char>
std::basic_string<Char> Join(std::basic_string_view<Char> folder,
                             std::basic_string_view<Char> name) {
    std::basic_string<Char> joined = WithTrailingSeparator(folder);
    joined.append(name);
    return joined;
}

// What follows the last separator: "D:\rec\A.WAV" -> "A.WAV", "A.WAV" -> "A.WAV", "D:\rec\" -> "".
template <typename Char> std::basic_string_view<Char> Leaf(std::basic_string_view<Char> path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1]))
            return path.substr(i);
    return path;
}

// The folder that holds `path`, without its separator but for a drive root's: "D:\rec\A.WAV" ->
// "D:\rec", "D:\A.WAV" -> "D:\", "A.WAV" -> "" (no folder).
template <typename Char> std::basic_string_view<Char> Parent(std::basic_string_view<Char> path) {
    const std::basic_string_view<Char> leaf = Leaf(path);
    if (leaf.size() == path.size())
        return {};
    std::basic_string_view<Char> folder = path.substr(0, path.size() - leaf.size());
    while (!folder.empty() && IsSeparator(folder.back()) && !IsDriveRoot(folder))
        folder.remove_suffix(1);
    return folder.empty() ? path.substr(0, 1) : folder; // "\A.WAV": the current drive's root
}

// `path` is `folder` or lies below it: what follows `folder` and its '\' ("" for the folder
// itself), or nothing. `same` compares two texts of one length and is the caller's case rule
// (the system's for names Windows compares, a fold for the platform-free logic); only '\'
// separates here, as in the full and final paths compared.
template <typename Char, typename Same>
std::optional<std::basic_string_view<Char>>
RestBelow(std::basic_string_view<Char> path, std::basic_string_view<Char> folder, Same same) {
    if (path.size() < folder.size() || !same(path.substr(0, folder.size()), folder))
        return std::nullopt;
    const std::basic_string_view<Char> rest = path.substr(folder.size());
    if (rest.empty() || folder.ends_with(Char('\\')))
        return rest;
    if (rest.front() != Char('\\'))
        return std::nullopt;
    return rest.substr(1);
}

// The \\?\ form the W functions take past 260 characters: "C:\a" -> "\\?\C:\a",
// "\\server\share\a" -> "\\?\UNC\server\share\a"; a path already in that form unchanged.
template <typename Char> std::basic_string<Char> LongPath(std::basic_string_view<Char> full) {
    const Char longPrefix[] = {'\\', '\\', '?', '\\', 0};
    const Char uncPrefix[] = {'\\', '\\', '?', '\\', 'U', 'N', 'C', '\\', 0};
    const std::basic_string_view<Char> prefix(longPrefix);
    if (full.starts_with(prefix))
        return std::basic_string<Char>(full);
    if (full.size() >= 2 && full[0] == Char('\\') && full[1] == Char('\\'))
        return std::basic_string<Char>(uncPrefix).append(full.substr(2));
    return std::basic_string<Char>(prefix).append(full);
}

// The plain form of a \\?\ path, as messages and journals show it: "\\?\C:\a" -> "C:\a",
// "\\?\UNC\server\share" -> "\\server\share"; any other path unchanged.
template <typename Char>
std::basic_string<Char> WithoutLongPrefix(std::basic_string_view<Char> path) {
    const Char longPrefix[] = {'\\', '\\', '?', '\\', 0};
    const Char uncPrefix[] = {'\\', '\\', '?', '\\', 'U', 'N', 'C', '\\', 0};
    if (path.starts_with(std::basic_string_view<Char>(uncPrefix)))
        return std::basic_string<Char>(2, Char('\\')).append(path.substr(8));
    if (path.starts_with(std::basic_string_view<Char>(longPrefix)))
        return std::basic_string<Char>(path.substr(4));
    return std::basic_string<Char>(path);
}

} // namespace text

#define TOLLEX_PATHS_FOR(Char)                                                                   \
    inline bool IsDriveRoot(std::basic_string_view<Char> p) {                                    \
        return text::IsDriveRoot(p);                                                             \
    }                                                                                            \
    inline std::basic_string<Char> WithoutTrailingSeparator(std::basic_string_view<Char> p) {    \
        return text::WithoutTrailingSeparator(p);                                                \
    }                                                                                            \
    inline std::basic_string<Char> WithoutAnyTrailingSeparator(std::basic_string_view<Char> p) { \
        return text::WithoutAnyTrailingSeparator(p);                                             \
    }                                                                                            \
    inline std::basic_string<Char> WithTrailingSeparator(std::basic_string_view<Char> p) {       \
        return text::WithTrailingSeparator(p);                                                   \
    }                                                                                            \
    inline std::basic_string<Char> Join(std::basic_string_view<Char> f,                          \
                                        std::basic_string_view<Char> n) {                        \
        return text::Join(f, n);                                                                 \
    }                                                                                            \
    inline std::basic_string_view<Char> Leaf(std::basic_string_view<Char> p) {                   \
        return text::Leaf(p);                                                                    \
    }                                                                                            \
    inline std::basic_string_view<Char> Parent(std::basic_string_view<Char> p) {                 \
        return text::Parent(p);                                                                  \
    }                                                                                            \
    inline std::basic_string<Char> LongPath(std::basic_string_view<Char> p) {                    \
        return text::LongPath(p);                                                                \
    }                                                                                            \
    inline std::basic_string<Char> WithoutLongPrefix(std::basic_string_view<Char> p) {           \
        return text::WithoutLongPrefix(p);                                                       \
    }
TOLLEX_PATHS_FOR(char)
TOLLEX_PATHS_FOR(wchar_t)
TOLLEX_PATHS_FOR(char16_t)
#undef TOLLEX_PATHS_FOR

} // namespace tollex::paths
