#include "cli_texts.h"

namespace tollex::retime {

namespace {

constexpr SaidWords kEnglish[] = {
    {Said::kBadLanguage, "retimer: bad argument \"{1}\": takes zh-Hans, zh-Hant or en"},
    {Said::kWouldChange, "would change"},
    {Said::kNotReached, "not reached"},
    {Said::kUnchanged, "unchanged"},
    {Said::kDone, "done"},
    {Said::kRefused, "refused"},
    {Said::kSkipped, "skipped"},
    {Said::kFailed, "failed"},
    {Said::kCreationChange, "creation    {1} -> {2}"},
    {Said::kLastWriteChange, "last write  {1} -> {2}"},
    {Said::kLastAccessChange, "last access {1} -> {2}"},
    {Said::kNoFileChanged, "retimer: {1}; no file was changed"},
    {Said::kCorrectionSummary, "retimer: {1} files: {2} done, {3} unchanged, {4} refused, {5} skipped, {6} failed"},
    {Said::kCorrectionSummaryDry,
     "retimer: {1} files (dry run, nothing written): {2} would change, {3} unchanged, {4} refused, {5} skipped, {6} failed"},
    {Said::kTimesShown, "; times shown in local time by the rule of each date, on FAT at the offset now, {1}"},
    {Said::kJournalIs, "journal: {1}"},
    {Said::kReferenceNotAFile, "retimer: bad argument \"--reference={1}@...\": not a file name"},
    {Said::kReportNotWritten, "retimer: the report {1} cannot be written (error {2})"},
    {Said::kReportNamesFile, "it names {1}, which this run reads or writes"},
    {Said::kReportInsideFolder, "it is inside {1}, which this run only reads"},
    {Said::kReportRefused, "retimer: bad argument \"--report={1}\": {2}; nothing was done"},
    {Said::kNoJournalIn, "retimer: bad argument \"--undo\": no journal in {1}"},
    {Said::kUndoUnreadable, "retimer: bad argument \"--undo={1}\": {2}"},
    {Said::kNotAJournal, "retimer: bad argument: {1} is not a journal of this program ({2})"},
    {Said::kJournalLineUnused, "retimer: journal {1}, {2}; that line is not used"},
    {Said::kUndoing, "retimer: undoing {1}"},
    {Said::kUndoingUnfinished, "retimer: undoing {1} (a run that did not finish)"},
    {Said::kWouldImport, "would import"},
    {Said::kAlreadyImported, "already imported"},
    {Said::kImported, "imported"},
    {Said::kBegan, "began {1}; the copy's creation {2}, last write {3}"},
    {Said::kWouldRemove, "would remove from the recorder"},
    {Said::kKeptOnRecorder, "kept on the recorder"},
    {Said::kRemovedFromRecorder, "removed from the recorder"},
    {Said::kKeptReadOnly, "kept on the recorder: read-only"},
    {Said::kImportToNotAName, "retimer: bad argument \"--import-to={1}\": not a folder name"},
    {Said::kImportToAFile, "retimer: bad argument \"--import-to={1}\": a file, not a folder"},
    {Said::kNoRecordingCopied, "retimer: {1}; no recording was copied"},
    {Said::kStrangeTemporary, "left as it is: {1}\n    named as a temporary copy, but no journal of this program names it"},
    {Said::kImportStopped, "retimer: the import stopped: {1}"},
    {Said::kImportCancelled, "retimer: the import was stopped before its end"},
    {Said::kImportSummary,
     "retimer: import of {1} recordings to {2}: {3} imported, {4} already imported, {5} skipped, {6} failed"},
    {Said::kImportSummaryDry, "retimer: import of {1} recordings to {2} (dry run, nothing written): {3} would import, "
                              "{4} already imported, {5} skipped, {6} failed"},
    {Said::kImportNotReached, ", {1} not reached"},
    {Said::kRemovalSummary,
     "; {1} removed from the recorder, {2} kept on the recorder (read-only), {3} kept on the recorder otherwise"},
    {Said::kRemovalSummaryDry, "; {1} would be removed from the recorder, {2} kept on the recorder (read-only)"},
    {Said::kUndoingImport, "retimer: undoing the import {1}"},
    {Said::kUndoingImportUnfinished, "retimer: undoing the import {1} (an import that did not finish)"},
    {Said::kImportNotUndone, "retimer: the journal {1} is not undone: {2}; no file was touched"},
    {Said::kCopyRemoved, "removed"},
    {Said::kCopyWouldRemove, "would remove"},
    {Said::kCopyFailed, "failed"},
    {Said::kCopyKept, "kept"},
    {Said::kCopyUnchanged, "unchanged"},
    {Said::kUndoImportSummary,
     "retimer: {1} copies: {2} removed, {3} kept, {4} needing nothing; nothing on the recorder was touched"},
    {Said::kUndoImportSummaryDry,
     "retimer: {1} copies: {2} would be removed, {3} kept, {4} needing nothing; nothing on the recorder was touched"},
    {Said::kClockStretch, "stretch {1} in {2}: {3} to {4}, recordings: {5}, {6} to {7}"},
    {Said::kClockPlausible, "plausible dates"},
    {Said::kClockDefaultDates, "the recorder's default date (before 2005)"},
    {Said::kClockFutureDates, "dates more than an hour ahead of this PC's clock"},
    {Said::kClockRight, "right"},
    {Said::kClockWrong, "wrong"},
    {Said::kClockUndecided, "undecided: a reference decides"},
    {Said::kClockRanBack, "ran back {1} at {2} from the end of {3}"},
    {Said::kClockDates, "{1}; {2}"},
    {Said::kClockVerdict, "{1}: {2}"},
    {Said::kClockSummary, "retimer: recordings: {1}, stretches: {2}, with a finding: {3}; nothing was changed"},
    {Said::kClockNotChecked, ", not checked: {1}"},
    {Said::kClockSkipped, "skipped: {1}\n    {2}; not checked"},
};

constexpr SaidWords kSimplified[] = {
    {Said::kBadLanguage, "retimer：参数“{1}”不对：只能是 zh-Hans、zh-Hant 或 en"},
    {Said::kWouldChange, "将修正"},
    {Said::kNotReached, "未处理"},
    {Said::kUnchanged, "无需修正"},
    {Said::kDone, "已修正"},
    {Said::kRefused, "不能修正"},
    {Said::kSkipped, "已跳过"},
    {Said::kFailed, "未能修正"},
    {Said::kCreationChange, "创建时间 {1} -> {2}"},
    {Said::kLastWriteChange, "修改时间 {1} -> {2}"},
    {Said::kLastAccessChange, "访问时间 {1} -> {2}"},
    {Said::kNoFileChanged, "retimer：{1}；没有改动任何文件"},
    {Said::kCorrectionSummary, "retimer：共 {1} 个文件：已修正 {2} 个，无需修正 {3} 个，不能修正 {4} 个，跳过 {5} 个，未能修正 {6} 个"},
    {Said::kCorrectionSummaryDry,
     "retimer：共 {1} 个文件（试运行，什么都没写）：将修正 {2} 个，无需修正 {3} 个，不能修正 {4} 个，跳过 {5} 个，未能修正 {6} 个"},
    {Said::kTimesShown, "；时间按各日期的规则显示为本地时间，FAT 磁盘上的按现在的时差 {1}"},
    {Said::kJournalIs, "修正记录：{1}"},
    {Said::kReferenceNotAFile, "retimer：参数“--reference={1}@...”不对：不是文件名"},
    {Said::kReportNotWritten, "retimer：写不了报告 {1}（错误 {2}）"},
    {Said::kReportNamesFile, "它是 {1}，这次要读写的文件"},
    {Said::kReportInsideFolder, "它在 {1} 里，这次只读那个文件夹"},
    {Said::kReportRefused, "retimer：参数“--report={1}”不对：{2}；什么都没做"},
    {Said::kNoJournalIn, "retimer：参数“--undo”不对：{1} 里没有修正记录"},
    {Said::kUndoUnreadable, "retimer：参数“--undo={1}”不对：{2}"},
    {Said::kNotAJournal, "retimer：参数不对：{1} 不是本程序的记录（{2}）"},
    {Said::kJournalLineUnused, "retimer：记录 {1}，{2}；这一行不用"},
    {Said::kUndoing, "retimer：正在撤销 {1}"},
    {Said::kUndoingUnfinished, "retimer：正在撤销 {1}（一次没有做完的修正）"},
    {Said::kWouldImport, "将导入"},
    {Said::kAlreadyImported, "已导入过"},
    {Said::kImported, "已导入"},
    {Said::kBegan, "开始于 {1}；副本的创建时间 {2}，修改时间 {3}"},
    {Said::kWouldRemove, "将从录音笔删除"},
    {Said::kKeptOnRecorder, "录音笔上的保留"},
    {Said::kRemovedFromRecorder, "已从录音笔删除"},
    {Said::kKeptReadOnly, "录音笔上的保留：只读"},
    {Said::kImportToNotAName, "retimer：参数“--import-to={1}”不对：不是文件夹名"},
    {Said::kImportToAFile, "retimer：参数“--import-to={1}”不对：这是文件，不是文件夹"},
    {Said::kNoRecordingCopied, "retimer：{1}；没有导入任何录音"},
    {Said::kStrangeTemporary, "保持原样：{1}\n    名字像临时副本，但本程序的记录里没有它"},
    {Said::kImportStopped, "retimer：导入中止了：{1}"},
    {Said::kImportCancelled, "retimer：导入在完成前被停止了"},
    {Said::kImportSummary, "retimer：把 {1} 个录音导入到 {2}：已导入 {3} 个，已导入过 {4} 个，跳过 {5} 个，未能导入 {6} 个"},
    {Said::kImportSummaryDry,
     "retimer：把 {1} 个录音导入到 {2}（试运行，什么都没写）：将导入 {3} 个，已导入过 {4} 个，跳过 {5} 个，未能导入 {6} 个"},
    {Said::kImportNotReached, "，未处理 {1} 个"},
    {Said::kRemovalSummary, "；已从录音笔删除 {1} 个，只读而保留 {2} 个，因其他原因保留 {3} 个"},
    {Said::kRemovalSummaryDry, "；将从录音笔删除 {1} 个，只读而保留 {2} 个"},
    {Said::kUndoingImport, "retimer：正在撤销导入 {1}"},
    {Said::kUndoingImportUnfinished, "retimer：正在撤销导入 {1}（一次没有做完的导入）"},
    {Said::kImportNotUndone, "retimer：没有撤销记录 {1}：{2}；没有动任何文件"},
    {Said::kCopyRemoved, "已删除"},
    {Said::kCopyWouldRemove, "将删除"},
    {Said::kCopyFailed, "未能删除"},
    {Said::kCopyKept, "保留"},
    {Said::kCopyUnchanged, "无需处理"},
    {Said::kUndoImportSummary, "retimer：共 {1} 个副本：已删除 {2} 个，保留 {3} 个，无需处理 {4} 个；录音笔上的什么都没动"},
    {Said::kUndoImportSummaryDry, "retimer：共 {1} 个副本：将删除 {2} 个，保留 {3} 个，无需处理 {4} 个；录音笔上的什么都没动"},
    {Said::kClockStretch, "{2} 里的第 {1} 段：{3} 至 {4}，{5} 个录音，{6} 至 {7}"},
    {Said::kClockPlausible, "日期合理"},
    {Said::kClockDefaultDates, "录音笔的默认日期（2005年以前）"},
    {Said::kClockFutureDates, "日期比这台电脑的时钟快一小时以上"},
    {Said::kClockRight, "对"},
    {Said::kClockWrong, "错"},
    {Said::kClockUndecided, "定不了：要由参照录音来定"},
    {Said::kClockRanBack, "在 {2} 倒退了 {1}，比 {3} 的结束时间还早"},
    {Said::kClockDates, "{1}；{2}"},
    {Said::kClockVerdict, "{1}：{2}"},
    {Said::kClockSummary, "retimer：录音 {1} 个，分 {2} 段，有发现的 {3} 个；什么都没改"},
    {Said::kClockNotChecked, "，没有检查的 {1} 个"},
    {Said::kClockSkipped, "已跳过：{1}\n    {2}；没有检查"},
};

constexpr SaidWords kTraditional[] = {
    {Said::kBadLanguage, "retimer：參數「{1}」不正確：只能是 zh-Hans、zh-Hant 或 en"},
    {Said::kWouldChange, "將修正"},
    {Said::kNotReached, "未處理"},
    {Said::kUnchanged, "不必修正"},
    {Said::kDone, "已修正"},
    {Said::kRefused, "無法修正"},
    {Said::kSkipped, "已略過"},
    {Said::kFailed, "修正失敗"},
    {Said::kCreationChange, "建立時間 {1} -> {2}"},
    {Said::kLastWriteChange, "修改時間 {1} -> {2}"},
    {Said::kLastAccessChange, "存取時間 {1} -> {2}"},
    {Said::kNoFileChanged, "retimer：{1}；沒有更動任何檔案"},
    {Said::kCorrectionSummary, "retimer：共 {1} 個檔案：已修正 {2} 個，不必修正 {3} 個，無法修正 {4} 個，略過 {5} 個，修正失敗 {6} 個"},
    {Said::kCorrectionSummaryDry,
     "retimer：共 {1} 個檔案（試執行，什麼都沒寫）：將修正 {2} 個，不必修正 {3} 個，無法修正 {4} 個，略過 {5} 個，修正失敗 {6} 個"},
    {Said::kTimesShown, "；時間依各日期的規則顯示為本地時間，FAT 磁碟上的依現在的時差 {1}"},
    {Said::kJournalIs, "修正紀錄：{1}"},
    {Said::kReferenceNotAFile, "retimer：參數「--reference={1}@...」不正確：不是檔名"},
    {Said::kReportNotWritten, "retimer：無法寫入報告 {1}（錯誤 {2}）"},
    {Said::kReportNamesFile, "它是 {1}，這次要讀寫的檔案"},
    {Said::kReportInsideFolder, "它在 {1} 裡，這次只讀那個資料夾"},
    {Said::kReportRefused, "retimer：參數「--report={1}」不正確：{2}；什麼都沒做"},
    {Said::kNoJournalIn, "retimer：參數「--undo」不正確：{1} 裡沒有修正紀錄"},
    {Said::kUndoUnreadable, "retimer：參數「--undo={1}」不正確：{2}"},
    {Said::kNotAJournal, "retimer：參數不正確：{1} 不是本程式的紀錄（{2}）"},
    {Said::kJournalLineUnused, "retimer：紀錄 {1}，{2}；這一行不使用"},
    {Said::kUndoing, "retimer：正在復原 {1}"},
    {Said::kUndoingUnfinished, "retimer：正在復原 {1}（一次沒有做完的修正）"},
    {Said::kWouldImport, "將匯入"},
    {Said::kAlreadyImported, "已匯入過"},
    {Said::kImported, "已匯入"},
    {Said::kBegan, "開始於 {1}；副本的建立時間 {2}，修改時間 {3}"},
    {Said::kWouldRemove, "將從錄音筆刪除"},
    {Said::kKeptOnRecorder, "錄音筆上的保留"},
    {Said::kRemovedFromRecorder, "已從錄音筆刪除"},
    {Said::kKeptReadOnly, "錄音筆上的保留：唯讀"},
    {Said::kImportToNotAName, "retimer：參數「--import-to={1}」不正確：不是資料夾名稱"},
    {Said::kImportToAFile, "retimer：參數「--import-to={1}」不正確：這是檔案，不是資料夾"},
    {Said::kNoRecordingCopied, "retimer：{1}；沒有匯入任何錄音"},
    {Said::kStrangeTemporary, "維持原樣：{1}\n    名稱像暫存副本，但本程式的紀錄裡沒有它"},
    {Said::kImportStopped, "retimer：匯入中止了：{1}"},
    {Said::kImportCancelled, "retimer：匯入在完成前被停止了"},
    {Said::kImportSummary, "retimer：把 {1} 個錄音匯入到 {2}：已匯入 {3} 個，已匯入過 {4} 個，略過 {5} 個，匯入失敗 {6} 個"},
    {Said::kImportSummaryDry,
     "retimer：把 {1} 個錄音匯入到 {2}（試執行，什麼都沒寫）：將匯入 {3} 個，已匯入過 {4} 個，略過 {5} 個，匯入失敗 {6} 個"},
    {Said::kImportNotReached, "，未處理 {1} 個"},
    {Said::kRemovalSummary, "；已從錄音筆刪除 {1} 個，唯讀而保留 {2} 個，因其他原因保留 {3} 個"},
    {Said::kRemovalSummaryDry, "；將從錄音筆刪除 {1} 個，唯讀而保留 {2} 個"},
    {Said::kUndoingImport, "retimer：正在復原匯入 {1}"},
    {Said::kUndoingImportUnfinished, "retimer：正在復原匯入 {1}（一次沒有做完的匯入）"},
    {Said::kImportNotUndone, "retimer：沒有復原紀錄 {1}：{2}；沒有動任何檔案"},
    {Said::kCopyRemoved, "已刪除"},
    {Said::kCopyWouldRemove, "將刪除"},
    {Said::kCopyFailed, "刪除失敗"},
    {Said::kCopyKept, "保留"},
    {Said::kCopyUnchanged, "不必處理"},
    {Said::kUndoImportSummary, "retimer：共 {1} 個副本：已刪除 {2} 個，保留 {3} 個，不必處理 {4} 個；錄音筆上的什麼都沒動"},
    {Said::kUndoImportSummaryDry, "retimer：共 {1} 個副本：將刪除 {2} 個，保留 {3} 個，不必處理 {4} 個；錄音筆上的什麼都沒動"},
    {Said::kClockStretch, "{2} 裡的第 {1} 段：{3} 至 {4}，{5} 個錄音，{6} 至 {7}"},
    {Said::kClockPlausible, "日期合理"},
    {Said::kClockDefaultDates, "錄音筆的預設日期（2005年以前）"},
    {Said::kClockFutureDates, "日期比這台電腦的時鐘快一小時以上"},
    {Said::kClockRight, "對"},
    {Said::kClockWrong, "錯"},
    {Said::kClockUndecided, "無法判定：要由參照錄音來定"},
    {Said::kClockRanBack, "在 {2} 倒退了 {1}，比 {3} 的結束時間還早"},
    {Said::kClockDates, "{1}；{2}"},
    {Said::kClockVerdict, "{1}：{2}"},
    {Said::kClockSummary, "retimer：錄音 {1} 個，分 {2} 段，有發現的 {3} 個；什麼都沒改"},
    {Said::kClockNotChecked, "，沒有檢查的 {1} 個"},
    {Said::kClockSkipped, "已略過：{1}\n    {2}；沒有檢查"},
};

constexpr const char* kNames[] = {
#define TOLLEX_CLI_NAME(name) #name,
    TOLLEX_CLI_TEXTS(TOLLEX_CLI_NAME)
#undef TOLLEX_CLI_NAME
};

} // namespace

std::span<const SaidWords> CliTable(Language language) {
    switch (language) {
    case Language::kSimplified:
        return kSimplified;
    case Language::kTraditional:
        return kTraditional;
    case Language::kEnglish:
        break;
    }
    return kEnglish;
}

const char* SaidName(Said said) {
    const auto i = static_cast<std::size_t>(said);
    return i < kSaidCount ? kNames[i] : "?";
}

std::string Say(Said said, Language language, std::initializer_list<std::string> arguments) {
    std::string_view words;
    for (const SaidWords& w : CliTable(language))
        if (w.said == said)
            words = w.text;
    // One pass: an argument (a stranger's file name) holding "{2}" stays as it is.
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::size_t n = words[i] == '{' && i + 2 < words.size() && words[i + 2] == '}'
                                  ? static_cast<std::size_t>(words[i + 1] - '1')
                                  : arguments.size();
        if (n < arguments.size()) {
            text += arguments.begin()[n];
            i += 2;
        } else {
            text.push_back(words[i]);
        }
    }
    return text;
}

std::string Say(Said said, std::initializer_list<std::string> arguments) {
    return Say(said, Speech().language, arguments);
}

} // namespace tollex::retime
