// The batch window's side of the length reader: the rows' lengths queued once the window is
// drawn, taken in as they come and drawn where they are on screen, and start from length
// waiting for them before a run.
#include "retimer/batch_window/batch_window.h"

#include "retimer/batch_window/model/batch_texts.h"
#include "retimer/engine/wide.h"
#include "retimer/ui/window_support.h"

#include <commctrl.h>

#include <algorithm>

namespace tollex::retimer::batch_window {

// Queues the lengths once the window has drawn what it shows now: a timer's message comes
// after every paint, and the reader's calls into the system no longer compete with showing it.
void BatchWindow::ScheduleLengths() {
    if (Handle() && ::SetTimer(Handle(), ui::kLengthsTimer, USER_TIMER_MINIMUM, nullptr)) {
        lengthsScheduled_ = true;
        return;
    }
    QueueLengths();
}

void BatchWindow::QueueLengths() {
    std::vector<LengthReader::Job> jobs;
    for (Row& row : table_.Rows()) {
        if (row.lengthRead || row.lengthQueued)
            continue;
        if (!row.facts.skip.empty()) { // a link: not opened at all
            row.lengthRead = true;
            row.facts.length = {false, 0, row.facts.skip};
            continue;
        }
        jobs.push_back({row.id, Wide(row.facts.path)});
        row.lengthQueued = true;
    }
    lengths_.Add(std::move(jobs));
}

bool BatchWindow::LengthsPending() { return lengthsScheduled_ || lengths_.Pending(); }

std::size_t BatchWindow::LengthsMissing() const {
    return static_cast<std::size_t>(
        std::count_if(table_.Rows().begin(), table_.Rows().end(), [](const Row& row) { return !row.lengthRead; }));
}

void BatchWindow::WaitForLengths() {
    waitingForLengths_ = true;
    lengthsWaitedFor_ = LengthsMissing();
    EnableInputs(false);
    ShowProgress(true);
    ShowLengthsProgress();
    if (lengthsScheduled_) {
        ::KillTimer(Handle(), ui::kLengthsTimer);
        lengthsScheduled_ = false;
    }
    QueueLengths();
}

void BatchWindow::ShowLengthsProgress() {
    const std::size_t missing = LengthsMissing();
    lengthsWaitedFor_ = std::max(lengthsWaitedFor_, missing);
    const std::size_t read = lengthsWaitedFor_ - missing;
    Progress().SetRange(lengthsWaitedFor_);
    Progress().SetPosition(read);
    View(kCurrentFileLabel).SetText(batch_texts::ReadingLengths(read, lengthsWaitedFor_).c_str());
}

void BatchWindow::StopWaitingForLengths() {
    waitingForLengths_ = false;
    ShowProgress(false);
    EnableInputs(true);
}

void BatchWindow::OnLengthsReady() {
    std::vector<LengthReader::Result> results = lengths_.Take();
    for (auto& r : results) {
        Row* row = table_.ById(r.id);
        if (!row)
            continue;
        row->facts.length = std::move(r.length);
        row->lengthRead = true;
    }
    ScheduleClockCheck();
    if (waitingForLengths_) {
        ShowLengthsProgress();
        if (LengthsMissing() == 0) {
            StopWaitingForLengths();
            ApplyClick();
            return;
        }
    }
    // Only start-from-length plans with lengths; otherwise they are only shown. Either way only
    // rows on screen are drawn again, and only when one of them has a new length.
    if (!running_ && panel_.StartFromLength()) {
        Refresh(true, /*redraw=*/false);
    } else if (table_.SortColumn() == kLength) {
        table_.SortBy(kLength, table_.SortAscending());
        ::InvalidateRect(list_, nullptr, FALSE);
        return;
    }
    RedrawRowsOnScreen(results);
}

void BatchWindow::RedrawRowsOnScreen(const std::vector<LengthReader::Result>& results) {
    const auto& order = table_.Order();
    const int top = ListView_GetTopIndex(list_);
    const int last = std::min<int>(top + ListView_GetCountPerPage(list_) + 1, static_cast<int>(order.size()));
    int first = -1, end = -1;
    for (int view = std::max(top, 0); view < last; ++view) {
        const std::uint32_t id = table_.Rows()[order[view]].id;
        if (std::any_of(results.begin(), results.end(), [id](const LengthReader::Result& r) { return r.id == id; })) {
            if (first < 0)
                first = view;
            end = view;
        }
    }
    if (first >= 0)
        ListView_RedrawItems(list_, first, end);
}

} // namespace tollex::retimer::batch_window
