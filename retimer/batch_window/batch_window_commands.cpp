// The batch window's commands: its buttons, options, fields and row menu, by a table of
// control ID and notification; files dropped on it; the SendTo shortcut.
#include "retimer/batch_window/batch_window.h"

#include "core/civil_time.h"
#include "win32/module_path.h"
#include "win32/process_start.h"
#include "retimer/ui/reference_dialog.h"
#include "retimer/ui/reference_menu.h"
#include "retimer/batch_window/send_to.h"
#include "retimer/ui/shell_dialog.h"
#include "win32/system_error_text.h"
#include "retimer/engine/system_zone.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "retimer/ui/window_dlls.h"

#include <commctrl.h>

namespace tollex::retimer::batch_window {

void BatchWindow::OnCommand(int id, int code) {
    // Any notification: Esc (IDCANCEL from the dialog keys) and the row menu's commands.
    constexpr int kAny = -1;
    using Handler = void (*)(BatchWindow&, int id);
    static constexpr struct {
        int id, code;
        Handler handler;
    } kCommands[] = {
        {kAddFilesButton, BN_CLICKED, [](BatchWindow& w, int) { w.AddFilesClick(); }},
        {kAddFolderButton, BN_CLICKED, [](BatchWindow& w, int) { w.AddFolderClick(); }},
        {kRemoveButton, BN_CLICKED, [](BatchWindow& w, int) { w.RemoveClick(); }},
        {kClearButton, BN_CLICKED, [](BatchWindow& w, int) { w.ClearClick(); }},
        {kImportButton, BN_CLICKED, [](BatchWindow& w, int) { w.ImportClick(); }},
        {kSendToButton, BN_CLICKED, [](BatchWindow& w, int) { w.SendToClick(); }},
        {kShiftRadio, BN_CLICKED, [](BatchWindow& w, int way) { w.ChooseWay(way); }},
        {kReferenceRadio, BN_CLICKED, [](BatchWindow& w, int way) { w.ChooseWay(way); }},
        {kRecorderRadio, BN_CLICKED, [](BatchWindow& w, int way) { w.ChooseWay(way); }},
        {kLaterRadio, BN_CLICKED, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kEarlierRadio, BN_CLICKED, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kDaysEdit, EN_CHANGE, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kHoursEdit, EN_CHANGE, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kMinutesEdit, EN_CHANGE, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kSecondsEdit, EN_CHANGE, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kCreationCheck, BN_CLICKED, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kLastWriteCheck, BN_CLICKED, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kLastAccessCheck, BN_CLICKED, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kStartFromLengthCheck, BN_CLICKED, [](BatchWindow& w, int) { w.InputChanged(); }},
        {kApplyButton, BN_CLICKED, [](BatchWindow& w, int) { w.ApplyClick(); }},
        {kUndoButton, BN_CLICKED, [](BatchWindow& w, int) { w.UndoClick(); }},
        {kCancelButton, BN_CLICKED, [](BatchWindow& w, int) { w.CancelClick(); }},
        {IDCANCEL, kAny, [](BatchWindow& w, int) { w.CancelClick(); }},
        {ui::kSetReferenceCommand, kAny, [](BatchWindow& w, int) { w.SetReferenceCommand(); }},
        {ui::kClearReferenceCommand, kAny, [](BatchWindow& w, int) { w.ClearReferencesCommand(); }},
    };
    for (const auto& command : kCommands) {
        if (command.id == id && (command.code == kAny || command.code == code)) {
            command.handler(*this, id);
            return;
        }
    }
}

void BatchWindow::AddFilesClick() {
    if (running_)
        return;
    EnsureCom();
    AddPaths(ui::AskForFiles(Handle()), false);
}

void BatchWindow::AddFolderClick() {
    if (running_)
        return;
    EnsureCom();
    AddPaths(ui::AskForFolder(Handle()), Button(kSubfoldersCheck).Checked());
}

void BatchWindow::RemoveClick() {
    if (running_)
        return;
    table_.Remove(SelectedRows());
    ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
    Refresh(true);
}

void BatchWindow::ClearClick() {
    if (running_)
        return;
    table_.Clear();
    Refresh();
}

void BatchWindow::ChooseWay(int way) {
    panel_.Choose(way);
    InputChanged();
}

// Stops waiting for the lengths, or the run before its next file: 取消 or Esc.
void BatchWindow::CancelClick() {
    if (waitingForLengths_) {
        StopWaitingForLengths();
        return;
    }
    if (running_) {
        ::SetEvent(cancel_.get());
        Button(kCancelButton).SetText(texts::kCancelling);
        Button(kCancelButton).Enable(false);
    }
}

void BatchWindow::SetReferenceCommand() {
    const int focused = ListView_GetNextItem(list_, -1, LVNI_FOCUSED | LVNI_SELECTED);
    const int viewRow = focused >= 0 ? focused : ListView_GetNextItem(list_, -1, LVNI_SELECTED);
    if (viewRow < 0 || static_cast<std::size_t>(viewRow) >= table_.Order().size())
        return;
    const Row& row = table_.Rows()[table_.Order()[viewRow]];
    const retime::Ticks wall = ClockNow().ToWall(row.OldTimes().lastWrite, row.facts.volume);
    const LocalDateTime initial = row.reference.value_or(TicksToDateTime(wall));
    // A time that would put its stretch outside the neighbours' known times is refused there.
    const auto refuse = [this, &row](const LocalDateTime& real) { return RefuseReference(row, real); };
    if (const auto real = ui::AskReferenceTime(Handle(), initial, refuse))
        SetReference(viewRow, *real);
}

void BatchWindow::ClearReferencesCommand() {
    for (std::size_t i : SelectedRows())
        table_.Rows()[i].reference.reset();
    InputChanged();
}

void BatchWindow::OnDropFiles(HDROP drop) {
    std::vector<std::wstring> paths;
    const UINT count = ui::dll::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring path(ui::dll::DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
        path.resize(ui::dll::DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    ui::dll::DragFinish(drop);
    if (!running_)
        AddPaths(paths, Button(kSubfoldersCheck).Checked());
}

void BatchWindow::SendToClick() {
    EnsureCom();
    const bool ok = HasSendToShortcut()
                        ? RemoveSendToShortcut()
                        : MakeSendToShortcut(options_.program.empty() ? win::ModuleFileNameW() : options_.program);
    if (!ok)
        ::MessageBoxW(Handle(), batch_texts::kSendToFailed, batch_texts::kTitle, MB_OK | MB_ICONERROR);
    UpdateSendTo();
}

// Starts the import window: this program again, with --import.
void BatchWindow::ImportClick() {
    const std::wstring program = options_.program.empty() ? win::ModuleFileNameW() : options_.program;
    win::ProcessStart start;
    start.program = program;
    start.commandLine = L"\"" + program + L"\" --import";
    if (const DWORD error = win::StartProcess(start))
        ::MessageBoxW(Handle(), (batch_texts::kStartFailed + program + L"\n\n" + win::SystemErrorText(error)).c_str(),
                      batch_texts::kTitle, MB_OK | MB_ICONERROR);
}

} // namespace tollex::retimer::batch_window
