/*
 * Tests file names against kRecordingExtensions and joins the same table into the dialog's and the
 * help text's lists, so an extension added there reaches all three.
 */
#include "medialength/recording_formats.h"

namespace tollex::media {

namespace {

template <typename Char> bool EndsWithRecordingExtension(std::basic_string_view<Char> name) {
    for (const std::string_view extension : kRecordingExtensions) {
        // A shorter name would make the subtraction below wrap: "wav" has 3 characters against 4,
        // and substr would throw on such a position.
        if (name.size() < extension.size())
            continue;
        const std::basic_string_view<Char> end = name.substr(name.size() - extension.size());
        bool same = true;
        for (std::size_t i = 0; i < extension.size() && same; ++i) {
            const Char c = end[i];
            // Only A to Z are folded, 'W' (87) to 'w' (119), whatever the locale. The table side
            // is not folded, so an upper-case entry there would never match.
            same = (c >= 'A' && c <= 'Z' ? static_cast<Char>(c + 32) : c) ==
                   static_cast<Char>(extension[i]);
        }
        if (same)
            return true;
    }
    return false;
}

} // namespace

bool IsRecordingName(std::u16string_view name) {
    return EndsWithRecordingExtension(name);
}

bool IsRecordingName(std::wstring_view name) {
    return EndsWithRecordingExtension(name);
}

std::wstring RecordingFilter() {
    std::wstring filter;
    for (const std::string_view extension : kRecordingExtensions) {
        if (!filter.empty())
            filter.push_back(L';');
        filter.push_back(L'*');
        filter.append(extension.begin(), extension.end());
    }
    return filter;
}

std::string RecordingList() {
    std::string list;
    for (const std::string_view extension : kRecordingExtensions) {
        if (!list.empty())
            list.append(", ");
        list.append("*").append(extension);
    }
    return list;
}

} // namespace tollex::media
