#include "retimer/engine/import_memo.h"

namespace tollex::retimer {

const ImportMemo::Recording* ImportMemo::RecordingOf(const KnownFile& file) const {
    const auto found = recordings_.find(file);
    return found != recordings_.end() ? &found->second : nullptr;
}

const std::optional<retime::ContentHash>* ImportMemo::PrintOf(const KnownFile& file) const {
    const auto found = prints_.find(file);
    return found != prints_.end() ? &found->second : nullptr;
}

const std::optional<retime::ContentHash>* ImportMemo::HashOf(const KnownFile& file) const {
    const auto found = hashes_.find(file);
    return found != hashes_.end() ? &found->second : nullptr;
}

const bool* ImportMemo::SameOf(const KnownFile& recording, const KnownFile& other) const {
    const auto found = same_.find({recording, other});
    return found != same_.end() ? &found->second : nullptr;
}

} // namespace tollex::retimer
