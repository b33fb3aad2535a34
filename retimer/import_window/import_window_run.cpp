// The import window's run: started on a worker, its progress, its summary and the clock setter's offer.
#include "retimer/import_window/import_window.h"

#include "retimer/import_window/import_window_messages.h"
#include "win32/control_views.h"
#include "retimer/ui/model/display.h"
#include "retimer/import_window/import_folder_setting.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/import_window/model/import_view.h"
#include "retimer/engine/long_path.h"
#include "win32/module_path.h"
#include "win32/process_start.h"
#include "win32/system_error_text.h"
#include "retimer/ui/window_support.h"

#include <commctrl.h>

namespace tollex::retimer::import_window {

// Carries an import from the click to the summary. ImportClick asks for a fresh plan, and
// OnPlanDone calls StartRun with it, which confirms, makes the folder and starts the worker. From
// then on `prepared_` and `run_` are the worker's, while progress crosses to the window through
// `runProgress_`. OnRunDone joins the worker before it reads the result, shows each row's outcome
// and may offer the clock setter. `running_` marks this span and keeps Refresh from planning
// during it.
void ImportWindow::ImportClick() {
    if (running_)
        return;
    // What is imported is the plan the list shows, made again at this moment; the run starts
    // when it is done.
    Refresh(true);
}

void ImportWindow::StartRun() {
    if (running_)
        return;
    // A plan that failed counts as nothing to do, so it ends at the message below.
    const std::size_t files = prepared_.ok ? prepared_.plan.Count(retime::ImportOutcome::kToCopy) : 0;
    const std::uint64_t bytes = prepared_.ok ? prepared_.plan.BytesToCopy() : 0;
    std::size_t retimes = 0;
    if (prepared_.ok)
        for (const retime::ImportEntry& e : prepared_.plan.entries)
            retimes += e.retime.state == retime::RetimeState::kToRetime;
    // Either kind of work is enough: no files to copy but 3 recordings to retime still goes on to
    // the question.
    if (files == 0 && retimes == 0) {
        ::MessageBoxW(Handle(), import_texts::kNothingToImport, import_texts::kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const bool remove = win::ButtonView(Control(kRemoveCheck)).Checked();
    // With 0 files and 4 retimes the question is about retiming alone; with 5 files and 2 retimes
    // it is the copy question with a note of the 2 added.
    const std::wstring question = files == 0 ? import_texts::ConfirmRetime(retimes)
                                             : import_texts::Confirm(files, SizeText(bytes), remove) +
                                                   (retimes ? import_texts::RetimeNote(retimes) : std::wstring());
    if (::MessageBoxW(Handle(), question.c_str(), import_texts::kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // A plan made for a run holds its recordings open; they are let go on refusal, while the
        // plan itself stays shown.
        prepared_.held.clear();
        return;
    }
    // One level is created, so the parent must exist. A folder already there is accepted, also
    // where creating it fails for another reason but its attributes can be read.
    const std::wstring folder = Folder();
    // The folder is made now, not before: a window only looked at leaves nothing behind.
    if (!::CreateDirectoryW(LongPath(folder).c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS &&
        ::GetFileAttributesW(LongPath(folder).c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        ::MessageBoxW(Handle(), (import_texts::kFolderFailed + folder + L"\n" + win::SystemErrorText(error)).c_str(),
                      import_texts::kTitle, MB_OK | MB_ICONERROR);
        return;
    }
    // Reached once the user has agreed and the folder exists, so a refused or failed choice is not
    // remembered.
    RememberImportFolder(folder);
    runBytes_ = bytes;
    runFiles_ = files;
    runProgress_.Start();
    // Emptied so that OnRunDone cannot take the previous run's outcome for this one's. The cancel
    // event is reset for the same reason.
    run_ = {};
    ::ResetEvent(cancel_.get());
    // Set before the controls change, so that a notification they cause finds Refresh closed.
    running_ = true;
    EnableInputs(false);
    ShowProgress(true);
    ::SendMessageW(Control(kProgressBar), PBM_SETRANGE32, 0, 1000);
    ::SendMessageW(Control(kProgressBar), PBM_SETPOS, 0, 0);
    // The engine's run, as the command line runs it: the journal first, then each copy.
    const bool started = runWorker_.Start([this] {
        ImportHooks hooks;
        // Asked on the worker thread. The wait of zero just looks at the event and does not hold
        // up the copying.
        hooks.cancelled = [this] {
            if (options_.beforeEachFile)
                options_.beforeEachFile();
            return ::WaitForSingleObject(cancel_.get(), 0) == WAIT_OBJECT_0;
        };
        // This hook and `copied` each write their own fields of the shared progress, so neither
        // undoes the other's.
        hooks.starting = [this](std::size_t index, std::size_t done, std::size_t) {
            runProgress_.Report(Handle(), [&](RunProgress& progress) {
                progress.files = done;
                progress.current = index;
            });
        };
        hooks.copied = [this](std::uint64_t done, std::uint64_t) {
            runProgress_.Report(Handle(), [&](RunProgress& progress) { progress.bytes = done; });
        };
        // The run is recorded and made with the plan's clock, not the time of the click on yes, so
        // it matches what the list showed.
        const retime::JournalHeader header{retime::RunKind::kImport, planClock_.utcNow, planClock_.offset, u""};
        run_ = RunImport(prepared_, planClock_, header, L"", hooks);
        // Comes last, since the window reads `run_` once this is handled.
        ui::RunHandOff<RunProgress>::Done(Handle());
    });
    // Without a thread nothing is imported, but the end is still reported, so OnRunDone gives the
    // inputs back.
    if (!started)
        ui::RunHandOff<RunProgress>::Done(Handle());
}

void ImportWindow::OnRunProgress() {
    // The names bind in the order RunProgress declares its fields; reordering those would swap the
    // values here.
    const auto [bytes, files, current] = runProgress_.Take();
    // Multiplied before dividing, or whole-number division would give 0 until the end: 3,000,000
    // of 12,000,000 bytes gives 250 of 1000. A run that only retimes has no bytes to copy and
    // stays at 0.
    const auto permille = runBytes_ ? static_cast<WPARAM>(bytes * 1000 / runBytes_) : 0;
    ::SendMessageW(Control(kProgressBar), PBM_SETPOS, permille, 0);
    std::wstring name;
    // The entry's index is used as the row, so `items_` must keep the order of the plan's entries.
    if (current < items_.size())
        name = items_[current].source;
    ::SetWindowTextW(Control(kCurrentFileLabel), (import_texts::Copying(files, runFiles_) + SizeText(bytes) + L" / " +
                                                  SizeText(runBytes_) + L"  " + name)
                                                     .c_str());
}

void ImportWindow::OnRunDone() {
    runWorker_.Join();
    running_ = false;
    ShowProgress(false);
    EnableInputs(true);
    if (!run_.journalled) {
        // Nothing was copied or removed: the plan stays as the list shows it.
        ::MessageBoxW(Handle(), (import_texts::kJournalFailed + ui::ReasonText(run_.error)).c_str(),
                      import_texts::kTitle, MB_OK | MB_ICONERROR);
        return;
    }
    // Here the rows are built with `true`, where ShowPlan passes `false` for a plan not yet run.
    items_ = ItemsOf(prepared_.plan, planClock_, true);
    MarkReferences();
    ::InvalidateRect(list_, nullptr, FALSE);
    ::SetWindowTextW(Control(kSummaryLabel), RunLineText(CountItems(items_), items_.size()).c_str());
    std::wstring summary = SummaryText(CountItems(items_));
    if (!run_.strangeTemporaries.empty()) {
        summary += import_texts::LeftTemporaries(run_.strangeTemporaries.size());
        for (const std::wstring& temporary : run_.strangeTemporaries)
            summary += L"\n" + temporary;
    }
    ::MessageBoxW(Handle(), summary.c_str(), import_texts::kTitle, MB_OK | MB_ICONINFORMATION);
    // The list keeps the run's outcomes until the inputs change.
    if (CountItems(items_).imported > 0)
        AskToSetClock();
    // Asked without `refresh`, because a new plan would replace the outcomes; one is still made if
    // the source shown changes.
    FillDrives(); // the recordings on each drive may be fewer now
}

void ImportWindow::AskToSetClock() {
    if (::MessageBoxW(Handle(), SetClockQuestion().c_str(), import_texts::kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    win::ProcessStart start;
    start.program = win::FileBesideModuleW(kClockSetter);
    // Quoted so that a path with spaces stays one argument.
    start.commandLine = L"\"" + start.program + L"\"";
    // Zero means the program started. That is what gets remembered, without waiting for it to
    // finish.
    if (const DWORD error = win::StartProcess(start))
        ::MessageBoxW(
            Handle(),
            (import_texts::kClockSetterFailed + start.program + L"\n\n" + win::SystemErrorText(error)).c_str(),
            import_texts::kTitle, MB_OK | MB_ICONERROR);
    else
        RememberClockSet();
}

} // namespace tollex::retimer::import_window
