// The window "从录音笔导入录音": a recorder's drive (or any folder), where its recordings go and
// under what names, the clock's correction, the preview, and the import on a worker thread with
// its progress, cancel and summary; then the offer to set the recorder's clock.
#pragma once

#include "retimer/import_window/model/import_control_ids.h"
#include "retimer/ui/correction_panel.h"
#include "retimer/import_window/import_clock.h"
#include "retimer/import_window/import_control_table.h"
#include "retimer/import_window/drives.h"
#include "retimer/import_window/model/import_items.h"
#include "retimer/import_window/model/import_layout.h"
#include "retimer/engine/import_memo.h"
#include "retimer/import_window/import_request.h"
#include "win32/unique_handle.h"
#include "retimer/ui/run_hand_off.h"
#include "retimer/ui/top_window.h"
#include "retimer/engine/worker.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer::import_window {

struct ImportWindowOptions {
    bool endsProgram = true; // closing the window ends the message loop
    // Called on the worker thread before each file of a run, before it is asked whether the
    // run is cancelled; tests only.
    std::function<void()> beforeEachFile;
};

class ImportWindow : public ui::TopWindow {
public:
    explicit ImportWindow(ImportWindowOptions options);
    ImportWindow(const ImportWindow&) = delete;
    ImportWindow& operator=(const ImportWindow&) = delete;
    ~ImportWindow();

    // Creates and shows the window; null when it cannot be made.
    HWND Create(HINSTANCE instance);
    HWND Control(int id) const { return HandleOf(controls_, id); }
    const std::vector<ImportItem>& Items() const { return items_; }
    bool Running() const { return running_; }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    Placement Arrange(int width, int height) override;
    bool OnCreate();
    void OnCommand(int id, int code);
    LRESULT OnNotify(NMHDR* header);
    void OnDeviceChange(WPARAM event, LPARAM data);
    void OnContextMenu(POINT screen);
    void SetReferenceCommand();
    void ClearReferencesCommand();
    // Each row's reference from `references_`.
    void MarkReferences();
    void OnRunProgress();
    void OnRunDone();

    // The drive list from the system, counted on the count worker (once more after it when asked
    // while it counts); `refresh`: plan again once it is shown even if the entry shown is the same.
    void FillDrives(bool refresh = false);
    void OnDrivesCounted();
    // Shows `drives`, the one shown (or `choose_` if given) kept chosen if there.
    void ShowDrives(const std::vector<Drive>& drives);
    std::wstring Source() const;
    std::wstring Folder() const;
    ImportRequest ReadRequest() const;
    // The preview follows the inputs: a plan of them starts on the plan worker, or, while one
    // runs, starts again once it is done (its result dropped). `forRun`: planned for the import
    // that then starts, its recordings held open.
    void Refresh(bool forRun = false);
    void StartPlan(bool forRun);
    // The recordings listed, shown until their plan is (where the list shows no plan of the source).
    void OnPlanListed();
    // `items` (ListedItems) of `source` until the plan is shown; FOLDER as it is to be planned.
    void ShowListing(std::vector<ImportItem> items, const std::wstring& source, const std::wstring& folder);
    void OnPlanDone();
    void ShowPlan();
    // The import after its plan: the question, the folder, the run.
    void StartRun();
    void EnableInputs(bool enable);
    void ShowProgress(bool show);
    void BrowseSource();
    void BrowseFolder();
    void ImportClick();
    void AskToSetClock();
    // The clock check (import_clock.cpp): the line above the list with "时间没错" where the
    // recorder has a memory, the way proposed once for each finding, the reference's range, and
    // what the question after an import says of the clock.
    void ShowClock();
    void DismissClockClick();
    std::vector<std::optional<LocalDateTime>> RowReferences() const;
    std::optional<std::wstring> RefuseReference(std::size_t row, const LocalDateTime& real) const;
    std::wstring SetClockQuestion() const;
    void RememberClockSet() const;

    ImportWindowOptions options_;
    ImportControlHandles controls_{};
    ui::CorrectionPanel panel_{kPanelIds, [this](int id) { return Control(id); }};
    HWND list_ = nullptr;
    ImportRects layout_{};
    bool quiet_ = false;
    std::vector<std::wstring> sources_; // the drive list's roots and folders, by entry
    std::vector<std::wstring> browsed_; // the folders chosen by "浏览…", after the drives
    // The drive list being counted: its worker owns `countFolders_` and `counted_` until it posts
    // that it is done.
    bool counting_ = false;
    bool recount_ = false; // asked again while it counted
    bool refreshAfterCount_ = false;
    std::wstring choose_; // the entry to choose once counted (a folder just browsed)
    std::vector<std::wstring> countFolders_;
    std::vector<Drive> counted_;
    Worker countWorker_; // after what it uses
    // The engine's plan of what the inputs say, and the list's rows of it.
    PreparedImport prepared_;
    // The plan being made: its worker owns `planned_`, `planRequest_` and `memo_` (what the plans
    // read, for the next) until it posts that it is done.
    bool planning_ = false;
    bool planForRun_ = false;
    bool replan_ = false;       // the inputs changed while it ran: its result is dropped
    bool replanForRun_ = false; // and the one after it is for a run
    ImportRequest planRequest_;
    PreparedImport planned_;
    ImportMemo memo_;
    ClockFound planFound_;           // the plan's clock check, the worker's with the plan
    std::vector<ImportItem> listed_; // the plan's recordings as listed: the worker's until it posts them
    std::wstring shownSource_;       // the source whose recordings the list shows
    bool listing_ = false;           // the list shows recordings listed, not planned
    Worker planWorker_;              // after what it uses: joined before they go
    retime::Clock planClock_;
    std::vector<ImportItem> items_;
    ClockFound found_;                              // of the plan shown
    ClockFound requestClock_;                       // of the last plan made: a request's stretches
    std::vector<std::size_t> shownStretches_;       // those the plan shown corrects; empty: all
    bool clockLine_ = false, clockDismiss_ = false; // laid out with the line, and its button
    std::wstring clockProposed_;                    // the line whose way was proposed
    bool clockReplan_ = false;                      // it changed the way: planned again before the list counts as shown
    std::wstring cell_;
    retime::Clock recorderClock_; // when the recorder's time was typed
    // The references set through the row menu, by the recording's full path: when each really
    // ended, local.
    std::map<std::wstring, LocalDateTime> references_;

    // The run: the plan belongs to the worker until it reports it done.
    bool running_ = false;
    ImportRun run_;
    std::uint64_t runBytes_ = 0;
    std::size_t runFiles_ = 0;
    struct RunProgress {
        std::uint64_t bytes = 0;
        std::size_t files = 0, current = 0; // done, and the entry being copied
    };
    ui::RunHandOff<RunProgress> runProgress_;
    win::UniqueKernelHandle cancel_;
    Worker runWorker_;
};

// The window's program: shows it and runs its message loop; the exit code.
int RunImportWindow(ImportWindowOptions options);

} // namespace tollex::retimer::import_window
