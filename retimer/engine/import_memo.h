// What the previews of one window have read of the files, kept for its next preview: each
// recording's length and print, the prints of FOLDER's files, the hashes of those whose prints met, and which pairs hold
// the same bytes. A file is known by its path, size and last write, so one changed since is
// read again. Without it each change of the window's inputs would read every recording again,
// and compare again byte by byte each with its copy.
#pragma once

#include "retimer/logic/import_plan.h"
#include "retimer/logic/plan.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tollex::retimer {

// A file as the memo knows it.
struct KnownFile {
    std::u16string path;
    std::uint64_t size = 0;
    retime::Ticks lastWrite = 0;
    auto operator<=>(const KnownFile&) const = default;
};

class ImportMemo {
public:
    struct Recording {
        retime::Length length;
        bool printed = false; // whether `print` was taken
        std::optional<retime::ContentHash> print;
    };
    const Recording* RecordingOf(const KnownFile& file) const;
    void Keep(const KnownFile& file, Recording facts) { recordings_[file] = std::move(facts); }

    const std::optional<retime::ContentHash>* PrintOf(const KnownFile& file) const;
    void KeepPrint(const KnownFile& file, std::optional<retime::ContentHash> print) { prints_[file] = print; }
    const std::optional<retime::ContentHash>* HashOf(const KnownFile& file) const;
    void KeepHash(const KnownFile& file, std::optional<retime::ContentHash> hash) { hashes_[file] = hash; }

    const bool* SameOf(const KnownFile& recording, const KnownFile& other) const;
    void KeepSame(const KnownFile& recording, const KnownFile& other, bool same) { same_[{recording, other}] = same; }

private:
    std::map<KnownFile, Recording> recordings_;
    std::map<KnownFile, std::optional<retime::ContentHash>> prints_;
    std::map<KnownFile, std::optional<retime::ContentHash>> hashes_;
    std::map<std::pair<KnownFile, KnownFile>, bool> same_;
};

} // namespace tollex::retimer
