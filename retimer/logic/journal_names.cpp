#include "retimer/logic/journal_names.h"

#include "retimer/logic/digits.h"
#include "core/paths.h"

namespace tollex::retime {

namespace {

constexpr std::u16string_view kPrefix = u"retimer-";
constexpr std::u16string_view kSuffix = u".journal";
constexpr std::u16string_view kPartialSuffix = u".partial";

// The `width` digits at `at`, or -1.
int Digits(std::u16string_view text, std::size_t at, std::size_t width) {
    if (at + width > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return -1;
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

} // namespace

std::u16string JournalName(const JournalStamp& started, int sequence, bool partial) {
    std::u16string name(kPrefix);
    AppendDecimal(name, started.year, 4);
    AppendDecimal(name, started.month, 2);
    AppendDecimal(name, started.day, 2);
    name.push_back(u'-');
    AppendDecimal(name, started.hour, 2);
    AppendDecimal(name, started.minute, 2);
    AppendDecimal(name, started.second, 2);
    name.push_back(u'-');
    AppendDecimal(name, started.millisecond, 3);
    name.push_back(u'-');
    AppendDecimal(name, sequence, 2);
    name += partial ? kPartialSuffix : kSuffix;
    return name;
}

std::optional<JournalNameParts> ParseJournalName(std::u16string_view name) {
    // retimer-YYYYMMDD-HHMMSS-mmm-NN then the suffix: 8 + 8 + 1 + 6 + 1 + 3 + 1 + 2 characters.
    constexpr std::size_t kStem = 30;
    JournalNameParts parts;
    if (!name.starts_with(kPrefix) || name.size() < kStem)
        return std::nullopt;
    const std::u16string_view suffix = name.substr(kStem);
    if (suffix != kSuffix && suffix != kPartialSuffix)
        return std::nullopt;
    parts.partial = suffix == kPartialSuffix;
    if (name[16] != u'-' || name[23] != u'-' || name[27] != u'-')
        return std::nullopt;
    JournalStamp& s = parts.started;
    s.year = Digits(name, 8, 4);
    s.month = Digits(name, 12, 2);
    s.day = Digits(name, 14, 2);
    s.hour = Digits(name, 17, 2);
    s.minute = Digits(name, 19, 2);
    s.second = Digits(name, 21, 2);
    s.millisecond = Digits(name, 24, 3);
    parts.sequence = Digits(name, 28, 2);
    for (const int field : {s.year, s.month, s.day, s.hour, s.minute, s.second, s.millisecond, parts.sequence})
        if (field < 0)
            return std::nullopt;
    if (s.month < 1 || s.month > 12 || s.day < 1 || s.day > 31 || s.hour > 23 || s.minute > 59 || s.second > 59)
        return std::nullopt;
    return parts;
}

bool IsJournalName(std::u16string_view name) { return name.starts_with(kPrefix) && name.ends_with(kSuffix); }

bool JournalNameBefore(std::u16string_view a, std::u16string_view b) { return paths::Leaf(a) < paths::Leaf(b); }

} // namespace tollex::retime
