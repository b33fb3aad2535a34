/*
 * Works out from a plan's recordings whether the recorder's clock was wrong, and turns the finding
 * into what the import window says and corrects. FindClock makes a ClockFound, and the free
 * functions read it for the stretches a correction covers, the clock's offset and whether an end
 * time fits. The window's methods keep it in found_ and pass it on with the rows' references. Row
 * i of the list, entry i of the plan, files[i] and check.recordings[i] are one recording, so their
 * order must stay the same. Dismissal empties LineOf, which ends both the line and the limit to
 * some stretches.
 */
#include "retimer/import_window/import_clock.h"

#include "core/civil_time.h"
#include "retimer/ui/model/clock_texts.h"
#include "retimer/logic/natural_order.h"

#include <cstdlib>

namespace tollex::retimer::import_window {

ClockFound FindClock(const PreparedImport& prepared, const retime::Clock& clock) {
    ClockFound found;
    found.files.reserve(prepared.plan.entries.size());
    for (const retime::ImportEntry& e : prepared.plan.entries)
        found.files.push_back(e.source);
    found.check = retime::CheckClock(found.files, clock, prepared.remembered);
    found.line = ui::ClockLineOf(found.check, found.files, clock);
    found.recorders = prepared.recorders;
    // One recorder that remembers the dismissal is enough to silence the line for the whole
    // import.
    for (const RecorderIdentity& r : prepared.recorders)
        if (const auto memo = RecorderMemory(r.name).Read(); memo && memo->dismissed)
            found.dismissed = true;
    return found;
}

std::vector<std::size_t> StretchesCorrected(const ClockFound& found, const retime::Correction& correction) {
    // With no line there is no limit: the empty result stands for every recording, not for none.
    if (LineOf(found).empty())
        return {};
    std::vector<std::size_t> referenceFiles;
    // References carry paths while the check works by index, so each is looked up among the files.
    // One whose path is not in this plan adds nothing.
    for (const retime::Reference& r : correction.references)
        for (std::size_t i = 0; i < found.files.size(); ++i)
            if (retime::SamePath(found.files[i].path, r.path))
                referenceFiles.push_back(i);
    return ui::StretchesCorrected(found.check, correction, referenceFiles);
}

std::vector<std::u16string> CorrectedPaths(const ClockFound& found, const retime::Correction& correction) {
    return ui::FilesOf(found.check, found.files, StretchesCorrected(found, correction));
}

namespace {

// What a reference makes of its recording: its true end (UTC) less its last write.
retime::Ticks OffsetOf(const retime::FileFacts& file, const LocalDateTime& real, const retime::Clock& clock) {
    // Positive when the recorder's clock was slow. A last write of 01:00 UTC for a recording that
    // really ended at 10:00 local time, at UTC+8, gives 02:00 - 01:00 = +1 hour.
    return clock.ToUtc(DateTimeToTicks(real), file.volume) - file.times.lastWrite;
}

} // namespace

std::optional<retime::Ticks> KnownOffset(const ClockFound& found, const PreparedImport& prepared,
                                         const std::vector<std::optional<LocalDateTime>>& references,
                                         const retime::Clock& clock) {
    // The recorder's own time, when given, wins over any reference.
    if (prepared.recorderOffset)
        return prepared.recorderOffset;
    // Without this the size less one below would wrap round to a huge index.
    if (found.check.stretches.empty())
        return std::nullopt;
    const std::size_t newest = found.check.stretches.size() - 1;
    // The first row that qualifies decides. References on older stretches are passed over, as the
    // clock may have been set since then.
    for (std::size_t i = 0; i < references.size() && i < found.files.size(); ++i)
        if (references[i] && found.check.recordings[i].stretch == newest)
            return OffsetOf(found.files[i], *references[i], clock);
    return std::nullopt;
}

std::wstring OffsetSentence(retime::Ticks offset, const retime::Clock& clock) {
    // The sign does not matter here, and an offset of exactly 2 seconds is already spoken of.
    if (std::llabs(offset) < 2 * retime::kSecond)
        return L"";
    // From what the clock shows now to the time now, in the calendar.
    const retime::Ticks now = clock.utcNow + clock.offset;
    // The clock shows the true time less the offset: at 12:00 with an offset of +1 hour it shows
    // 11:00, so the span runs from 11:00 to 12:00 and the clock is slow. For a negative offset the
    // first time is the later one.
    return clock_texts::ClockOff(offset > 0, ui::SpanText(now - offset, now));
}

std::optional<std::wstring> RefuseReference(const ClockFound& found, std::size_t row, const LocalDateTime& real,
                                            const std::vector<std::optional<LocalDateTime>>& references,
                                            const retime::Clock& clock) {
    // A row the check does not know is not refused.
    if (row >= found.files.size())
        return std::nullopt;
    std::vector<std::optional<retime::Ticks>> offsets(found.files.size());
    // The row's own earlier reference is left out, since the new one replaces it and must not be
    // measured against it.
    for (std::size_t i = 0; i < references.size() && i < found.files.size(); ++i)
        if (references[i] && i != row)
            offsets[i] = OffsetOf(found.files[i], *references[i], clock);
    return ui::RefuseReference(found.check, found.files, offsets, row, OffsetOf(found.files[row], real, clock), clock);
}

} // namespace tollex::retimer::import_window

// The window's side.
#include "retimer/import_window/import_window.h"

#include "retimer/ui/clock_line_view.h"
#include "win32/control_views.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/engine/system_zone.h"

namespace tollex::retimer::import_window {

void ImportWindow::ShowClock() {
    // LineOf returns a new string; binding it to a const reference keeps it alive to the end of
    // the method.
    const std::wstring& found = LineOf(found_);
    // The way is proposed once for each finding, never into a plan made for the run, and only
    // while the user has chosen none ("不修正", no reference); the user may choose another.
    if (!found.empty() && found != clockProposed_ && !running_ && !planForRun_) {
        // Noted before the user's choice is looked at, so a finding that met a choice already made
        // is not proposed later, when that choice is taken back.
        clockProposed_ = found;
        if (panel_.Read().source == retime::OffsetSource::kNone && references_.empty()) {
            std::vector<int> rows;
            for (const std::size_t file : found_.line.references)
                rows.push_back(static_cast<int>(file)); // the list shows the plan's entries in order
            // ProposeWay has to run first, as it changes the panel; recorderNow only decides
            // whether the plan must be made again.
            if (ui::ProposeWay(found_.line, panel_, kRecorderRadio, Control(kRecorderPicker), list_, rows) &&
                found_.line.recorderNow)
                clockReplan_ = true;
        }
    }
    // The plan shown corrects only the stretches its correction is for: the line says which.
    const std::wstring text = found.empty()
                                  ? found
                                  : ui::LineText(found_.line, win::ButtonView(Control(kRecorderRadio)).Checked()) +
                                        ui::OnlyText(found_.check, found_.files, shownStretches_);
    // The button needs a recorder to remember the answer, so a line can stand without it.
    const bool dismiss = !found.empty() && !found_.recorders.empty();
    const bool moved = ui::ShowClockLine(Control(kClockLine), text);
    ::ShowWindow(Control(kClockDismissButton), dismiss ? SW_SHOWNA : SW_HIDE);
    if (moved || dismiss != clockDismiss_) {
        // Arrange reads both flags, so they are set before Relayout. With nothing changed the
        // layout is left alone.
        clockLine_ = !text.empty();
        clockDismiss_ = dismiss;
        Relayout();
    }
}

void ImportWindow::DismissClockClick() {
    // Remembered for the next import of the recorder; shown no more for this one.
    for (const RecorderIdentity& r : found_.recorders)
        RecorderMemory(r.name).SetDismissed(true);
    // Both copies are marked: found_ silences the line at once, and requestClock_ carries the
    // answer on. ShowClock then hides the button just clicked, which is why the focus goes to the
    // list at the end.
    found_.dismissed = true;
    requestClock_.dismissed = true;
    ShowClock();
    Refresh(false); // the correction, if any, for every recording again
    ::SetFocus(list_);
}

// Keeps an empty slot for a row without a reference, so that the index is still the row.
std::vector<std::optional<LocalDateTime>> ImportWindow::RowReferences() const {
    std::vector<std::optional<LocalDateTime>> references;
    references.reserve(items_.size());
    for (const ImportItem& item : items_)
        references.push_back(item.reference);
    return references;
}

std::optional<std::wstring> ImportWindow::RefuseReference(std::size_t row, const LocalDateTime& real) const {
    return import_window::RefuseReference(found_, row, real, RowReferences(), ClockNow());
}

std::wstring ImportWindow::SetClockQuestion() const {
    const retime::Clock clock = ClockNow();
    // An unknown offset, or one under 2 seconds, leaves the plain question without a sentence
    // before it.
    if (const auto offset = KnownOffset(found_, prepared_, RowReferences(), clock)) {
        const std::wstring said = OffsetSentence(*offset, clock);
        if (!said.empty())
            return said + L"\n" + import_texts::kSetClock.str();
    }
    return import_texts::kSetClock.str();
}

void ImportWindow::RememberClockSet() const {
    // Read once, so that all the recorders remember the same moment.
    const retime::Ticks now = ClockNow().utcNow;
    for (const RecorderIdentity& r : prepared_.recorders)
        RecorderMemory(r.name).SetClockSet(now);
}

} // namespace tollex::retimer::import_window
