// Any lines after an import's header, each sealed with its check sum as a writer seals it (or
// left as they are, by the first byte), so that the reader's fields are reached: reading never
// fails badly, no line is used that is not an import's, and every copy, move and outcome it
// gives back is one a writer could have written (its line written again reads back the same).
#include "retimer/logic/journal.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string Sealed(std::string_view line) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(tollex::retime::Crc32(line)));
    return std::string(line) + "\t" + crc + "\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tollex::retime;
    if (size == 0)
        return 0;
    const bool seal = data[0] & 1;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const JournalHeader header{RunKind::kImport, 639000000000000000, 288000000000, u""};
    std::string bytes = JournalHeaderLine(header);
    if (seal) {
        for (std::size_t start = 0; start <= input.size();) {
            const std::size_t end = std::min(input.find('\n', start), input.size());
            bytes += Sealed(input.substr(start, end - start));
            start = end + 1;
        }
    } else {
        bytes += input;
    }
    const JournalContents journal = ReadJournal(bytes);
    if (!journal.valid || journal.header.kind != RunKind::kImport || !journal.entries.empty() ||
        !journal.outcomes.empty())
        std::abort();
    for (const CopyEntry& c : journal.copies) {
        if (c.destination.empty())
            std::abort();
        const JournalContents back =
            ReadJournal(JournalHeaderLine(header) + JournalCopyLine(c, Clock{0, header.offset}));
        if (back.copies.size() != 1 || back.copies[0].index != c.index ||
            back.copies[0].source != c.source || back.copies[0].destination != c.destination ||
            back.copies[0].times != c.times || back.copies[0].size != c.size ||
            back.copies[0].volume != c.volume || !back.problems.empty())
            std::abort();
    }
    for (const MoveEntry& m : journal.moves) {
        if (m.from.empty() || m.to.empty())
            std::abort();
        const JournalContents back =
            ReadJournal(JournalHeaderLine(header) + JournalMoveLine(m, Clock{0, header.offset}));
        if (back.moves.size() != 1 || back.moves[0].index != m.index ||
            back.moves[0].from != m.from || back.moves[0].to != m.to ||
            back.moves[0].oldTimes != m.oldTimes || back.moves[0].newTimes != m.newTimes ||
            back.moves[0].sha256 != m.sha256 || back.moves[0].size != m.size ||
            back.moves[0].volume != m.volume || !back.problems.empty())
            std::abort();
    }
    for (const auto& [index, result] : journal.imported) {
        const JournalContents back =
            ReadJournal(JournalHeaderLine(header) + JournalImportLine(index, result));
        if (back.imported.size() != 1 || back.imported.begin()->first != index ||
            back.imported.begin()->second.outcome != result.outcome ||
            back.imported.begin()->second.removal != result.removal ||
            back.imported.begin()->second.reason != result.reason || !back.problems.empty())
            std::abort();
    }
    return 0;
}
