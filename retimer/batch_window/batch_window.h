// The window "录音文件时间批量修正": the files, their preview under the chosen correction,
// apply and undo on a worker thread. Unicode, common controls 6, per-monitor DPI aware.
#pragma once

#include "retimer/ui/model/clock_line.h"
#include "retimer/ui/com_ptr.h"
#include "retimer/batch_window/model/control_ids.h"
#include "retimer/batch_window/control_table.h"
#include "win32/control_views.h"
#include "retimer/ui/correction_panel.h"
#include "retimer/batch_window/model/file_table.h"
#include "retimer/logic/journal.h"
#include "retimer/batch_window/model/layout.h"
#include "retimer/batch_window/length_reader.h"
#include "core/local_date_time.h"
#include "retimer/batch_window/start_up.h"
#include "win32/unique_handle.h"
#include "retimer/engine/volume_kinds.h"
#include "retimer/ui/run_hand_off.h"
#include "retimer/ui/top_window.h"
#include "retimer/engine/worker.h"

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tollex::retimer::batch_window {

struct WindowOptions {
    std::vector<std::wstring> paths; // listed once the window is shown
    bool recurse = false;
    std::wstring journalFolder; // empty: the default one
    std::wstring program;       // what the SendTo shortcut starts; empty: this program
    bool endsProgram = true;    // closing the window ends the message loop
    // Called on the worker thread before each file of a run is written; tests only.
    std::function<void(std::size_t done)> beforeEachFile;
};

class BatchWindow : public ui::TopWindow {
public:
    explicit BatchWindow(WindowOptions options);
    BatchWindow(const BatchWindow&) = delete;
    BatchWindow& operator=(const BatchWindow&) = delete;
    ~BatchWindow();

    // Creates and shows the window; null when it cannot be made.
    HWND Create(HINSTANCE instance);
    // A control by its ID (control_ids.h), once made.
    HWND Control(int id) const { return HandleOf(controls_, id); }

    // Adds files and folders' files (their subfolders' with `recurse`) as the add buttons and
    // a drop do; one listed already is not added again. How many were new.
    std::size_t AddPaths(const std::vector<std::wstring>& paths, bool recurse);
    std::size_t AddListed(FileTable listed);
    // The row menu's commands on view row `viewRow`.
    void SetReference(int viewRow, const LocalDateTime& real);
    void ClearReference(int viewRow);

    const FileTable& Table() const { return table_; }
    bool Running() const { return running_; }
    bool LengthsPending();
    const std::wstring& LastJournal() const { return lastJournal_; }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    Placement Arrange(int width, int height) override;

    // Sets up the new window (false: a control could not be made).
    bool OnCreate();
    void OnCommand(int id, int code);
    LRESULT OnNotify(NMHDR* header);
    void OnContextMenu(POINT screen);
    void OnDropFiles(HDROP drop);
    void OnStartFilesListed();
    void OnSendToChecked();
    void OnLengthsReady();
    void OnRunProgress();
    void OnRunDone();
    void OnClose();

    // The list's styles and columns (kListColumns).
    void SetUpList();

    win::ButtonView Button(int id) const { return win::ButtonView(Control(id)); }
    win::ControlView View(int id) const { return win::ControlView(Control(id)); }
    win::ProgressView Progress() const { return win::ProgressView(Control(kProgressBar)); }
    win::ComboView Runs() const { return win::ComboView(Control(kRunsCombo)); }

    retime::Clock PlanClock() const;
    // The preview and everything shown from it follow the rows and the controls.
    // With `redraw` off, only the summary and the row count are brought up to date.
    void Refresh(bool keepRunOutcomes = false, bool redraw = true);
    void InputChanged();
    void ScheduleLengths();
    void QueueLengths();
    void RefreshTimes();
    void ResetOffsets();
    void EnableInputs(bool enable);
    void ShowProgress(bool show);
    void FillRuns();
    void UpdateSendTo();
    void EnsureCom();
    std::vector<std::size_t> SelectedRows() const;

    // The commands (command table in batch_window_commands.cpp).
    void AddFilesClick();
    void AddFolderClick();
    void RemoveClick();
    void ClearClick();
    void ChooseWay(int way);
    void CancelClick();
    void SetReferenceCommand();
    void ClearReferencesCommand();
    void ApplyClick();
    void UndoClick();
    void SendToClick();
    void ImportClick();
    void StartRun(retime::Plan plan, retime::JournalHeader header);
    // Start from length: the lengths not read yet, and waiting for them before a run.
    std::size_t LengthsMissing() const;
    void WaitForLengths();
    void ShowLengthsProgress();
    void StopWaitingForLengths();

    WindowOptions options_;
    ControlHandles controls_{};
    ui::CorrectionPanel panel_{kPanelIds, [this](int id) { return Control(id); }};
    HWND list_ = nullptr;
    ControlRects layout_{}; // by control ID
    FileTable table_;
    VolumeKinds volumes_;
    std::wstring cell_;  // the text a list cell was last given
    bool quiet_ = false; // control changes the window makes itself are no input
    bool stale_ = false; // the listed times are from before the last run
    bool closeAfterRun_ = false;
    retime::Clock recorderClock_;        // when the recorder's time was typed
    std::vector<std::wstring> journals_; // the runs list's journals, newest first
    std::wstring lastJournal_;

    // The files the window was started with, listed while the window is made, and whether the
    // SendTo shortcut is there.
    StartUp start_;
    bool startAfterRun_ = false;          // listed during a run: added once it is over
    std::optional<ui::ComApartment> com_; // the window thread's, once a dialog or a shortcut needs it

    // The lengths, read on the reader's worker; it tells the window by kLengthsReady.
    LengthReader lengths_;
    void RedrawRowsOnScreen(const std::vector<LengthReader::Result>& results);
    bool lengthsScheduled_ = false;
    bool waitingForLengths_ = false; // "开始修正" waits for them
    std::size_t lengthsWaitedFor_ = 0;
    DWORD lengthDelay_ = 0; // tests only: TOLLEX_RETIMER_TEST_LENGTH_DELAY, milliseconds per file

    // The clock check (batch_window_clock.cpp): made on the length reader's worker once every
    // length is read, over the rows as they were then; its line above the list, the stretch
    // column, the way proposed once for each finding, and the reference dialog's range.
    struct ClockFound {
        std::vector<std::uint32_t> ids; // the rows' ids, by file of the check
        std::vector<retime::FileFacts> files;
        retime::ClockCheck check;
        ui::ClockLine line;
    };
    void ScheduleClockCheck();
    void OnClockChecked();
    void ShowClockFound();
    std::size_t ClockFileOf(const Row& row) const; // retime::kNoRecording: not checked
    // The way chosen, for the stretches of the clock check it is for (StretchesCorrected) while
    // the line shows them.
    retime::Correction Chosen() const;
    std::vector<std::size_t> StretchesOfChosen(const retime::Correction& chosen) const;
    std::optional<std::wstring> RefuseReference(const Row& row, const LocalDateTime& real) const;
    ClockFound clock_;
    std::unordered_map<std::uint32_t, std::size_t> clockFileOfId_;
    std::vector<std::pair<std::uint32_t, retime::Ticks>> clockAsked_; // each row's id and last write, last asked
    std::vector<retime::Ticks> clockAskedLengths_;
    bool clockLine_ = false;     // laid out with the line
    std::wstring clockProposed_; // the line whose way was proposed
    SRWLOCK clockLock_ = SRWLOCK_INIT;
    ClockFound clockChecked_; // the worker's, under clockLock_, until the window takes it

    // The run: its plan belongs to the worker until it reports it done.
    bool running_ = false;
    bool runIsUndo_ = false;
    retime::Plan runPlan_;
    std::size_t runTotal_ = 0;
    struct RunProgress {
        std::size_t done = 0;
        std::wstring name; // of the file being written
    };
    ui::RunHandOff<RunProgress> runProgress_;
    // The worker's until the window joins it.
    bool runJournalled_ = false;
    bool runCancelled_ = false;
    std::string runError_;
    std::wstring runJournal_;
    win::UniqueKernelHandle cancel_;
    Worker runWorker_;
};

// The window's program: shows it with `options` and runs its message loop; the exit code.
int RunBatchWindow(WindowOptions options);

} // namespace tollex::retimer::batch_window
