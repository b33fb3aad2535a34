// The batch window's clock check: asked of the length reader's worker once every row's length
// is read, over the rows as they are then; its line above the list, the stretch of each row,
// the way of correcting proposed once for each finding, and the range a reference must keep.
#include "retimer/batch_window/batch_window.h"

#include "core/civil_time.h"
#include "medialength/recording_formats.h"
#include "retimer/ui/clock_line_view.h"
#include "retimer/ui/removable.h"
#include "retimer/engine/system_zone.h"
#include "retimer/engine/wide.h"
#include "retimer/ui/window_support.h"

namespace tollex::retimer::batch_window {

void BatchWindow::ScheduleClockCheck() {
    if (!Handle() || running_ || LengthsMissing() > 0)
        return;
    // Asked again only when the rows, their times or their lengths are not what it was asked of.
    std::vector<std::pair<std::uint32_t, retime::Ticks>> asked;
    std::vector<retime::Ticks> lengths;
    asked.reserve(table_.Rows().size());
    lengths.reserve(table_.Rows().size());
    // After a stopped run the correction is worked out on the times from before it (Preview): so
    // is the check, whose stretches say which files the correction is for.
    const auto checkedTimes = [](const Row& row) { return row.stopped ? row.stopped->before : row.facts.times; };
    for (const Row& row : table_.Rows()) {
        asked.emplace_back(row.id, checkedTimes(row).lastWrite);
        lengths.push_back(row.facts.length.known ? row.facts.length.ticks : -1);
    }
    if (asked == clockAsked_ && lengths == clockAskedLengths_)
        return;
    clockAsked_ = std::move(asked);
    clockAskedLengths_ = std::move(lengths);
    ClockFound found;
    // Only recordings: a text file beside them was not stamped by the recorder's clock.
    for (const Row& row : table_.Rows()) {
        if (!media::IsRecordingName(NameOf(row.facts.path)))
            continue;
        found.ids.push_back(row.id);
        found.files.push_back(row.facts);
        found.files.back().times = checkedTimes(row);
    }
    LengthReader::Job job{0, L"", [this, found = std::move(found)]() mutable {
                              const retime::Clock clock = ClockNow();
                              found.check = retime::CheckClock(found.files, clock);
                              // The recorder's time is exact only off the recorder itself: the
                              // newest stretch's files on a removable drive.
                              const bool atHand =
                                  !found.check.stretches.empty() &&
                                  ui::OnRemovableDrive(Wide(found.files[found.check.stretches.back().first].path));
                              found.line = ui::ClockLineOf(found.check, found.files, clock, atHand);
                              {
                                  Lock lock(clockLock_);
                                  clockChecked_ = std::move(found);
                              }
                              if (const HWND hwnd = Handle())
                                  ::PostMessageW(hwnd, ui::kClockChecked, 0, 0);
                          }};
    std::vector<LengthReader::Job> jobs;
    jobs.push_back(std::move(job));
    lengths_.Add(std::move(jobs));
}

void BatchWindow::OnClockChecked() {
    const std::vector<std::u16string> corrected = Chosen().only;
    {
        Lock lock(clockLock_);
        clock_ = std::move(clockChecked_);
        clockChecked_ = {};
    }
    clockFileOfId_.clear();
    for (std::size_t i = 0; i < clock_.ids.size(); ++i)
        clockFileOfId_[clock_.ids[i]] = i;
    ShowClockFound();
    ::InvalidateRect(list_, nullptr, FALSE);
    // The preview follows the files the way chosen is for, as this check finds them.
    if (!running_ && !waitingForLengths_ && Chosen().only != corrected)
        Refresh(/*keepRunOutcomes=*/true);
    // The way is proposed once for each finding, and only while the user has chosen none (the
    // shift of 0, no reference); the user may choose another.
    const std::wstring& text = clock_.line.text;
    if (text.empty() || text == clockProposed_ || running_ || waitingForLengths_)
        return;
    clockProposed_ = text;
    const retime::Correction chosen = panel_.Read();
    if (chosen.source != retime::OffsetSource::kShift || chosen.shift != 0 || table_.ReferenceCount() > 0)
        return;
    std::vector<int> rows;
    const auto& order = table_.Order();
    for (const std::size_t file : clock_.line.references)
        for (std::size_t view = 0; view < order.size(); ++view)
            if (table_.Rows()[order[view]].id == clock_.ids[file])
                rows.push_back(static_cast<int>(view));
    quiet_ = true;
    const bool proposed = ui::ProposeWay(clock_.line, panel_, kRecorderRadio, Control(kRecorderPicker), list_, rows);
    quiet_ = false;
    // Only a way chosen changes the preview; rows selected leave what the list shows (a run's
    // outcomes too).
    if (proposed && clock_.line.recorderNow)
        InputChanged();
}

void BatchWindow::ShowClockFound() {
    if (!Handle())
        return;
    const std::wstring text = clock_.line.text.empty()
                                  ? std::wstring()
                                  : ui::LineText(clock_.line, Button(kRecorderRadio).Checked()) +
                                        ui::OnlyText(clock_.check, clock_.files, StretchesOfChosen(panel_.Read()));
    if (ui::ShowClockLine(Control(kClockLine), text)) {
        clockLine_ = !clock_.line.text.empty();
        Relayout();
    }
}

std::vector<std::size_t> BatchWindow::StretchesOfChosen(const retime::Correction& chosen) const {
    std::vector<std::size_t> referenceFiles;
    for (const Row& row : table_.Rows())
        if (const std::size_t f = ClockFileOf(row); row.reference && f != retime::kNoRecording)
            referenceFiles.push_back(f);
    return ui::StretchesCorrected(clock_.check, chosen, referenceFiles);
}

retime::Correction BatchWindow::Chosen() const {
    retime::Correction chosen = panel_.Read();
    // A file the check did not see (added since, or not a recording) is not corrected with them.
    chosen.only = ui::FilesOf(clock_.check, clock_.files, StretchesOfChosen(chosen));
    return chosen;
}

std::size_t BatchWindow::ClockFileOf(const Row& row) const {
    const auto at = clockFileOfId_.find(row.id);
    return at == clockFileOfId_.end() ? retime::kNoRecording : at->second;
}

std::optional<std::wstring> BatchWindow::RefuseReference(const Row& row, const LocalDateTime& real) const {
    const std::size_t file = ClockFileOf(row);
    if (file == retime::kNoRecording)
        return std::nullopt;
    const retime::Clock clock = ClockNow();
    // What a reference makes of its file: its true end (UTC) less the last write checked.
    const auto offsetOf = [&](std::size_t f, const LocalDateTime& at) {
        const retime::FileFacts& facts = clock_.files[f];
        return clock.ToUtc(DateTimeToTicks(at), facts.volume) - facts.times.lastWrite;
    };
    std::vector<std::optional<retime::Ticks>> offsets(clock_.files.size());
    for (const Row& other : table_.Rows())
        if (const std::size_t f = ClockFileOf(other); other.reference && f != retime::kNoRecording && f != file)
            offsets[f] = offsetOf(f, *other.reference);
    return ui::RefuseReference(clock_.check, clock_.files, offsets, file, offsetOf(file, real), clock);
}

} // namespace tollex::retimer::batch_window
