// Any bytes as a journal: reading never fails badly, and every entry it gives back is one a
// writer could have written (its line written again reads back the same).
#include "retimer/logic/journal.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Reads the input once, then writes each entry, copy and import result from it alone under the
// same journal's header, reads that short text and compares the fields. A mismatch aborts, which
// the fuzzing engine reports as a crash. The three loops are independent and share only the first
// reading.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tollex::retime;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JournalContents journal = ReadJournal(bytes);
    // A journal marked invalid must come with no entries.
    if (!journal.valid && !journal.entries.empty())
        std::abort();
    for (const JournalEntry& e : journal.entries) {
        // The line is written with the offset of the very header put before it, so the two agree.
        const std::string again =
            JournalHeaderLine(journal.header) + JournalEntryLine(e, journal.header.offset);
        const JournalContents back = ReadJournal(again);
        // The count is tested first, so entries[0] is read only when it exists.
        if (back.entries.size() != 1 || back.entries[0].path != e.path ||
            back.entries[0].oldTimes != e.oldTimes || back.entries[0].newTimes != e.newTimes ||
            back.entries[0].attributes != e.attributes)
            std::abort();
    }
    for (const CopyEntry& c : journal.copies) {
        const std::string again =
            JournalHeaderLine(journal.header) + JournalCopyLine(c, Clock{0, journal.header.offset});
        const JournalContents back = ReadJournal(again);
        if (back.copies.size() != 1 || back.copies[0].source != c.source ||
            back.copies[0].destination != c.destination || back.copies[0].times != c.times ||
            back.copies[0].size != c.size || back.copies[0].volume != c.volume ||
            back.copies[0].temporary != c.temporary)
            std::abort();
    }
    for (const auto& [index, result] : journal.imported) {
        const std::string again =
            JournalHeaderLine(journal.header, journal.folder) + JournalImportLine(index, result);
        const JournalContents back = ReadJournal(again);
        // As above, begin() is dereferenced only after the count is known to be 1.
        if (back.imported.size() != 1 || back.imported.begin()->second.sha256 != result.sha256 ||
            back.imported.begin()->second.reason != result.reason || back.folder != journal.folder)
            std::abort();
    }
    return 0;
}
