#include "import_undo_run.h"

#include "file_error.h"
#include "listing.h"
#include "long_path.h"
#include "wide.h"

#include <windows.h>

#include <optional>

namespace tollex::retimer {

namespace {

std::optional<retime::FileNow> FileNow(const std::u16string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(LongPath(Wide(path)).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return retime::FileNow{(static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
                           data.dwFileAttributes,
                           {ToTicks(data.ftCreationTime), ToTicks(data.ftLastAccessTime), ToTicks(data.ftLastWriteTime)}};
}

} // namespace

std::vector<CopyUndone> UndoImport(const retime::JournalContents& journal, bool dryRun) {
    std::vector<CopyUndone> undone;
    undone.reserve(journal.copies.size());
    for (const retime::CopyEntry& c : journal.copies) {
        const auto result = journal.imported.find(c.index);
        const retime::CopyJudgement judgement =
            retime::JudgeCopy(c, result == journal.imported.end() ? std::nullopt : std::optional(result->second),
                              FileNow(c.destination), FileNow(c.source));
        CopyUndone u{&c, judgement.verdict, judgement.reason};
        if (u.verdict == retime::CopyVerdict::kRemove && !dryRun) {
            u.removed = ::DeleteFileW(LongPath(Wide(c.destination)).c_str());
            if (!u.removed)
                u.reason = FileErrorText("cannot be removed", ::GetLastError());
        }
        undone.push_back(std::move(u));
    }
    return undone;
}

} // namespace tollex::retimer
