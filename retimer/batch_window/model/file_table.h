// The batch window's rows: the listed files in the engine's order, their lengths, references
// and preview, and the order the list shows them in.
#pragma once

#include "retimer/logic/plan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <string>
#include <vector>

namespace tollex::retimer::batch_window {

enum Column {
    kName,
    kFolder,
    kLength,
    kCreation,
    kLastWrite,
    kLastAccess,
    kNewCreation,
    kNewLastWrite,
    kNewLastAccess,
    kStatus,
    kStretch, // the clock check's stretch (clock_line.h)
    kColumnCount,
};

struct Row {
    std::uint32_t id = 0;
    retime::FileFacts facts;
    bool lengthRead = false;
    bool lengthQueued = false;              // handed to the length reader
    std::optional<LocalDateTime> reference; // the real end of the recording, local
    retime::FileTimes newTimes;
    retime::Outcome outcome = retime::Outcome::kUnchanged;
    std::string reason;
    bool afterRun = false; // outcome and reason are a run's, not the preview's
    // Set once a correction run over this row stopped before every file was done (cancelled,
    // the window closed, a file that failed): the times before that run, and what a run wrote
    // here since. Every correction until a run is complete is worked out on `before`, so that
    // no file is moved twice for one correction.
    struct Stopped {
        retime::FileTimes before;
        std::optional<retime::FileTimes> wrote;
    };
    std::optional<Stopped> stopped;

    // The times the old columns show: from before a stopped run, else the file's own.
    const retime::FileTimes& OldTimes() const { return stopped ? stopped->before : facts.times; }
};

class FileTable {
public:
    // Adds the files not listed yet (by path, but for case); how many were new.
    std::size_t Add(std::vector<retime::FileFacts> files);
    // Adds the rows of a table made elsewhere (a worker's); how many were new.
    std::size_t Merge(FileTable&& other);
    void Remove(const std::vector<std::size_t>& rowIndexes);
    void Clear();
    // The files of a plan replace the list, with the plan as their preview (undo shows the
    // run it undoes); the plan must be in the engine's order.
    void ReplaceWith(const retime::Plan& plan);

    std::vector<Row>& Rows() { return rows_; }
    const std::vector<Row>& Rows() const { return rows_; }
    Row* ById(std::uint32_t id);

    // The plan of the correction (its references taken from the rows) over every row; the
    // preview follows it. Rows a run has reported on keep what it wrote and how it went while
    // `keepRunOutcomes` is on.
    retime::Plan Preview(retime::Correction correction, const retime::Clock& clock, bool keepRunOutcomes);
    // A run's outcomes, by the plan's entries (the rows' order). After a correction run that
    // did not do every file it planned (`complete` off), every row keeps the times from before
    // it (Row::stopped); after a complete one, none does.
    void TakeOutcomes(const retime::Plan& plan, bool correction = false, bool complete = true);
    std::size_t ReferenceCount() const;

    // The shown order: indexes into Rows(), sorted by a column.
    const std::vector<std::size_t>& Order() const { return order_; }
    void SortBy(int column, bool ascending);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return ascending_; }

private:
    void Resort();
    void Reindex();

    std::vector<Row> rows_;
    std::unordered_set<std::u16string> keys_; // folded paths
    std::vector<std::size_t> order_;
    std::vector<std::uint32_t> rowOfId_; // by id; kNoRow for ids not listed
    static constexpr std::uint32_t kNoRow = 0xFFFFFFFF;
    std::uint32_t nextId_ = 1;
    int sortColumn_ = -1; // the engine's order
    bool ascending_ = true;
};

// Sorts indexes by `less`, ties kept in index order.
void SortIndexes(std::vector<std::size_t>& indexes, const std::function<bool(std::size_t, std::size_t)>& less);

std::u16string_view NameOf(std::u16string_view path);
std::u16string_view FolderOf(std::u16string_view path);

} // namespace tollex::retimer::batch_window
