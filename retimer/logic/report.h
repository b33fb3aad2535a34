// The report of a run: UTF-8 tab-separated values with a header row, one row per file.
#pragma once

#include "plan.h"

#include <string>

namespace tollex::retime {

std::string ReportHeader();

// Times as local stamps as the clock reads them on the file's volume; the length in seconds
// with three decimals, empty where it was not read.
std::string ReportRow(const PlanEntry& entry, const Clock& clock, bool dryRun);

} // namespace tollex::retime
