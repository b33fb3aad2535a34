#include "retimer/batch_window/model/file_table.h"

#include "retimer/ui/model/display.h"
#include "retimer/logic/natural_order.h"
#include "retimer/logic/reason_codes.h"
#include "retimer/logic/volume_rules.h"

#include <algorithm>

namespace tollex::retimer::batch_window {

namespace {

std::u16string Key(std::u16string_view path) {
    std::u16string key(path);
    for (char16_t& c : key)
        c = retime::FoldCase(c);
    return key;
}

unsigned Differing(const retime::FileTimes& a, const retime::FileTimes& b) {
    return (a.creation != b.creation ? retime::kCreation : 0u) |
           (a.lastAccess != b.lastAccess ? retime::kLastAccess : 0u) |
           (a.lastWrite != b.lastWrite ? retime::kLastWrite : 0u);
}

// A row's entry planned on the times from before a stopped run, made into one from the file's
// present times. Judged on the times the correction or a stopped run moves: already at the new
// times (the stopped run did it), still at the old ones (not reached), or at what a run of a
// correction since changed wrote; anything else was changed by something other than these
// runs and is left alone. The other times are left as they are now.
void FromPresentTimes(retime::PlanEntry& e, const Row::Stopped& stopped, const retime::FileTimes& present) {
    using retime::Outcome;
    const retime::FileTimes target = e.newTimes;
    const retime::VolumeKind volume = e.file.volume;
    e.file.times = present;
    e.newTimes = present;
    if (e.outcome != Outcome::kPlanned && e.outcome != Outcome::kUnchanged)
        return;
    // The last write is always judged: every way of finding a file's new times starts from it.
    const unsigned moved =
        Differing(target, stopped.before) | (stopped.wrote ? Differing(*stopped.wrote, stopped.before) : 0u);
    const unsigned mask = moved | retime::kLastWrite;
    if (moved == 0 && retime::SameTimes(volume, mask, present, stopped.before)) {
        e.outcome = Outcome::kUnchanged;
        return;
    }
    // Not reached first: where a platform keeps no creation time, a file whose creation alone
    // is to change reads as done and as not reached; written again, it gets the same times.
    const bool untouched = retime::SameTimes(volume, mask, present, stopped.before);
    if (!untouched && retime::JudgeReadBack(volume, mask, target, present).stored) {
        e.outcome = Outcome::kUnchanged;
        if (Differing(target, stopped.before) != 0)
            e.reason = retime::Reason(retime::Why::kCorrectedByStoppedRun);
        return;
    }
    const bool ours = stopped.wrote && retime::JudgeReadBack(volume, mask, *stopped.wrote, present).stored;
    if (!untouched && !ours) {
        e.outcome = Outcome::kSkipped;
        e.reason = retime::Reason(retime::Why::kChangedSinceListed);
        return;
    }
    if (mask & retime::kCreation)
        e.newTimes.creation = target.creation;
    if (mask & retime::kLastAccess)
        e.newTimes.lastAccess = target.lastAccess;
    if (mask & retime::kLastWrite)
        e.newTimes.lastWrite = target.lastWrite;
    e.outcome = e.Changed() ? Outcome::kPlanned : Outcome::kUnchanged;
}

retime::Ticks Pick(const retime::FileTimes& t, int which) {
    return which == 0 ? t.creation : which == 1 ? t.lastWrite : t.lastAccess;
}

} // namespace

void SortIndexes(std::vector<std::size_t>& indexes, const std::function<bool(std::size_t, std::size_t)>& less) {
    // One sort for every order the window needs; a tie goes by index, so that the order is
    // complete and a plain sort gives what a stable sort of sorted indexes would.
    std::sort(indexes.begin(), indexes.end(),
              [&](std::size_t a, std::size_t b) { return less(a, b) || (!less(b, a) && a < b); });
}

std::u16string_view NameOf(std::u16string_view path) {
    const auto slash = path.find_last_of(u"\\/");
    return slash == path.npos ? path : path.substr(slash + 1);
}

std::u16string_view FolderOf(std::u16string_view path) {
    const auto slash = path.find_last_of(u"\\/");
    return slash == path.npos ? std::u16string_view() : path.substr(0, slash + 1);
}

std::size_t FileTable::Add(std::vector<retime::FileFacts> files) {
    std::size_t added = 0;
    rows_.reserve(rows_.size() + files.size());
    keys_.reserve(keys_.size() + files.size());
    for (auto& f : files) {
        if (!keys_.insert(Key(f.path)).second)
            continue;
        Row row;
        row.id = nextId_++;
        row.facts = std::move(f);
        row.newTimes = row.facts.times;
        rows_.push_back(std::move(row));
        ++added;
    }
    const auto before = [](const Row& a, const Row& b) { return retime::PathBefore(a.facts.path, b.facts.path); };
    // The engine plans in this order; keeping the rows in it pairs plan entries with rows. A
    // listing in that order already (a start's files) needs no sort.
    if (added && !std::is_sorted(rows_.begin(), rows_.end(), before)) {
        std::vector<std::size_t> order(rows_.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        SortIndexes(order, [&](std::size_t a, std::size_t b) {
            return retime::PathBefore(rows_[a].facts.path, rows_[b].facts.path);
        });
        std::vector<Row> sorted;
        sorted.reserve(rows_.size());
        for (std::size_t i : order)
            sorted.push_back(std::move(rows_[i]));
        rows_ = std::move(sorted);
    }
    if (added) {
        Reindex();
        Resort();
    }
    return added;
}

std::size_t FileTable::Merge(FileTable&& other) {
    if (nextId_ == 1) { // no row was ever listed here, so no id of ours is out anywhere
        const int column = sortColumn_;
        const bool ascending = ascending_;
        *this = std::move(other);
        SortBy(column, ascending);
        return rows_.size();
    }
    std::vector<retime::FileFacts> files;
    files.reserve(other.rows_.size());
    for (Row& row : other.rows_)
        files.push_back(std::move(row.facts));
    other.Clear();
    return Add(std::move(files));
}

void FileTable::Remove(const std::vector<std::size_t>& rowIndexes) {
    std::vector<bool> gone(rows_.size(), false);
    for (std::size_t i : rowIndexes)
        if (i < gone.size())
            gone[i] = true;
    std::vector<Row> kept;
    kept.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (gone[i])
            keys_.erase(Key(rows_[i].facts.path));
        else
            kept.push_back(std::move(rows_[i]));
    }
    rows_ = std::move(kept);
    Reindex();
    Resort();
}

void FileTable::Clear() {
    rows_.clear();
    keys_.clear();
    order_.clear();
    rowOfId_.clear();
}

void FileTable::ReplaceWith(const retime::Plan& plan) {
    Clear();
    std::vector<retime::FileFacts> files;
    for (const auto& e : plan.entries)
        files.push_back(e.file);
    Add(std::move(files));
    if (plan.entries.size() != rows_.size())
        return;
    // The plan as its preview: what is to be written and why.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i].newTimes = plan.entries[i].newTimes;
        rows_[i].outcome = plan.entries[i].outcome;
        rows_[i].reason = plan.entries[i].reason;
    }
    Resort();
}

Row* FileTable::ById(std::uint32_t id) {
    if (id >= rowOfId_.size() || rowOfId_[id] == kNoRow)
        return nullptr;
    return &rows_[rowOfId_[id]];
}

void FileTable::Reindex() {
    rowOfId_.assign(nextId_, kNoRow);
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rowOfId_[rows_[i].id] = static_cast<std::uint32_t>(i);
}

std::size_t FileTable::ReferenceCount() const {
    return static_cast<std::size_t>(
        std::count_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.reference.has_value(); }));
}

retime::Plan FileTable::Preview(retime::Correction correction, const retime::Clock& clock, bool keepRunOutcomes) {
    std::vector<retime::FileFacts> files;
    files.reserve(rows_.size());
    for (const Row& row : rows_) {
        files.push_back(row.facts);
        // After a stopped run the correction is worked out on the times from before it.
        if (row.stopped)
            files.back().times = row.stopped->before;
        if (row.reference && correction.source == retime::OffsetSource::kReference)
            correction.references.push_back({row.facts.path, *row.reference});
    }
    if (correction.startFromLength)
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (!rows_[i].lengthRead)
                files[i].length = {false, 0, retime::Reason(retime::Why::kLengthNotReadYet)};
    retime::Plan plan = retime::BuildPlan(std::move(files), correction, clock);
    if (!plan.ok || plan.entries.size() != rows_.size())
        return plan;
    bool stopped = false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].stopped) {
            FromPresentTimes(plan.entries[i], *rows_[i].stopped, rows_[i].facts.times);
            stopped = true;
        }
    }
    if (stopped)
        retime::HoldBackStretches(plan);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        if (keepRunOutcomes && row.afterRun)
            continue;
        row.newTimes = plan.entries[i].newTimes;
        row.afterRun = false;
        row.outcome = plan.entries[i].outcome;
        row.reason = plan.entries[i].reason;
    }
    Resort();
    return plan;
}

void FileTable::TakeOutcomes(const retime::Plan& plan, bool correction, bool complete) {
    if (plan.entries.size() != rows_.size())
        return;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        Row& row = rows_[i];
        const retime::PlanEntry& e = plan.entries[i];
        if (correction && complete) {
            row.stopped.reset();
        } else if (correction) {
            if (!row.stopped)
                row.stopped = Row::Stopped{e.file.times, std::nullopt};
            if (e.outcome == retime::Outcome::kDone)
                row.stopped->wrote = e.newTimes;
        }
        rows_[i].outcome = plan.entries[i].outcome;
        rows_[i].reason = plan.entries[i].reason;
        // Only a file that was done has new times; every other one kept its own.
        rows_[i].newTimes =
            plan.entries[i].outcome == retime::Outcome::kDone ? plan.entries[i].newTimes : plan.entries[i].file.times;
        rows_[i].afterRun = true;
    }
    Resort();
}

void FileTable::SortBy(int column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    Resort();
}

void FileTable::Resort() {
    order_.resize(rows_.size());
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i] = i;
    if (sortColumn_ < 0)
        return;
    const int column = sortColumn_;
    auto less = [&](std::size_t ia, std::size_t ib) {
        const Row& a = rows_[ia];
        const Row& b = rows_[ib];
        switch (column) {
        case kName:
            return retime::NaturalCompare(NameOf(a.facts.path), NameOf(b.facts.path)) < 0;
        case kFolder:
            return retime::NaturalCompare(FolderOf(a.facts.path), FolderOf(b.facts.path)) < 0;
        case kLength: {
            // Lengths not known go after every known one.
            const bool ka = a.facts.length.known, kb = b.facts.length.known;
            if (ka != kb)
                return ka;
            return a.facts.length.ticks < b.facts.length.ticks;
        }
        case kCreation:
        case kLastWrite:
        case kLastAccess:
            return Pick(a.OldTimes(), column - kCreation) < Pick(b.OldTimes(), column - kCreation);
        case kNewCreation:
        case kNewLastWrite:
        case kNewLastAccess:
            return Pick(a.newTimes, column - kNewCreation) < Pick(b.newTimes, column - kNewCreation);
        case kStatus:
            return ui::StatusText(a.outcome, a.reason, a.afterRun) < ui::StatusText(b.outcome, b.reason, b.afterRun);
        case kStretch: // the engine's order is the stretches' order
            return false;
        }
        return false;
    };
    // Ties keep the engine's order, in either direction.
    const bool ascending = ascending_;
    SortIndexes(order_, [&](std::size_t a, std::size_t b) { return ascending ? less(a, b) : less(b, a); });
}

} // namespace tollex::retimer::batch_window
