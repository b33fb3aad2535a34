// The names of journal files, made, read and ordered here for every caller (the engine that
// writes and finds them, the batch window's list of runs): retimer-YYYYMMDD-HHMMSS-mmm-NN.journal,
// the start in UTC to the millisecond and a sequence number for runs of the same millisecond, so
// that names sort as the runs started. A journal is written as .partial until it is published.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollex::retime {

// When a run started, in UTC.
struct JournalStamp {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const JournalStamp&, const JournalStamp&) = default;
};

// Sequence numbers 0 to 99: the runs one millisecond may hold.
inline constexpr int kJournalSequences = 100;

// What a folder is searched with for its journals.
inline constexpr std::u16string_view kJournalSearchPattern = u"retimer-*.journal";

// "retimer-20260301-081530-042-00.journal"; with `partial`, ".partial" in place of ".journal".
std::u16string JournalName(const JournalStamp& started, int sequence, bool partial = false);

struct JournalNameParts {
    JournalStamp started;
    int sequence = 0;
    bool partial = false;
};
// The parts of a name that JournalName makes; nothing for any other name.
std::optional<JournalNameParts> ParseJournalName(std::u16string_view name);

// A name the journal lists take: "retimer-" ... ".journal", as kJournalSearchPattern finds them.
// What a journal holds is read from inside it, never from its name, which anyone can give a file.
bool IsJournalName(std::u16string_view name);

// The order runs started: `a`'s name (the part after the last '\') before `b`'s.
bool JournalNameBefore(std::u16string_view a, std::u16string_view b);

} // namespace tollex::retime
