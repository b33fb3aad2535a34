// The journal on disk: its folder (%LOCALAPPDATA%\Tollex\journal, or one given for tests), a new
// file per run named by its UTC start, lines written through and flushed, the newest found.
// A journal is named as one only once its plan is on the disk: until then it is a ".partial"
// file, which no undo takes for a run.
#pragma once

#include "retimer/logic/journal_names.h"
#include "win32/unique_handle.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::retimer {

std::optional<std::wstring> DefaultJournalFolder();

class JournalFile {
public:
    // A new journal in `folder` (created when missing), not yet published; nothing, with the
    // reason, when it cannot be.
    static std::optional<JournalFile> Create(const std::wstring& folder, std::string& error);
    // A whole journal written before a run touches anything, in `folder` (empty: the default
    // one): the header, then the line `lineOf(i)` gives for each i below `count` (empty for
    // none), flushed and published. Nothing, with the reason, when it cannot be; a journal
    // begun is then removed.
    static std::optional<JournalFile> WriteAhead(const std::wstring& folder, std::string_view header, std::size_t count,
                                                 const std::function<std::string(std::size_t)>& lineOf,
                                                 std::string& error);

    bool Write(std::string_view bytes);
    // Flushes to the disk, not only to the cache.
    bool Flush();
    // Gives the written and flushed journal its name as a journal, written through.
    bool Publish();
    // Closes and removes a journal that was never published.
    void Discard();
    const std::wstring& Path() const { return path_; }

private:
    JournalFile(win::UniqueFile file, std::wstring path, std::wstring folder, const retime::JournalStamp& started,
                int sequence)
        : file_(std::move(file)), path_(std::move(path)), folder_(std::move(folder)), started_(started),
          sequence_(sequence) {}
    win::UniqueFile file_;
    std::wstring path_;
    std::wstring folder_;          // with its last '\'
    retime::JournalStamp started_; // the name's start and sequence (journal_names.h)
    int sequence_ = 0;
};

// The journals in `folder` (retime::IsJournalName: published), full paths, in no order.
std::vector<std::wstring> JournalsIn(const std::wstring& folder);

// The journal of `folder` whose header says it started last, passing over any that says it
// started after `now` (written before the clock was set back, or forged); by the start written
// inside, never by the name, which anyone can give a file. Ties go to the name that sorts later (JournalNameBefore).
std::optional<std::wstring> NewestJournal(const std::wstring& folder, std::int64_t now);

// The first `limit` bytes of a file (fewer where it is shorter).
std::optional<std::string> ReadStartOfFile(const std::wstring& fullPath, std::size_t limit);

// A whole file of at most `limit` bytes.
std::optional<std::string> ReadWholeFile(const std::wstring& fullPath, std::size_t limit);

// The most a journal is read with. A recording takes at most about 350 bytes of its journal with the
// paths a recorder has (a correction's F and R lines, an import's C and I lines), so 100,000
// recordings take some 35 MB; were every path 260 Chinese characters (780 bytes), some 180 MB.
// A larger file is refused unread: this 32-bit process could not hold it.
inline constexpr std::uint64_t kJournalLimit = std::uint64_t{256} << 20;

// A journal's bytes; nothing, with the reason (a sentence saying what is wrong with the file),
// for one larger than kJournalLimit or one that cannot be read.
struct JournalBytes {
    std::optional<std::string> bytes;
    bool tooLarge = false;
    std::string error;
};
JournalBytes ReadJournalFile(const std::wstring& fullPath);

// A new file (or one replaced) holding exactly `bytes`.
bool WriteWholeFile(const std::wstring& fullPath, std::string_view bytes);

} // namespace tollex::retimer
