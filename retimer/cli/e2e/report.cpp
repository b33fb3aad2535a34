/*
 * Parses a report once, then answers lookups by path and column. Read checks the bytes, splits
 * them into lines and cells, and lets the first non-empty line fill index_, which maps a Column to
 * a cell position. Find and Of fetch text through Cell, so they depend on that mapping and not on
 * a fixed order. LengthSeconds works on the text of a single cell.
 */
#include "retimer/cli/e2e/report.h"

#include "tests/support/test_files.h"
#include "tests/support/utf8.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace tollex::retimer_test {
namespace {

using test_support::ReadShared;
using test_support::Wide;

// Empty cells are kept so that positions line up with the header: "a\t\tb" gives "a", "" and "b".
// For the last cell tab is npos, and the oversized count makes substr take the rest.
std::vector<std::wstring> SplitTabs(const std::wstring& line) {
    std::vector<std::wstring> cells;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find(L'\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::wstring::npos)
            return cells;
        start = tab + 1;
    }
}

// Drops spaces and punctuation and lowers the rest, so "Old last-write" and "old_last_write" both
// become "oldlastwrite".
std::wstring Folded(std::wstring text) {
    std::wstring out;
    for (wchar_t c : text)
        if (std::iswalnum(c))
            out += static_cast<wchar_t>(std::towlower(c));
    return out;
}

bool Has(const std::wstring& folded, const wchar_t* word) { return folded.find(word) != std::wstring::npos; }

// Which column a header names, by its words: "old last write", "new_creation", "Outcome"...
std::optional<Column> ColumnOf(const std::wstring& header) {
    const std::wstring h = Folded(header);
    const bool isOld = Has(h, L"old") || Has(h, L"before");
    const bool isNew = Has(h, L"new") || Has(h, L"after");
    // A time column needs exactly one side. Other headers fall through, so "old path", which names
    // no time, still becomes kPath.
    if (isOld != isNew) {
        if (Has(h, L"creat"))
            return isOld ? Column::kOldCreation : Column::kNewCreation;
        if (Has(h, L"write") || Has(h, L"modif"))
            return isOld ? Column::kOldLastWrite : Column::kNewLastWrite;
        if (Has(h, L"access"))
            return isOld ? Column::kOldLastAccess : Column::kNewLastAccess;
    }
    if (h == L"code")
        return Column::kCode;
    if (Has(h, L"path") || h == L"file")
        return Column::kPath;
    if (Has(h, L"length") || Has(h, L"duration"))
        return Column::kLength;
    if (Has(h, L"outcome") || Has(h, L"result") || Has(h, L"status"))
        return Column::kOutcome;
    if (Has(h, L"reason") || Has(h, L"note") || Has(h, L"message"))
        return Column::kReason;
    if (Has(h, L"start") || Has(h, L"began"))
        return Column::kStart;
    if (Has(h, L"destination") || Has(h, L"copy"))
        return Column::kDestination;
    if (Has(h, L"recorder"))
        return Column::kRecorder;
    return std::nullopt;
}

std::wstring Plain(const std::wstring& path) { return path.rfind(L"\\\\?\\", 0) == 0 ? path.substr(4) : path; }

} // namespace

std::optional<Report> Report::Read(const std::wstring& path) {
    std::optional<std::string> bytes = ReadShared(path);
    if (!bytes)
        return std::nullopt;
    std::string text = *bytes;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    // The empty test comes first because MultiByteToWideChar also returns 0 for a zero length. An
    // empty text is turned down below, for want of columns.
    if (!text.empty() &&
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0) == 0)
        return std::nullopt;
    const std::wstring wide = Wide(text);
    Report report;
    report.index_.assign(static_cast<size_t>(Column::kCode) + 1, SIZE_MAX);
    size_t start = 0;
    bool first = true;
    while (start < wide.size()) {
        size_t end = wide.find(L'\n', start);
        if (end == std::wstring::npos)
            end = wide.size();
        std::wstring line = wide.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (first) {
            report.header_ = SplitTabs(line);
            // When two headers map to the same column, the first keeps it.
            for (size_t i = 0; i < report.header_.size(); ++i)
                if (std::optional<Column> c = ColumnOf(report.header_[i]))
                    if (report.index_[static_cast<size_t>(*c)] == SIZE_MAX)
                        report.index_[static_cast<size_t>(*c)] = i;
            first = false;
        } else {
            report.rows_.push_back({SplitTabs(line)});
        }
    }
    // The enum's order matters here: kPath through kReason must all have been found, while the
    // columns after kReason may stay at SIZE_MAX.
    const auto required = report.index_.begin() + static_cast<std::ptrdiff_t>(Column::kReason) + 1;
    if (std::find(report.index_.begin(), required, SIZE_MAX) != required)
        return std::nullopt;
    return report;
}

// The first matching row wins. The pointer leads into rows_, so it must not outlive this Report.
const ReportRow* Report::Find(const std::wstring& path) const {
    const std::wstring wanted = Plain(path);
    for (const ReportRow& row : rows_) {
        const std::wstring cell = Plain(Cell(row, Column::kPath));
        if (CompareStringOrdinal(cell.c_str(), static_cast<int>(cell.size()), wanted.c_str(),
                                 static_cast<int>(wanted.size()), TRUE) == CSTR_EQUAL)
            return &row;
    }
    return nullptr;
}

std::wstring Report::Cell(const ReportRow& row, Column column) const {
    // A column the header lacks has SIZE_MAX here, which fails the bounds test and gives an empty
    // string, as a row that is too short does.
    const size_t i = index_[static_cast<size_t>(column)];
    return i < row.cells.size() ? row.cells[i] : std::wstring();
}

std::wstring Report::Of(const std::wstring& path, Column column) const {
    const ReportRow* row = Find(path);
    return row ? Cell(*row, column) : L"(no row)";
}

std::optional<double> LengthSeconds(const std::wstring& cell) {
    if (cell.empty())
        return std::nullopt;
    // For "1:02:03.5" the first colon makes total 60, the second (60 + 2) * 60 = 3720, and the
    // remaining part is 3.5, giving 3723.5. A nonzero scale means the point has been passed, after
    // which another point or a colon is refused.
    double total = 0, part = 0, scale = 0;
    for (wchar_t c : cell) {
        if (c >= L'0' && c <= L'9') {
            if (scale > 0) {
                part += (c - L'0') * scale;
                scale /= 10;
            } else {
                part = part * 10 + (c - L'0');
            }
        } else if (c == L'.' && scale == 0) {
            scale = 0.1;
        } else if (c == L':' && scale == 0) {
            total = (total + part) * 60;
            part = 0;
        } else if (c == L's' || c == L' ') {
            break;
        } else {
            return std::nullopt;
        }
    }
    return total + part;
}

} // namespace tollex::retimer_test
