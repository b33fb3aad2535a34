// Reads the batch corrector's report: UTF-8, tab-separated, a header row naming the columns.
// Columns are found by the words of their headers, so the order is the program's to choose.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tollex::retimer_test {

enum class Column {
    kPath,
    kLength,
    kOldCreation,
    kNewCreation,
    kOldLastWrite,
    kNewLastWrite,
    kOldLastAccess,
    kNewLastAccess,
    kOutcome,
    kReason,
    // An import's, after the others: a report of a correction has none of them.
    kStart,
    kDestination,
    kRecorder,
    kCode, // the reason's stable codes
};

struct ReportRow {
    std::vector<std::wstring> cells;
};

class Report {
public:
    // Reads `path`; none if missing, not UTF-8, or lacking a column.
    static std::optional<Report> Read(const std::wstring& path);

    const std::vector<std::wstring>& Header() const { return header_; }
    const std::vector<ReportRow>& Rows() const { return rows_; }
    // The row of a file by its full path (compared without a \\?\ prefix, case ignored).
    const ReportRow* Find(const std::wstring& path) const;
    std::wstring Cell(const ReportRow& row, Column column) const;
    // The cell of the file's row; "(no row)" when the file has none.
    std::wstring Of(const std::wstring& path, Column column) const;

private:
    std::vector<std::wstring> header_;
    std::vector<ReportRow> rows_;
    std::vector<size_t> index_; // column position by Column
};

// A length cell in seconds: plain seconds ("95.27") or H:MM:SS(.f); nothing when empty or other.
std::optional<double> LengthSeconds(const std::wstring& cell);

} // namespace tollex::retimer_test
