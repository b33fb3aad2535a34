/*
 * Parses a journal into its parts and renders them again line by line, header, entries, outcomes,
 * end, with only the offset replaced.
 */
#include "retimer/cli/e2e/journals.h"

#include "retimer/logic/journal.h"
#include "tests/support/test_files.h"

namespace tollex::retimer_test {

using test_support::MakeFile;
using test_support::ReadShared;

bool RewriteAtOffset(const std::wstring& path, std::int64_t offset) {
    const retime::JournalContents journal = retime::ReadJournal(ReadShared(path).value_or(""));
    if (!journal.valid || !journal.problems.empty())
        return false;
    retime::JournalHeader header = journal.header;
    header.offset = offset;
    std::string text = retime::JournalHeaderLine(header);
    // Entry lines take the offset too, so it must be the one put in the header.
    for (const retime::JournalEntry& e : journal.entries)
        text += retime::JournalEntryLine(e, offset);
    for (const auto& [index, outcome] : journal.outcomes)
        text += retime::JournalOutcomeLine(index, outcome.first, outcome.second);
    // A journal without its end stays without one; otherwise the end line is given the number of
    // entries.
    if (journal.complete)
        text += retime::JournalEndLine(journal.entries.size());
    return MakeFile(path, text);
}

} // namespace tollex::retimer_test
