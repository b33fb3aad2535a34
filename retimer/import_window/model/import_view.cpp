/*
 * Turns the rows of an import into the words the window shows, and holds no state: the caller owns
 * the rows and passes them in. ListedItems makes the first rows from the files found, all marked
 * kChecking, so that names can be shown before a plan exists. CellText, ExampleText and
 * PreviewText choose their words by each row's state and flags. After a run, CountItems reduces
 * the rows to an ImportCounts, which RunLineText and SummaryText put into words, so counting has
 * to come first.
 */
#include "retimer/import_window/model/import_view.h"

#include "retimer/ui/model/display.h"
#include "retimer/logic/digits.h"
#include "retimer/import_window/model/import_texts.h"
#include "retimer/logic/import_plan.h"

namespace tollex::retimer::import_window {

ImportCounts CountItems(const std::vector<ImportItem>& items) {
    ImportCounts counts;
    for (const ImportItem& item : items) {
        switch (item.state) {
        case ItemState::kImported:
            ++counts.imported;
            break;
        case ItemState::kAlreadyImported:
            ++counts.alreadyImported;
            break;
        case ItemState::kFailed:
            ++counts.failed;
            break;
        case ItemState::kNotReached:
            ++counts.notReached;
            break;
        // None of these is the outcome of a run, so such rows land in no state count, and the
        // counts can add up to less than the number of rows.
        case ItemState::kToImport:
        case ItemState::kCannot:
        case ItemState::kChecking:
            break;
        }
        counts.removed += item.removed;
        // Tied to kAlreadyImported so that retimed cannot exceed alreadyImported; SummaryText
        // words it as a part of that count.
        counts.retimed += item.state == ItemState::kAlreadyImported && item.retimed;
    }
    return counts;
}

std::vector<ImportItem> ListedItems(std::vector<retime::FileFacts> files, const std::vector<std::u16string>& sources) {
    retime::SortAsPlanned(files);
    std::vector<ImportItem> items;
    items.reserve(files.size());
    for (const retime::FileFacts& f : files) {
        const std::u16string below = retime::PathBelowSources(f.path, sources);
        ImportItem& item = items.emplace_back();
        item.source.assign(f.path.begin(), f.path.end());
        item.below.assign(below.begin(), below.end());
        item.size = f.size;
        // Needed because a new ImportItem starts as kToImport: ExampleText and PreviewText would
        // take the row for a planned one, though it has no destination yet.
        item.state = ItemState::kChecking;
    }
    return items;
}

std::wstring DriveText(std::wstring_view root, std::wstring_view label, std::size_t recordings) {
    // The length is tested first, which keeps the two indexes in range for a short root. "E:\"
    // passes and is cut to "E:" below, while "E:\REC" is a folder and stays whole.
    const bool drive = root.size() == 3 && root[1] == L':' && root[2] == L'\\';
    std::wstring text(drive ? root.substr(0, 2) : root);
    text += L"  ";
    if (drive || !label.empty())
        text += label.empty() ? std::wstring_view(import_texts::kUnlabelled) : label;
    text +=
        import_texts::Pick(L"（", L"（", L" (") + import_texts::Count(recordings) + import_texts::kRecordingsOnDrive;
    return text;
}

namespace {

// The part of `path` below `folder`, or the whole path where it is elsewhere.
std::wstring Below(const std::wstring& folder, const std::wstring& path) {
    // A common prefix is not enough: the next character must be a backslash, or the folder must
    // end in one. With folder "C:\Rec", "C:\Rec\a.wav" gives "a.wav", but "C:\Recordings\a.wav"
    // has an "o" at index 6 and is returned whole. For "D:\" the separator belongs to the folder,
    // so nothing more is skipped. The empty test guards back(), and the length test keeps the
    // index in range. The comparison is exact, case included.
    if (!folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        (path[folder.size()] == L'\\' || folder.back() == L'\\'))
        return path.substr(folder.size() + (folder.back() == L'\\' ? 0 : 1));
    return path;
}

std::wstring NameOf(const std::wstring& path) {
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring StatusOf(const ImportItem& item) {
    switch (item.state) {
    case ItemState::kToImport:
        return import_texts::kToImport.str();
    case ItemState::kAlreadyImported:
        // What becomes of its copy: its times changed, or why they are not.
        if (!item.reason.empty())
            return import_texts::kAlreadyImported.str() + import_texts::Pick(L"，", L"，", L"; ") +
                   ui::ReasonText(item.reason);
        return import_texts::kAlreadyImported.str();
    case ItemState::kCannot:
        return import_texts::kCannot + ui::ReasonText(item.reason);
    case ItemState::kImported:
        if (item.removed)
            return import_texts::kImportedRemoved.str();
        // remove is the request and removed the result; with the result tested first, only a row
        // whose original was to go and did not gets this text.
        if (item.remove)
            return import_texts::kImportedKept + ui::ReasonText(item.reason);
        return import_texts::kImported.str();
    case ItemState::kFailed:
        return import_texts::kFailed + ui::ReasonText(item.reason);
    case ItemState::kNotReached:
        return import_texts::kNotReached.str();
    case ItemState::kChecking:
        return import_texts::kChecking.str();
    }
    return {};
}

} // namespace

std::wstring ExampleText(const std::wstring& folder, const std::vector<ImportItem>& items) {
    for (const ImportItem& item : items)
        if (item.state == ItemState::kToImport || item.state == ItemState::kAlreadyImported)
            return import_texts::kExample + Below(folder, item.destination);
    return import_texts::kNoExample.str();
}

std::wstring CellText(const ImportItem& item, int column, const std::wstring& folder) {
    // Listed, not planned yet: its name and that it is being checked.
    if (item.state == ItemState::kChecking && column != kName && column != kStatus)
        return {};
    switch (column) {
    case kName:
        return item.below.empty() ? NameOf(item.source) : item.below;
    case kLength:
        return item.lengthKnown ? ui::LengthText(item.length) : texts::kLengthUnknown.str();
    case kNewCreation:
        return ui::StampText(item.times.creation, item.offsetShown, item.volume);
    case kNewLastWrite:
        return ui::StampText(item.times.lastWrite, item.offsetShown, item.volume);
    case kDestination:
        return item.state == ItemState::kCannot ? std::wstring() : Below(folder, item.destination);
    case kStatus:
        // A reference says so before its outcome.
        return (item.reference ? ui::ReferenceText(*item.reference) : std::wstring()) + StatusOf(item);
    }
    return {};
}

std::wstring SizeText(std::uint64_t bytes) {
    std::wstring text;
    if (bytes < 1024) {
        retime::AppendDecimal(text, static_cast<std::int64_t>(bytes));
        return text + import_texts::Pick(L" 字节", L" 位元組", L" bytes");
    }
    const bool mega = bytes >= 1024 * 1024;
    // Adding half a unit before the division rounds in whole numbers, without floating point: 1280
    // bytes gives (12800 + 512) / 1024 = 13 tenths, shown as 1.3 KB.
    const std::uint64_t unit = mega ? 1024 * 1024 : 1024;
    // Tenths, rounded half up.
    const std::uint64_t tenths = (bytes * 10 + unit / 2) / unit;
    retime::AppendDecimal(text, static_cast<std::int64_t>(tenths / 10));
    text += L'.';
    retime::AppendDecimal(text, static_cast<std::int64_t>(tenths % 10));
    return text + (mega ? L" MB" : L" KB");
}

// The total counts every row, including those that cannot be imported or are still being checked,
// so the other numbers need not add up to it; the size covers only what is to be copied.
std::wstring PreviewText(const std::vector<ImportItem>& items) {
    std::size_t toImport = 0, already = 0, retimes = 0;
    std::uint64_t bytes = 0;
    for (const ImportItem& item : items) {
        if (item.state == ItemState::kToImport) {
            ++toImport;
            bytes += item.size;
        }
        already += item.state == ItemState::kAlreadyImported;
        retimes += item.state == ItemState::kAlreadyImported && item.retime;
    }
    using import_texts::Count, import_texts::Pick;
    std::wstring text = Pick(L"共 ", L"共 ", L"") + Count(items.size()) +
                        Pick(L" 个录音，", L" 個錄音，", L" recordings, ") + Count(toImport) +
                        Pick(L" 个将导入（", L" 個將匯入（", L" to import (") + SizeText(bytes) +
                        Pick(L"）", L"）", L")");
    if (already)
        text += Pick(L"，", L"，", L", ") + Count(already) + Pick(L" 个已导入过", L" 個已匯入過", L" already imported");
    // retimes counts only rows that "already" counted too, so this bracket always has the clause
    // above to refer to.
    if (retimes)
        text += Pick(L"（其中 ", L"（其中 ", L" (") + Count(retimes) +
                Pick(L" 个副本将改时间）", L" 個副本將改時間）", L" of them to get new times)");
    return text;
}

// The number of recordings comes from the caller because ImportCounts has no count for rows that
// cannot be imported. What was removed or retimed is left to SummaryText.
std::wstring RunLineText(const ImportCounts& c, std::size_t recordings) {
    using import_texts::Count, import_texts::Pick;
    std::wstring text = Pick(L"共 ", L"共 ", L"") + Count(recordings) +
                        Pick(L" 个录音：已导入 ", L" 個錄音：已匯入 ", L" recordings: ") + Count(c.imported) +
                        Pick(L" 个", L" 個", L" imported");
    const wchar_t* comma = Pick(L"，", L"，", L", ");
    if (c.alreadyImported)
        text += comma + Count(c.alreadyImported) + Pick(L" 个已导入过", L" 個已匯入過", L" already imported");
    if (c.failed)
        text += comma + Count(c.failed) + Pick(L" 个未能导入", L" 個匯入失敗", L" failed");
    if (c.notReached)
        text += comma + Count(c.notReached) + Pick(L" 个没有导入", L" 個沒有匯入", L" not imported");
    return text;
}

// Each sentence after the first brings its own line break, so a count of zero leaves no blank
// line. The first is shown even when nothing was imported.
std::wstring SummaryText(const ImportCounts& c) {
    using import_texts::Count;
    using import_texts::Pick;
    std::wstring text = Pick(L"已导入 ", L"已匯入 ", L"") + Count(c.imported) +
                        Pick(L" 个录音。", L" 個錄音。", L" recordings imported.");
    if (c.alreadyImported)
        text += L"\n" + Count(c.alreadyImported) +
                Pick(L" 个以前已导入过，没有再导入。", L" 個以前已匯入過，沒有再匯入。",
                     L" were imported before and not again.");
    // Has to follow the sentence on earlier imports directly, as its wording points back to it.
    if (c.retimed)
        text +=
            Pick(L"\n其中 ", L"\n其中 ", L"\n") + Count(c.retimed) +
            Pick(L" 个副本已改为修正后的时间。", L" 個副本已改為修正後的時間。", L" of them got the corrected times.");
    if (c.removed)
        text += Pick(L"\n已从录音笔删除 ", L"\n已從錄音筆刪除 ", L"\n") + Count(c.removed) +
                Pick(L" 个。", L" 個。", L" removed from the recorder.");
    if (c.failed)
        text += L"\n" + Count(c.failed) +
                Pick(L" 个未能导入，原因见列表。", L" 個匯入失敗，原因見清單。",
                     L" could not be imported; the list says why.");
    if (c.notReached)
        text += Pick(L"\n已取消，", L"\n已取消，", L"\nCancelled; ") + Count(c.notReached) +
                Pick(L" 个没有导入。", L" 個沒有匯入。", L" not imported.");
    return text;
}

} // namespace tollex::retimer::import_window
