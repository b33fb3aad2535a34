/*
 * Turns a recorder's volume serial and label into the name its memory is kept under, merges the
 * recordings of an import into that memory, and tests the paths stored there. RecorderKeyName
 * first asks MeansNoMemory, so a serial that identifies nothing yields no name. RememberImport
 * builds a whole new list and then swaps it in, one recording for each sequence it imported. The
 * path functions touch no memo and judge the text alone.
 */
#include "retimer/logic/remembered_recorder.h"

#include "retimer/logic/natural_order.h"
#include "core/paths.h"

#include <algorithm>
#include <unordered_map>

namespace tollex::retime {

namespace {

constexpr std::size_t kLabelRoom = 32;

} // namespace

bool MeansNoMemory(std::uint32_t serial) {
    if (serial == 0)
        return true;
    const std::uint32_t top = serial >> 24;
    return (serial & 0x00FFFFFFu) == 0 && top >= 'A' && top <= 'Z';
}

std::optional<std::u16string> RecorderKeyName(std::uint32_t serial, std::u16string_view label) {
    if (MeansNoMemory(serial))
        return std::nullopt;
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string name;
    for (int shift = 28; shift >= 0; shift -= 4)
        name.push_back(kHex[(serial >> shift) & 0xF]);
    name.push_back(u'-');
    for (char16_t c : label.substr(0, kLabelRoom))
        name.push_back(c == u'\\' || c < 0x20 || c == 0x7F ? u'_' : c);
    return name;
}

void RememberImport(RecorderMemo& memo, const std::vector<RememberedRecording>& imported, Ticks at,
                    std::optional<Ticks> offset) {
    std::unordered_map<std::u16string, std::size_t> latest; // sequence -> index into imported
    for (std::size_t i = 0; i < imported.size(); ++i) {
        // emplace keeps the first index of a sequence; a later one wins only with an equal or
        // later end. Ends 10, 30, 30 at indices 0, 1, 2 leave index 2.
        const auto [found, added] = latest.emplace(SequenceKey(imported[i].path), i);
        if (!added && imported[i].end >= imported[found->second].end)
            found->second = i;
    }
    std::vector<RememberedRecording> kept;
    for (RememberedRecording& r : memo.recordings)
        if (!latest.count(SequenceKey(r.path)))
            kept.push_back(std::move(r));
    std::vector<std::size_t> taken;
    for (const auto& [key, i] : latest)
        taken.push_back(i);
    // The hash map yields indices in no set order; sorting restores the recorder's.
    std::sort(taken.begin(), taken.end());
    for (const std::size_t i : taken)
        kept.push_back(imported[i]);
    std::sort(kept.begin(), kept.end(),
              [](const RememberedRecording& a, const RememberedRecording& b) { return PathBefore(a.path, b.path); });
    memo.recordings = std::move(kept);
    memo.importedAt = at;
    // Assigned even when empty, so an import without an offset clears the earlier one.
    memo.offset = offset;
}

std::optional<std::u16string> PathBelowRoot(std::u16string_view root, std::u16string_view path) {
    if (root.empty() || root.back() != u'\\')
        return std::nullopt;
    const std::optional<std::u16string_view> rest = paths::text::RestBelow(path, root, SameFolded);
    if (!rest || rest->empty())
        return std::nullopt;
    return std::u16string(*rest);
}

bool IsRememberedPath(std::u16string_view path) {
    if (path.empty() || path.find(u':') != std::u16string_view::npos || path.find(u'/') != std::u16string_view::npos)
        return false;
    std::size_t begin = 0;
    while (true) {
        // The last part has no '\' after it, so min turns npos into the path's size. "RECORD\"
        // leaves an empty last part and is refused.
        const std::size_t end = std::min(path.find(u'\\', begin), path.size());
        const std::u16string_view part = path.substr(begin, end - begin);
        if (part.empty() || part == u"." || part == u"..")
            return false;
        if (end == path.size())
            return true;
        begin = end + 1;
    }
}

} // namespace tollex::retime
