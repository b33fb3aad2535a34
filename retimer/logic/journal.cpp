#include "retimer/logic/journal.h"

#include "retimer/logic/digits.h"
#include "retimer/logic/reason_codes.h"
#include "retimer/logic/sha256.h"
#include "retimer/logic/stamp.h"
#include "retimer/logic/utf.h"

#include <array>
#include <charconv>
#include <optional>

namespace tollex::retime {

namespace {

constexpr std::string_view kMagic = "tollex-retimer-journal";
constexpr std::string_view kVersion = "2";
constexpr std::string_view kVersion1 = "1"; // still read: no FOLDER, temporary names or hashes

// `text` as a text field: each tab, line end and '%' written as %XX.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '%' || u == 0x7F) {
            out.push_back('%');
            AppendHex(out, u, 2);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return out;
}

// A text field holding a path: unescaped, then read as UTF-8.
std::optional<std::u16string> PathField(std::string_view text) {
    const auto utf8 = Unescape(text);
    return utf8 ? FromUtf8(*utf8) : std::nullopt;
}

std::string Hex32(std::uint32_t value) {
    std::string text;
    AppendHex(text, value, 8);
    return text;
}

// Fields joined by tabs, then a tab, the CRC of all before it, and the line end.
std::string Seal(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            line.push_back('\t');
        line += fields[i];
    }
    const std::uint32_t crc = Crc32(line);
    return line + "\t" + Hex32(crc) + "\n";
}

std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == line.npos ? line.npos : tab - start));
        if (tab == line.npos)
            return fields;
        start = tab + 1;
    }
}

template <typename Int> std::optional<Int> Number(std::string_view text, int base = 10) {
    Int value{};
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

char VolumeLetter(VolumeKind kind) { return kind == VolumeKind::kFat ? 'F' : kind == VolumeKind::kExFat ? 'X' : 'E'; }

std::optional<VolumeKind> VolumeFromLetter(std::string_view text) {
    if (text == "F")
        return VolumeKind::kFat;
    if (text == "X")
        return VolumeKind::kExFat;
    if (text == "E")
        return VolumeKind::kExact;
    return std::nullopt;
}

// The local stamp beside a time, for a person reading the journal; "-" where the offset takes
// the time out of what ticks hold (a file may hold any 64-bit value).
std::string Readable(Ticks utc, Ticks offset) {
    Ticks local;
    return __builtin_add_overflow(utc, offset, &local) ? "-" : FormatLocal(utc, offset);
}

constexpr Outcome kOutcomes[] = {Outcome::kPlanned, Outcome::kUnchanged, Outcome::kRefused,
                                 Outcome::kDone,    Outcome::kFailed,    Outcome::kSkipped};
constexpr ImportOutcome kImportOutcomes[] = {ImportOutcome::kToCopy, ImportOutcome::kAlreadyImported,
                                             ImportOutcome::kImported, ImportOutcome::kFailed, ImportOutcome::kSkipped};
constexpr Removal kRemovals[] = {Removal::kNotAsked, Removal::kToRemove, Removal::kRemoved, Removal::kKeptReadOnly,
                                 Removal::kKept};

const char* RunKindName(RunKind kind) {
    return kind == RunKind::kUndo ? "undo" : kind == RunKind::kImport ? "import" : "apply";
}

// A removal as a field of its own: "-" where none was asked.
const char* RemovalField(Removal removal) {
    return removal == Removal::kNotAsked   ? "-"
           : removal == Removal::kToRemove ? "to remove"
                                           : RemovalName(removal, false);
}

// Whether a copy or move line of `index` was read already.
bool CopiedOrMoved(const JournalContents& journal, std::size_t index) {
    for (const auto& seen : journal.copies)
        if (seen.index == index)
            return true;
    for (const auto& seen : journal.moves)
        if (seen.index == index)
            return true;
    return false;
}

} // namespace

unsigned JournalEntry::Changed() const {
    return (oldTimes.creation != newTimes.creation ? kCreation : 0u) |
           (oldTimes.lastAccess != newTimes.lastAccess ? kLastAccess : 0u) |
           (oldTimes.lastWrite != newTimes.lastWrite ? kLastWrite : 0u);
}

std::uint32_t Crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char b : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string JournalHeaderLine(const JournalHeader& header, std::u16string_view folder) {
    return Seal({std::string(kMagic), std::string(kVersion), RunKindName(header.kind), std::to_string(header.started),
                 std::to_string(header.offset), Escape(ToUtf8(header.undoes)), Escape(ToUtf8(folder))});
}

std::string JournalEntryLine(const JournalEntry& e, const Clock& clock) {
    const auto stamp = [&](Ticks utc) { return Readable(utc, clock.OffsetAt(utc, e.volume)); };
    return Seal({"F", std::to_string(e.index), std::string(1, VolumeLetter(e.volume)), Hex32(e.attributes),
                 std::to_string(e.oldTimes.creation), std::to_string(e.oldTimes.lastAccess),
                 std::to_string(e.oldTimes.lastWrite), std::to_string(e.newTimes.creation),
                 std::to_string(e.newTimes.lastAccess), std::to_string(e.newTimes.lastWrite),
                 stamp(e.oldTimes.creation), stamp(e.oldTimes.lastAccess), stamp(e.oldTimes.lastWrite),
                 stamp(e.newTimes.creation), stamp(e.newTimes.lastAccess), stamp(e.newTimes.lastWrite),
                 Escape(ToUtf8(e.path))});
}

std::string JournalEntryLine(const JournalEntry& e, Ticks offset) { return JournalEntryLine(e, Clock{0, offset}); }

std::string JournalOutcomeLine(std::size_t index, Outcome outcome, std::string_view reason) {
    return Seal({"R", std::to_string(index), OutcomeName(outcome, false), Escape(reason)});
}

std::string JournalEndLine(std::size_t files) { return Seal({"E", std::to_string(files)}); }

std::string JournalCopyLine(const CopyEntry& e, const Clock& clock) {
    const auto stamp = [&](Ticks utc) { return Readable(utc, clock.OffsetAt(utc, e.volume)); };
    return Seal({"C", std::to_string(e.index), std::string(1, VolumeLetter(e.volume)), std::to_string(e.size),
                 std::to_string(e.times.creation), std::to_string(e.times.lastAccess),
                 std::to_string(e.times.lastWrite), stamp(e.times.creation), stamp(e.times.lastAccess),
                 stamp(e.times.lastWrite), Escape(ToUtf8(e.source)), Escape(ToUtf8(e.destination)),
                 Escape(ToUtf8(e.temporary))});
}

std::string JournalImportLine(std::size_t index, const ImportResult& result) {
    return Seal({"I", std::to_string(index), ImportOutcomeName(result.outcome, false), RemovalField(result.removal),
                 result.sha256.empty() ? "-" : result.sha256, Escape(result.reason)});
}

std::string JournalMoveLine(const MoveEntry& e, const Clock& clock) {
    const auto stamp = [&](Ticks utc) { return Readable(utc, clock.OffsetAt(utc, e.volume)); };
    return Seal({"M", std::to_string(e.index), std::string(1, VolumeLetter(e.volume)), std::to_string(e.size),
                 std::to_string(e.oldTimes.creation), std::to_string(e.oldTimes.lastAccess),
                 std::to_string(e.oldTimes.lastWrite), std::to_string(e.newTimes.creation),
                 std::to_string(e.newTimes.lastAccess), std::to_string(e.newTimes.lastWrite),
                 stamp(e.oldTimes.lastWrite), stamp(e.newTimes.lastWrite), e.sha256, Escape(ToUtf8(e.from)),
                 Escape(ToUtf8(e.to))});
}

std::string JournalRenameLine(std::size_t index, std::u16string_view path) {
    return Seal({"N", std::to_string(index), Escape(ToUtf8(path))});
}

JournalContents ReadJournal(std::string_view bytes) {
    JournalContents journal;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    auto problem = [&](Why what) { journal.problems.push_back(Reason(what, {std::to_string(lineNumber)})); };
    while (start < bytes.size()) {
        ++lineNumber;
        const auto end = bytes.find('\n', start);
        if (end == bytes.npos) {
            // A run killed in the middle of a line leaves it without its end; it was never
            // complete, so it is not used, and it is no damage.
            journal.cutTail = true;
            break;
        }
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const auto lastTab = line.rfind('\t');
        const auto crc = lastTab == line.npos ? std::nullopt : Number<std::uint32_t>(line.substr(lastTab + 1), 16);
        if (!crc || line.size() - lastTab - 1 != 8 || *crc != Crc32(line.substr(0, lastTab))) {
            problem(Why::kJournalLineDamaged);
            continue;
        }
        const auto f = Split(line.substr(0, lastTab));
        if (!journal.valid) {
            const int version = f.size() == 7 && f[1] == kVersion ? 2 : f.size() == 6 && f[1] == kVersion1 ? 1 : 0;
            std::optional<RunKind> kind;
            for (RunKind k : {RunKind::kApply, RunKind::kUndo, RunKind::kImport})
                if (version && f[2] == RunKindName(k))
                    kind = k;
            if (!version || f[0] != kMagic || !kind) {
                problem(Why::kJournalLineNotHeader);
                return journal;
            }
            const auto started = Number<Ticks>(f[3]);
            const auto offset = Number<Ticks>(f[4]);
            const auto undoesPath = PathField(f[5]);
            const auto folderPath = version == 2 ? PathField(f[6]) : std::optional<std::u16string>(u"");
            if (!started || !offset || !undoesPath || !folderPath) {
                problem(Why::kJournalLineNotHeader);
                return journal;
            }
            journal.valid = true;
            journal.version = version;
            journal.header = {*kind, *started, *offset, *undoesPath};
            journal.folder = *folderPath;
            continue;
        }
        const bool import = journal.header.kind == RunKind::kImport;
        const bool v1 = journal.version == 1;
        if (f[0] == "F" && f.size() == 17 && !import) {
            JournalEntry e;
            const auto index = Number<std::size_t>(f[1]);
            const auto volume = VolumeFromLetter(f[2]);
            const auto attributes = f[3].size() == 8 ? Number<std::uint32_t>(f[3], 16) : std::nullopt;
            std::optional<Ticks> t[6];
            for (int k = 0; k < 6; ++k)
                t[k] = Number<Ticks>(f[4 + k]);
            const auto widePath = PathField(f[16]);
            bool ok = index && volume && attributes && widePath && !widePath->empty();
            // Any value: a time the run leaves as it is is written whatever the file holds.
            for (const auto& value : t)
                ok = ok && value;
            if (!ok) {
                problem(Why::kJournalLineBadFile);
                continue;
            }
            bool duplicate = false;
            for (const auto& seen : journal.entries)
                duplicate = duplicate || seen.index == *index;
            if (duplicate) {
                problem(Why::kJournalLineSecondEntry);
                continue;
            }
            e.index = *index;
            e.volume = *volume;
            e.attributes = *attributes;
            e.oldTimes = {*t[0], *t[1], *t[2]};
            e.newTimes = {*t[3], *t[4], *t[5]};
            e.path = std::move(*widePath);
            journal.entries.push_back(std::move(e));
        } else if (f[0] == "C" && f.size() == (v1 ? 12u : 13u) && import) {
            const auto index = Number<std::size_t>(f[1]);
            const auto volume = VolumeFromLetter(f[2]);
            const auto size = Number<std::uint64_t>(f[3]);
            const auto creation = Number<Ticks>(f[4]), access = Number<Ticks>(f[5]), write = Number<Ticks>(f[6]);
            const auto wideSource = PathField(f[10]), wideDestination = PathField(f[11]);
            const auto wideTemporary = v1 ? std::optional<std::u16string>(u"") : PathField(f[12]);
            if (!index || !volume || !size || !creation || !access || !write || !wideSource || !wideDestination ||
                wideDestination->empty() || !wideTemporary) {
                problem(Why::kJournalLineBadCopy);
                continue;
            }
            if (CopiedOrMoved(journal, *index)) {
                problem(Why::kJournalLineSecondEntry);
                continue;
            }
            journal.copies.push_back({*index,
                                      *volume,
                                      *size,
                                      {*creation, *access, *write},
                                      std::move(*wideSource),
                                      std::move(*wideDestination),
                                      std::move(*wideTemporary)});
        } else if (f[0] == "M" && f.size() == 15 && import && !v1) {
            const auto index = Number<std::size_t>(f[1]);
            const auto volume = VolumeFromLetter(f[2]);
            const auto size = Number<std::uint64_t>(f[3]);
            std::optional<Ticks> t[6];
            bool ok = index && volume && size && DigestFromHex(f[12]);
            for (int k = 0; k < 6; ++k)
                ok = ok && (t[k] = Number<Ticks>(f[4 + k]));
            const auto wideFrom = PathField(f[13]), wideTo = PathField(f[14]);
            if (!ok || !wideFrom || wideFrom->empty() || !wideTo || wideTo->empty()) {
                problem(Why::kJournalLineBadMove);
                continue;
            }
            if (CopiedOrMoved(journal, *index)) {
                problem(Why::kJournalLineSecondEntry);
                continue;
            }
            journal.moves.push_back({*index,
                                     *volume,
                                     *size,
                                     {*t[0], *t[1], *t[2]},
                                     {*t[3], *t[4], *t[5]},
                                     std::string(f[12]),
                                     std::move(*wideFrom),
                                     std::move(*wideTo)});
        } else if (f[0] == "N" && f.size() == 3 && import && !v1) {
            const auto index = Number<std::size_t>(f[1]);
            const auto widePath = PathField(f[2]);
            std::u16string* named = nullptr;
            for (auto& c : journal.copies)
                if (index && c.index == *index)
                    named = &c.destination;
            for (auto& m : journal.moves)
                if (index && m.index == *index)
                    named = &m.to;
            if (!named || !widePath || widePath->empty()) {
                problem(Why::kJournalLineBadName);
                continue;
            }
            *named = std::move(*widePath);
        } else if (f[0] == "I" && f.size() == (v1 ? 5u : 6u) && import) {
            const auto index = Number<std::size_t>(f[1]);
            const auto reason = Unescape(f[v1 ? 4 : 5]);
            // A hash is 64 lower-case hex digits, or "-" for none.
            const std::string_view hashField = v1 ? "-" : f[4];
            const bool hashRead = hashField == "-" || DigestFromHex(hashField);
            std::optional<ImportOutcome> outcome;
            for (ImportOutcome o : kImportOutcomes)
                if (f[2] == ImportOutcomeName(o, false))
                    outcome = o;
            std::optional<Removal> removal;
            for (Removal r : kRemovals)
                if (f[3] == RemovalField(r))
                    removal = r;
            if (!index || !reason || !outcome || !removal || !hashRead) {
                problem(Why::kJournalLineBadOutcome);
                continue;
            }
            journal.imported[*index] = {*outcome, *removal, *reason,
                                        hashField == "-" ? std::string() : std::string(hashField)};
        } else if (f[0] == "R" && f.size() == 4 && !import) {
            const auto index = Number<std::size_t>(f[1]);
            const auto reason = Unescape(f[3]);
            std::optional<Outcome> outcome;
            for (Outcome o : kOutcomes)
                if (f[2] == OutcomeName(o, false))
                    outcome = o;
            if (!index || !reason || !outcome) {
                problem(Why::kJournalLineBadOutcome);
                continue;
            }
            journal.outcomes[*index] = {*outcome, *reason};
        } else if (f[0] == "E" && f.size() == 2 && Number<std::size_t>(f[1])) {
            journal.complete = true;
        } else {
            problem(Why::kJournalLineUnknown);
        }
    }
    if (!journal.valid && journal.problems.empty())
        journal.problems.push_back(Reason(Why::kJournalNoHeader));
    return journal;
}

} // namespace tollex::retime
