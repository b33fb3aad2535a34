// The import window's preview: the request read from the controls, planned on a worker, shown.
#include "retimer/import_window/import_window.h"

#include "retimer/import_window/import_window_messages.h"
#include "win32/control_views.h"
#include "retimer/ui/model/display.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/import_window/model/import_view.h"
#include "retimer/engine/long_path.h"
#include "core/paths.h"
#include "retimer/engine/wide.h"
#include "retimer/engine/system_zone.h"
#include "retimer/engine/test_seams.h"

#include <commctrl.h>
#include <utility>

namespace tollex::retimer::import_window {

ImportRequest ImportWindow::ReadRequest() const {
    ImportRequest r;
    r.source = Source();
    r.folder = Folder();
    r.dayFolders = win::ButtonView(Control(kDayFoldersCheck)).Checked();
    r.datedNames = win::ButtonView(Control(kDatedNameRadio)).Checked();
    r.remove = win::ButtonView(Control(kRemoveCheck)).Checked();
    r.correction = panel_.Read();
    // A reference counts while its recording is still there below the source.
    const std::wstring below = paths::WithTrailingSeparator(r.source);
    if (r.correction.source == retime::OffsetSource::kReference && !below.empty())
        for (const auto& [path, real] : references_)
            if (path.starts_with(below) && ::GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES)
                r.correction.references.push_back({U16(path), real});
    r.clock = ClockNow();
    r.clock.utcNow = recorderClock_.utcNow; // the recorder's offset is fixed by when its time was typed
    // The stretches of the last check that the correction is for; OnPlanDone plans again where
    // this plan's check finds others.
    r.correction.only = CorrectedPaths(requestClock_, r.correction);
    return r;
}

void ImportWindow::Refresh(bool forRun) {
    if (!Handle() || quiet_ || running_)
        return;
    if (planning_) {
        replan_ = true;
        // A plan for the run asked for ("开始导入") stays one when the inputs change under it.
        replanForRun_ = replanForRun_ || forRun || planForRun_;
        return;
    }
    StartPlan(forRun);
}

void ImportWindow::StartPlan(bool forRun) {
    planRequest_ = ReadRequest();
    planForRun_ = forRun;
    planning_ = true;
    ::SetPropW(Handle(), kPlanningProperty, reinterpret_cast<HANDLE>(1));
    // Where the list shows nothing of this source yet, it shows the recordings once listed; what
    // it shows of the source stays until the new plan is made.
    const bool listFirst = planRequest_.source != shownSource_;
    const auto plan = [this, listFirst] {
        // Tests only: each plan takes this much longer, after its listing.
        const auto pause = TestSeamNumber(L"TOLLEX_RETIMER_TEST_PLAN_DELAY");
        bool paused = false;
        const auto wait = [&] {
            if (pause && !std::exchange(paused, true))
                ::Sleep(static_cast<DWORD>(*pause));
        };
        const auto listed = [&](const Recordings& recordings, const std::vector<std::u16string>& sources) {
            if (listFirst) {
                listed_ = ListedItems(recordings.files, sources);
                ::PostMessageW(Handle(), kPlanListed, 0, 0);
            }
            wait();
        };
        if (const auto late = TestSeamNumber(L"TOLLEX_RETIMER_TEST_LIST_DELAY")) // tests only: before it lists
            ::Sleep(static_cast<DWORD>(*late));
        const ImportRequest& request = planRequest_;
        planned_ = request.source.empty() || request.folder.empty()
                       ? PreparedImport{}
                       : PrepareRequest(request, planForRun_, &memo_, listed);
        wait(); // nothing listed
        planFound_ = FindClock(planned_, request.clock);
    };
    const bool started = planWorker_.Start([this, plan] {
        plan();
        ::PostMessageW(Handle(), kPlanDone, 0, 0);
    });
    if (!started) { // without a thread, here
        plan();
        ::PostMessageW(Handle(), kPlanDone, 0, 0);
    }
}

void ImportWindow::OnPlanListed() {
    // A plan whose inputs changed meanwhile is dropped, and so is its listing.
    if (!planning_ || replan_) {
        listed_.clear();
        return;
    }
    ShowListing(std::move(listed_), planRequest_.source, planRequest_.folder);
    listed_.clear();
}

void ImportWindow::ShowListing(std::vector<ImportItem> items, const std::wstring& source, const std::wstring& folder) {
    items_ = std::move(items);
    listing_ = true;
    shownSource_ = source;
    // The clock check of the plan shown before is another source's.
    found_ = ClockFound{};
    shownStretches_.clear();
    ::SetWindowTextW(Control(kExampleLabel), ExampleText(folder, items_).c_str());
    ::SetWindowTextW(Control(kSummaryLabel), import_texts::Checking(items_.size()).c_str());
    ListView_SetItemCountEx(list_, static_cast<int>(items_.size()), LVSICF_NOSCROLL);
    ::InvalidateRect(list_, nullptr, FALSE);
    ShowClock();
}

void ImportWindow::OnPlanDone() {
    if (!planning_)
        return;
    planWorker_.Join();
    planning_ = false;
    if (replan_) {
        // Made of inputs that are no longer the window's: dropped, its recordings let go.
        const bool forRun = replanForRun_;
        replan_ = replanForRun_ = false;
        planned_ = PreparedImport{};
        StartPlan(forRun);
        return;
    }
    if (CorrectedPaths(planFound_, planRequest_.correction) != planRequest_.correction.only) {
        // Its recordings' stretches are not those the correction was given for: never shown, nor run.
        requestClock_ = std::move(planFound_);
        planFound_ = ClockFound{};
        const bool forRun = planForRun_;
        planned_ = PreparedImport{};
        StartPlan(forRun);
        return;
    }
    requestClock_ = planFound_;
    prepared_ = std::move(planned_);
    planned_ = PreparedImport{};
    found_ = std::move(planFound_);
    planFound_ = ClockFound{};
    shownStretches_ = StretchesCorrected(found_, planRequest_.correction);
    planClock_ = planRequest_.clock;
    ShowPlan();
    if (clockReplan_ && !planForRun_) { // the way the clock check proposed, planned at once
        clockReplan_ = false;
        StartPlan(false);
        return;
    }
    clockReplan_ = false;
    ::RemovePropW(Handle(), kPlanningProperty);
    if (planForRun_)
        StartRun();
}

void ImportWindow::ShowPlan() {
    const ImportRequest& request = planRequest_;
    shownSource_ = request.source;
    listing_ = false;
    items_ = ItemsOf(prepared_.plan, planClock_, false);
    MarkReferences();
    std::wstring summary = PreviewText(items_);
    if (!prepared_.ok && !request.source.empty() && !request.folder.empty())
        summary = import_texts::kCannot + ui::ReasonText(prepared_.error);
    ::SetWindowTextW(Control(kExampleLabel), ExampleText(request.folder, items_).c_str());
    ::SetWindowTextW(Control(kSummaryLabel), summary.c_str());
    ListView_SetItemCountEx(list_, static_cast<int>(items_.size()), LVSICF_NOSCROLL);
    ::InvalidateRect(list_, nullptr, FALSE);
    ShowClock();
}

} // namespace tollex::retimer::import_window
