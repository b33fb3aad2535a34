// What the import window shows in words: the drives, the example name, the cells of its list,
// the preview's line and the run's summary. Platform-free.
#pragma once

#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/import_window/model/import_items.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::retimer::import_window {

// "E:  RECORDER（12 个录音）" for the root "E:\"; a drive without a label shows "可移动磁盘". A
// folder chosen by "浏览…" shows its path.
std::wstring DriveText(std::wstring_view root, std::wstring_view label, std::size_t recordings);

// "例如：2026-03-01\2026-03-01 08.15.30 REC001.WAV": the first copy's path under `folder`;
// with no recordings, what the example waits for.
std::wstring ExampleText(const std::wstring& folder, const std::vector<ImportItem>& items);

// The text of one cell.
std::wstring CellText(const ImportItem& item, int column, const std::wstring& folder);

// "共 12 个录音，10 个将导入（35.2 MB），2 个已导入过"
std::wstring PreviewText(const std::vector<ImportItem>& items);

// The line below the list after a run, of what it did: "共 9 个录音：已导入 9 个"; then, where
// there are any, those imported before, failed and not reached.
std::wstring RunLineText(const ImportCounts& counts, std::size_t recordings);

// The box after a run: what was imported, found imported before, removed from the recorder,
// what failed and what the cancel left.
std::wstring SummaryText(const ImportCounts& counts);

// "12.5 MB" (one decimal; KB below a megabyte, bytes below a kilobyte: "31 字节").
std::wstring SizeText(std::uint64_t bytes);

} // namespace tollex::retimer::import_window
