// The command line's words in Traditional Chinese, as a reader in Taiwan reads them.
#include "retimer/logic/cli_words.h"

namespace tollex::retime {

namespace {

// Each entry pairs a code with its Traditional Chinese text. The numbers in braces name the
// caller's values, not their place in the sentence: kClockStretch puts {2}, the folder, before
// {1}, the stretch's number, as Chinese word order wants. Renumbering them to run from left to
// right would swap the values. Braces around a word, such as {name} or {date} in kUsage and
// kArgNeedsPattern, are what the user types and have to reach the reader as they stand. Option
// names, FILE, PATH and the letters c, w and a stay untranslated for the same reason.
constexpr SaidWords kTable[] = {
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
    {Said::kCorrectionSummary,
     "retimer：共 {1} 個檔案：已修正 {2} 個，不必修正 {3} 個，無法修正 {4} 個，略過 {5} 個，修正失敗 {6} 個"},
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
    {Said::kFolderNotRead, "沒有讀取：{1}\n    {2}"},
    {Said::kImportStopped, "retimer：匯入中止了：{1}"},
    {Said::kImportCancelled, "retimer：匯入在完成前被停止了"},
    {Said::kImportSummary,
     "retimer：把 {1} 個錄音匯入到 {2}：已匯入 {3} 個，已匯入過 {4} 個，略過 {5} 個，匯入失敗 {6} 個"},
    {Said::kImportSummaryDry,
     "retimer：把 {1} 個錄音匯入到 {2}（試執行，什麼都沒寫）：將匯入 {3} 個，已匯入過 {4} 個，略過 {5} 個，匯入失敗 {6} 個"},
    {Said::kImportNotReached, "，未處理 {1} 個"},
    {Said::kImportRetimed, "（已匯入過的副本中 {1} 個改為修正後的時間）"},
    {Said::kImportRetimedDry, "（已匯入過的副本中 {1} 個將改為修正後的時間）"},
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
    {Said::kCopyMovedBack, "已移回"},
    {Said::kCopyWouldMoveBack, "將移回"},
    {Said::kCopyNotMovedBack, "移回失敗"},
    {Said::kUndoImportMoved, "retimer：匯入改過時間的副本移回原處並恢復原來的時間 {1} 個"},
    {Said::kUndoImportSummary,
     "retimer：共 {1} 個副本：已刪除 {2} 個，保留 {3} 個，不必處理 {4} 個；錄音筆上的什麼都沒動"},
    {Said::kUndoImportSummaryDry,
     "retimer：共 {1} 個副本：將刪除 {2} 個，保留 {3} 個，不必處理 {4} 個；錄音筆上的什麼都沒動"},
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
    {Said::kArgNeedsValue, "要有值，{1}"},
    {Said::kArgTwice, "{1} 給了兩次"},
    {Said::kArgNeedsFolder, "要給出資料夾，{1}"},
    {Said::kArgOneWay, "只能用一種方式找出時間差；前面已經給了 {1}"},
    {Said::kBadArgument, "參數「{1}」不正確：{2}"},
    {Said::kArgEmptyPath, "PATH 是空的"},
    {Said::kArgWildcardPaths, "不接受萬用字元；請寫出檔案或資料夾"},
    {Said::kArgNotOffset, "不是時間差 [+|-][D.]HH:MM:SS（小時 00..23）"},
    {Said::kArgNeedsReference, "要寫成 FILE@YYYY-MM-DD HH:MM:SS"},
    {Said::kArgNotDateTime, "不是真實的日期時間 YYYY-MM-DD HH:MM:SS"},
    {Said::kArgWildcardFile, "不接受萬用字元；請寫出檔案"},
    {Said::kArgNeedsTimes, "要有 c、w、a 中的一個或幾個"},
    {Said::kArgTimesLetters, "只能是 c（建立時間）、w（修改時間）、a（存取時間）"},
    {Said::kArgNeedsReportFile, "要給出檔案，--report=FILE"},
    {Said::kArgUndoValue, "「=」後面要有紀錄檔，或者不要「=」"},
    {Said::kArgDayOrNone, "只能是 day 或 none"},
    {Said::kArgNeedsPattern, "要有由 {name}、{folder}、{date}、{time} 和文字組成的格式"},
    {Said::kArgUnknown, "沒有這個選項"},
    {Said::kArgCheckClockOnly, "只接受 --report 和 SOURCE；它什麼都不改"},
    {Said::kArgNoSourceToCheck, "沒有給出要檢查的 SOURCE"},
    {Said::kArgUndoNoCorrections, "不接受修正選項；它只還原一次修正做過的"},
    {Said::kArgUndoNoImport, "不接受匯入選項；它復原一個紀錄"},
    {Said::kArgUndoNoPath, "--undo 不接受 PATH；它復原一個紀錄"},
    {Said::kArgImportOptionAlone, "是 --import-to=FOLDER 的選項，但沒有給出 --import-to"},
    {Said::kArgNoSourceToImport, "沒有給出要匯入的 SOURCE"},
    {Said::kArgNoCorrection, "沒有給出修正（--shift、--reference、--recorder-now 或 --start-from-length）"},
    {Said::kArgNoPath, "沒有給出 PATH"},
    {Said::kUsage,
     "retimer [選項] PATH...\n"
     "修正在錯誤的時鐘下儲存的錄音的時間。PATH 是檔案或資料夾。\n"
     "  --shift=[+|-][D.]HH:MM:SS             把時間移動一個時間差\n"
     "  --reference=FILE@YYYY-MM-DD HH:MM:SS  FILE 實際在這個時間結束（可以給多次）\n"
     "  --recorder-now=YYYY-MM-DD HH:MM:SS    錄音筆的時鐘現在顯示的時間\n"
     "  --start-from-length                   建立時間 = 修改時間 - 錄音長度\n"
     "  --times=cwa                           要改哪些時間：c 建立時間，w 修改時間，a 存取時間（預設 cw）\n"
     "  --recurse                             也包括資料夾的子資料夾\n"
     "  --dry-run                             只顯示要做什麼，什麼都不改\n"
     "  --report=FILE                         寫一份報告（UTF-8，以定位字元分隔）\n"
     "  --undo[=JOURNAL]                      還原上一次修正（或 JOURNAL 那一次）之前的時間\n"
     "  --journal-dir=DIR                     把修正紀錄放在 DIR 裡（測試用）\n"
     "retimer --import-to=FOLDER [修正] [選項] SOURCE...\n"
     "把 SOURCE 及其子資料夾裡的錄音（{1}）複製到 FOLDER，\n"
     "每份都核對，修正只套用在副本上；錄音筆上的檔案從不更動。\n"
     "  --folders=day|none                    依每個錄音的開始時間放進 FOLDER\\yyyy-MM-dd\\（預設），或直接放在 FOLDER 裡\n"
     "  --name=PATTERN                        由 {name}、{folder}、{date}、{time}（開始時間）組成的名稱（預設 {name}），副檔名不變\n"
     "  --remove-from-recorder                副本核對無誤後，把錄音從錄音筆上刪除\n"
     "retimer --check-clock [--report=FILE] SOURCE...\n"
     "找出 SOURCE 及其子資料夾的錄音裡錄音筆時鐘不對的地方；什麼都不改\n"
     "（結束代碼 0：沒有發現，1：有發現）。\n"
     "retimer --import                        匯入視窗；只有 retimer 或只有 PATH：批次修正視窗\n"
     "  --language=zh-Hans|zh-Hant|en         所有文字的語言（預設依使用者的語言）\n"
     "結束代碼：0 全部完成，1 有檔案沒能完成，2 參數不正確。\n"},
};

} // namespace

// The span points straight into kTable, which is constexpr at namespace scope and so lives as long
// as the program: nothing is copied, and a caller may keep the span or the texts in it. The table
// itself has internal linkage, so this function is the one way to it from other sources. The span
// takes its length from the array, so an entry added or taken out above needs no count changed
// here. Texts that start with "；" or "，", such as kTimesShown and kImportNotReached, continue a
// sentence already begun and carry no "retimer：" of their own.
std::span<const SaidWords> TraditionalCliWords() { return kTable; }

} // namespace tollex::retime
