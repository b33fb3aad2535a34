// The batch window's runs: apply and undo with their confirmation, the worker that writes,
// progress, cancel, the summary, and the list of earlier runs.
#include "retimer/batch_window/batch_window.h"

#include "retimer/ui/model/display.h"
#include "retimer/engine/journal_file.h"
#include "retimer/logic/journal_names.h"
#include "retimer/engine/journalled_run.h"
#include "retimer/engine/listing.h"
#include "retimer/engine/long_path.h"
#include "retimer/logic/natural_order.h"
#include "retimer/engine/system_zone.h"
#include "retimer/batch_window/model/batch_texts.h"
#include "retimer/logic/undo.h"
#include "retimer/engine/wide.h"
#include "retimer/ui/window_support.h"

#include <commctrl.h>

#include <algorithm>

namespace tollex::retimer::batch_window {

namespace {

using retime::Outcome;

// The header of a journal, from its first line.
std::optional<retime::JournalHeader> JournalHeaderOf(const std::wstring& path) {
    win::UniqueFile file(::CreateFileW(LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
    char buffer[4096];
    DWORD got = 0;
    if (!file || !::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
        return std::nullopt;
    std::string_view bytes(buffer, got);
    const auto end = bytes.find('\n');
    if (end == bytes.npos)
        return std::nullopt;
    const retime::JournalContents contents = retime::ReadJournal(bytes.substr(0, end + 1));
    if (!contents.valid)
        return std::nullopt;
    return contents.header;
}

// The journals in `folder`, newest first by their names.
std::vector<std::wstring> JournalsNewestFirst(const std::wstring& folder) {
    std::vector<std::wstring> journals = JournalsIn(folder);
    std::sort(journals.begin(), journals.end(),
              [](const std::wstring& a, const std::wstring& b) { return retime::JournalNameBefore(U16(b), U16(a)); });
    return journals;
}

} // namespace

void BatchWindow::ApplyClick() {
    if (running_ || waitingForLengths_)
        return;
    if (stale_)
        RefreshTimes();
    // Start from length writes no creation time without its length: the lengths still being
    // read are waited for first, with the progress bar, and "取消" stops the wait.
    if (panel_.StartFromLength() && LengthsMissing() > 0) {
        WaitForLengths();
        return;
    }
    // The plan written is the one the preview shows, made again at this moment.
    retime::Plan plan = table_.Preview(Chosen(), PlanClock(), false);
    Refresh();
    const std::size_t planned = ui::Planned(plan);
    if (!plan.ok || planned == 0) {
        ::MessageBoxW(Handle(), batch_texts::kNothingToDo, batch_texts::kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (::MessageBoxW(Handle(), batch_texts::Confirm(planned).c_str(), batch_texts::kTitle,
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    runIsUndo_ = false;
    const retime::Clock now = ClockNow();
    StartRun(std::move(plan), {retime::RunKind::kApply, now.utcNow, now.offset, u""});
}

void BatchWindow::UndoClick() {
    if (running_)
        return;
    const int pick = Runs().Selection();
    if (pick < 0 || static_cast<std::size_t>(pick) >= journals_.size())
        return;
    const std::wstring& path = journals_[static_cast<std::size_t>(pick)];
    const JournalBytes read = ReadJournalFile(path);
    const retime::JournalContents journal = read.bytes ? retime::ReadJournal(*read.bytes) : retime::JournalContents{};
    if (!journal.valid) {
        ::MessageBoxW(Handle(), read.tooLarge ? batch_texts::kJournalTooLarge : batch_texts::kJournalUnreadable,
                      batch_texts::kTitle, MB_OK | MB_ICONERROR);
        return;
    }
    std::vector<std::optional<retime::CurrentFile>> current;
    current.reserve(journal.entries.size());
    for (const auto& e : journal.entries)
        current.push_back(ReadCurrent(Wide(e.path)));
    retime::Plan plan = retime::BuildUndoPlan(journal, current, ClockNow().offset);
    // The rows are kept in the engine's order; the plan goes with them.
    std::vector<std::size_t> order(plan.entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    SortIndexes(order, [&](std::size_t a, std::size_t b) {
        return retime::PathBefore(plan.entries[a].file.path, plan.entries[b].file.path);
    });
    std::vector<retime::PlanEntry> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(plan.entries[i]));
    plan.entries = std::move(sorted);
    const std::size_t planned = ui::Planned(plan);
    if (planned == 0) {
        ::MessageBoxW(Handle(), batch_texts::kNothingToUndo, batch_texts::kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (::MessageBoxW(Handle(), batch_texts::Confirm(planned).c_str(), batch_texts::kTitle,
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The list shows the run being undone.
    table_.ReplaceWith(plan);
    stale_ = false;
    QueueLengths();
    // Not planned again: what is shown is the undo's own plan.
    View(kSummaryLabel).SetText(batch_texts::Summary(table_.Rows().size(), planned).c_str());
    ListView_SetItemCountEx(list_, static_cast<int>(table_.Rows().size()), LVSICF_NOSCROLL);
    ::InvalidateRect(list_, nullptr, FALSE);
    runIsUndo_ = true;
    const retime::Clock now = ClockNow();
    StartRun(std::move(plan), {retime::RunKind::kUndo, now.utcNow, now.offset, U16(path)});
}

void BatchWindow::StartRun(retime::Plan plan, retime::JournalHeader header) {
    runPlan_ = std::move(plan);
    runTotal_ = ui::Planned(runPlan_);
    runProgress_.Start();
    ::ResetEvent(cancel_.get());
    running_ = true;
    EnableInputs(false);
    ShowProgress(true);
    Progress().SetRange(runTotal_);
    Progress().SetPosition(0);
    // A length being read puts back the last access it moved: none is read while files are
    // written, or it could put back the times of a file just written.
    lengths_.Pause();
    const retime::Clock clock{header.started, header.offset, ClockNow().zone};
    const bool started = runWorker_.Start([this, clock, header] {
        RunHooks hooks;
        hooks.cancelled = [this] { return ::WaitForSingleObject(cancel_.get(), 0) == WAIT_OBJECT_0; };
        hooks.starting = [this](std::size_t index, std::size_t done) {
            runProgress_.Report(Handle(), [&](RunProgress& progress) {
                progress.done = done;
                progress.name = Wide(runPlan_.entries[index].file.path);
            });
            if (options_.beforeEachFile)
                options_.beforeEachFile(done);
        };
        const JournalledRun run = WritePlan(runPlan_, clock, header, options_.journalFolder, hooks);
        runJournalled_ = run.journalled;
        runCancelled_ = run.cancelled;
        runError_ = run.error;
        runJournal_ = run.journal;
        ui::RunHandOff<RunProgress>::Done(Handle());
    });
    if (!started) {
        runJournalled_ = false;
        runError_ = "no worker thread";
        ui::RunHandOff<RunProgress>::Done(Handle());
    }
}

void BatchWindow::OnRunProgress() {
    const RunProgress progress = runProgress_.Take();
    Progress().SetPosition(progress.done);
    View(kCurrentFileLabel).SetText((batch_texts::Progress(progress.done, runTotal_) + L"  " + progress.name).c_str());
}

void BatchWindow::OnRunDone() {
    runWorker_.Join();
    running_ = false;
    lengths_.Resume();
    if (startAfterRun_) {
        startAfterRun_ = false;
        ::PostMessageW(Handle(), ui::kStartFilesListed, 0, 0);
    }
    if (!runJournalled_) {
        ShowProgress(false);
        EnableInputs(true);
        ::MessageBoxW(Handle(), (batch_texts::kJournalFailed + ui::ReasonText(runError_)).c_str(), batch_texts::kTitle,
                      MB_OK | MB_ICONERROR);
        if (closeAfterRun_)
            ::DestroyWindow(Handle());
        return;
    }
    lastJournal_ = runJournal_;
    std::size_t done = 0, failed = 0, notReached = 0;
    for (const auto& e : runPlan_.entries) {
        if (e.outcome == Outcome::kDone)
            ++done;
        else if (e.outcome == Outcome::kPlanned)
            ++notReached;
        else if (retime::IsFailure(e.outcome))
            ++failed;
    }
    // A correction is made once every file it was to write is done. Until then the next one
    // is worked out on the times from before this run, and the offset stays as it is.
    const bool complete = !runCancelled_ && done == runTotal_;
    table_.TakeOutcomes(runPlan_, !runIsUndo_, complete);
    stale_ = true;
    if (!runIsUndo_ && complete)
        ResetOffsets();
    ShowProgress(false);
    EnableInputs(true);
    FillRuns();
    Refresh(true);
    if (closeAfterRun_) {
        ::DestroyWindow(Handle());
        return;
    }
    std::wstring summary = batch_texts::Corrected(done);
    if (failed)
        summary += L"\n" + batch_texts::NotCorrected(failed);
    if (runCancelled_)
        summary += L"\n" + batch_texts::CancelledLeft(notReached);
    ::MessageBoxW(Handle(), summary.c_str(), batch_texts::kTitle,
                  MB_OK | (failed ? MB_ICONWARNING : MB_ICONINFORMATION));
}

void BatchWindow::OnClose() {
    if (running_) {
        // The file being written is finished and the journal closed before the window goes.
        closeAfterRun_ = true;
        ::SetEvent(cancel_.get());
        return;
    }
    ::DestroyWindow(Handle());
}

void BatchWindow::ShowProgress(bool show) {
    for (int id : {kProgressBar, kCurrentFileLabel, kCancelButton})
        View(id).Show(show);
    for (int id : {kSummaryLabel, kRunsCombo, kUndoButton, kApplyButton})
        View(id).Show(!show);
    if (show) {
        Button(kCancelButton).SetText(texts::kCancel);
        Button(kCancelButton).Enable(true);
        View(kCurrentFileLabel).SetText(L"");
        ::SetFocus(Control(kCancelButton));
    } else if (::GetFocus() == nullptr || !::IsWindowVisible(::GetFocus())) {
        ::SetFocus(Control(kApplyButton));
    }
}

void BatchWindow::FillRuns() {
    const win::ComboView runs = Runs();
    runs.Clear();
    journals_.clear();
    const retime::Clock clock = ClockNow();
    for (const std::wstring& path : JournalsNewestFirst(options_.journalFolder)) {
        const auto header = JournalHeaderOf(path);
        // The window undoes corrections; an import is undone from the command line.
        if (!header || header->kind == retime::RunKind::kImport)
            continue;
        journals_.push_back(path);
        // When the run started, by the rule of its date.
        const retime::Ticks started = header->started;
        const std::wstring label = batch_texts::RunLabel(
            ui::StampText(started, clock.OffsetAt(started, retime::VolumeKind::kExact), retime::VolumeKind::kExact),
            header->kind == retime::RunKind::kUndo);
        runs.Add(label.c_str());
    }
    if (journals_.empty())
        runs.Add(batch_texts::kNoRuns);
    runs.Select(0);
    Button(kUndoButton).Enable(!journals_.empty());
    runs.Enable(!journals_.empty());
}

} // namespace tollex::retimer::batch_window
