// The ways from a program of the suite to the batch corrector retimer.exe beside it: two more
// items of a window's system menu (the batch window, the import window), and the start itself, in UTF-16 so that every path (the
// program's own folder, dropped files) reaches it whole whatever the code page holds.
#pragma once

#include "win32/process_start.h"

#include <windows.h>

#include <string>
#include <vector>

namespace tollex::batch_way_in {

inline constexpr wchar_t kBatchCorrectorFile[] = L"retimer.exe";

// The system menu items. The system keeps the low four bits of a system command for itself.
inline constexpr UINT kBatchCorrectorCommand = 0x0BA0;
inline constexpr char kBatchCorrectorItemText[] = "批量修正录音文件时间…";
inline constexpr UINT kImportCommand = 0x0BB0;
inline constexpr char kImportItemText[] = "从录音笔导入录音…";
// What retimer.exe is given to open its import window.
inline constexpr wchar_t kImportArgument[] = L"--import";

// A separator, the batch corrector's item and the import item after the standard items of the
// window's system menu. False when the window has no system menu.
bool AddBatchCorrectorItems(HWND window);
// Whether a WM_SYSCOMMAND's wParam is that item.
constexpr bool IsBatchCorrectorCommand(WPARAM wp) {
    return (wp & 0xFFF0) == kBatchCorrectorCommand;
}
constexpr bool IsImportCommand(WPARAM wp) {
    return (wp & 0xFFF0) == kImportCommand;
}

// retimer.exe in the folder of `ownPath`, the running program's path, with `paths`, each
// quoted; the program is empty when `ownPath` has no folder.
win::ProcessStart BatchCorrectorStart(const std::wstring& ownPath,
                                      const std::vector<std::wstring>& paths);

// Starts the batch corrector beside the running program with `paths`: no waiting, no handle
// kept (win::StartProcess, whose seam tests use). When it cannot be started, an error box
// owned by `owner` names it, and the caller goes on. Returns 0 or the system's error code.
DWORD StartBatchCorrector(HWND owner, const std::vector<std::wstring>& paths);
// The same start with `--import`: retimer.exe opens its window "从录音笔导入录音".
DWORD StartImport(HWND owner);

} // namespace tollex::batch_way_in
