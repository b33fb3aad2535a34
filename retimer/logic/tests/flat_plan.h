// The plan of the tests of "already imported": the recordings copied into D:\in itself, no day
// folders, at 2026-01-01 00:00 on a volume that keeps exact times.
#pragma once

#include "core/civil_time.h"
#include "retimer/logic/import_plan.h"

#include <utility>
#include <vector>

namespace tollex::retime {

inline ImportPlan FlatPlan(std::vector<FileFacts> recordings) {
    ImportOptions options;
    options.folder = u"D:\\in";
    options.folders = FolderScheme::kNone;
    return PlanImport(std::move(recordings), {}, Clock{DateTimeToTicks({2026, 1, 1, 0, 0, 0}), 0}, options,
                      VolumeKind::kExact);
}

} // namespace tollex::retime
