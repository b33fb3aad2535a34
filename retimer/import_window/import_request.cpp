#include "retimer/import_window/import_request.h"

#include "core/civil_time.h"
#include "core/paths.h"
#include "retimer/engine/volume_kinds.h"
#include "retimer/engine/wide.h"

namespace tollex::retimer::import_window {

using retime::ImportOutcome;
using retime::Removal;

PreparedImport PrepareRequest(const ImportRequest& request, bool hold, ImportMemo* memo, const ListedHook& listed) {
    const std::wstring source = paths::WithoutTrailingSeparator(request.source);
    retime::ImportOptions options;
    options.folder = U16(request.folder);
    options.folders = request.dayFolders ? retime::FolderScheme::kDay : retime::FolderScheme::kNone;
    if (request.datedNames) {
        std::string error;
        auto pattern = retime::NamePattern::Parse(u"{date} {time} {name}", error);
        if (!pattern) { // the window shows why, as for any plan it cannot make
            PreparedImport refused;
            refused.error = std::move(error);
            return refused;
        }
        options.name = std::move(*pattern);
    }
    options.removeFromRecorder = request.remove;
    VolumeKinds volumes;
    return PrepareImport({U16(source)}, request.correction, options, request.clock, volumes, hold, memo, std::wstring(),
                         listed);
}

std::vector<ImportItem> ItemsOf(const retime::ImportPlan& plan, const retime::Clock& clock, bool ran) {
    std::vector<ImportItem> items;
    items.reserve(plan.entries.size());
    for (const retime::ImportEntry& e : plan.entries) {
        ImportItem item;
        item.source = Wide(e.source.path);
        item.below = Wide(e.below);
        item.destination = Wide(e.destination);
        item.size = e.source.size;
        item.lengthKnown = e.source.length.known;
        item.length = e.source.length.ticks;
        item.times = e.times;
        item.volume = plan.volume;
        item.offsetShown = clock.OffsetAt(e.times.lastWrite, plan.volume);
        switch (e.outcome) {
        case ImportOutcome::kToCopy:
            item.state = ran ? ItemState::kNotReached : ItemState::kToImport;
            break;
        case ImportOutcome::kAlreadyImported:
            item.state = ItemState::kAlreadyImported;
            break;
        case ImportOutcome::kImported:
            item.state = ItemState::kImported;
            break;
        case ImportOutcome::kFailed:
            item.state = ran ? ItemState::kFailed : ItemState::kCannot;
            break;
        case ImportOutcome::kSkipped:
            item.state = ItemState::kCannot;
            break;
        }
        item.remove = e.removal == Removal::kToRemove || e.removal == Removal::kRemoved;
        item.removed = e.removal == Removal::kRemoved;
        item.retime = e.retime.state == retime::RetimeState::kToRetime;
        item.retimed = e.retime.state == retime::RetimeState::kRetimed;
        item.reason = e.reason;
        item.recorded = TicksToDateTime(clock.ToWall(e.source.times.lastWrite, e.source.volume));
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace tollex::retimer::import_window
