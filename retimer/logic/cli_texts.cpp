#include "retimer/logic/cli_texts.h"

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
    {Said::kStrangeTemporary,
     "left as it is: {1}\n    named as a temporary copy, but no journal of this program names it"},
    {Said::kFolderNotRead, "not read: {1}\n    {2}"},
    {Said::kImportStopped, "retimer: the import stopped: {1}"},
    {Said::kImportCancelled, "retimer: the import was stopped before its end"},
    {Said::kImportSummary,
     "retimer: import of {1} recordings to {2}: {3} imported, {4} already imported, {5} skipped, {6} failed"},
    {Said::kImportSummaryDry, "retimer: import of {1} recordings to {2} (dry run, nothing written): {3} would import, "
                              "{4} already imported, {5} skipped, {6} failed"},
    {Said::kImportNotReached, ", {1} not reached"},
    {Said::kImportRetimed, " ({1} of those already imported got the corrected times)"},
    {Said::kImportRetimedDry, " ({1} of those already imported would get the corrected times)"},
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
    {Said::kCopyMovedBack, "moved back"},
    {Said::kCopyWouldMoveBack, "would move back"},
    {Said::kCopyNotMovedBack, "not moved back"},
    {Said::kUndoImportMoved,
     "retimer: {1} copies whose times an import changed moved back to their old places and times"},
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
    {Said::kArgNeedsValue, "needs a value, {1}"},
    {Said::kArgTwice, "{1} given twice"},
    {Said::kArgNeedsFolder, "needs a folder, {1}"},
    {Said::kArgOneWay, "only one way of finding the offset may be given; {1} was given before"},
    {Said::kBadArgument, "bad argument \"{1}\": {2}"},
    {Said::kArgEmptyPath, "an empty PATH"},
    {Said::kArgWildcardPaths, "wildcards are not accepted; name files or folders"},
    {Said::kArgNotOffset, "not an offset [+|-][D.]HH:MM:SS (hours 00..23)"},
    {Said::kArgNeedsReference, "needs FILE@YYYY-MM-DD HH:MM:SS"},
    {Said::kArgNotDateTime, "not a real date-time YYYY-MM-DD HH:MM:SS"},
    {Said::kArgWildcardFile, "wildcards are not accepted; name the file"},
    {Said::kArgNeedsTimes, "needs one or more of c, w, a"},
    {Said::kArgTimesLetters, "takes only c (creation), w (last write), a (last access)"},
    {Said::kArgNeedsReportFile, "needs a file, --report=FILE"},
    {Said::kArgUndoValue, "needs a journal after '=', or no '='"},
    {Said::kArgDayOrNone, "takes day or none"},
    {Said::kArgNeedsPattern, "needs a pattern of {name}, {folder}, {date}, {time} and text"},
    {Said::kArgUnknown, "unknown option"},
    {Said::kArgCheckClockOnly, "takes only --report and SOURCEs; it changes nothing"},
    {Said::kArgNoSourceToCheck, "no SOURCE given to check"},
    {Said::kArgUndoNoCorrections, "takes no corrections; it puts back what a run did"},
    {Said::kArgUndoNoImport, "takes no import options; it undoes a journal"},
    {Said::kArgUndoNoPath, "--undo takes no PATH; it undoes a journal"},
    {Said::kArgImportOptionAlone, "is an option of --import-to=FOLDER, which is not given"},
    {Said::kArgNoSourceToImport, "no SOURCE given to import from"},
    {Said::kArgNoCorrection, "no correction given (--shift, --reference, --recorder-now or --start-from-length)"},
    {Said::kArgNoPath, "no PATH given"},
    {Said::kUsage,
     "retimer [options] PATH...\n"
     "Corrects the times of recordings saved under a wrong clock. PATH is a file or a folder.\n"
     "  --shift=[+|-][D.]HH:MM:SS             move the times by an offset\n"
     "  --reference=FILE@YYYY-MM-DD HH:MM:SS  FILE really ended then (repeatable)\n"
     "  --recorder-now=YYYY-MM-DD HH:MM:SS    what the recorder's clock shows now\n"
     "  --start-from-length                   creation = last write - recording length\n"
     "  --times=cwa                           which times: creation, last write, last access (default cw)\n"
     "  --recurse                             folders' subfolders too\n"
     "  --dry-run                             show what would be done, change nothing\n"
     "  --report=FILE                         write a report (UTF-8, tab-separated)\n"
     "  --undo[=JOURNAL]                      put back the times of the last run (or of JOURNAL)\n"
     "  --journal-dir=DIR                     keep journals in DIR (for tests)\n"
     "retimer --import-to=FOLDER [corrections] [options] SOURCE...\n"
     "Copies the recordings ({1}) of SOURCE and its subfolders to\n"
     "FOLDER, verified, with the corrections applied to the copies; the recorder's files are\n"
     "never changed.\n"
     "  --folders=day|none                    FOLDER\\yyyy-MM-dd\\ by each recording's start (default), or FOLDER itself\n"
     "  --name=PATTERN                        {name}, {folder}, {date}, {time} of its start (default {name}); the extension is kept\n"
     "  --remove-from-recorder                remove each recording once its copy is verified\n"
     "retimer --check-clock [--report=FILE] SOURCE...\n"
     "Finds where the recorder's clock was wrong in the recordings of SOURCE and its\n"
     "subfolders; changes nothing (exit code 0: nothing found, 1: something found).\n"
     "retimer --import                        the import window; retimer alone, or PATHs alone: the batch window\n"
     "  --language=zh-Hans|zh-Hant|en         the language of every word (default: the user's)\n"
     "Exit code: 0 all done, 1 some files failed, 2 bad arguments.\n"},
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
    {Said::kCorrectionSummary,
     "retimer：共 {1} 个文件：已修正 {2} 个，无需修正 {3} 个，不能修正 {4} 个，跳过 {5} 个，未能修正 {6} 个"},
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
    {Said::kFolderNotRead, "没有读取：{1}\n    {2}"},
    {Said::kImportStopped, "retimer：导入中止了：{1}"},
    {Said::kImportCancelled, "retimer：导入在完成前被停止了"},
    {Said::kImportSummary,
     "retimer：把 {1} 个录音导入到 {2}：已导入 {3} 个，已导入过 {4} 个，跳过 {5} 个，未能导入 {6} 个"},
    {Said::kImportSummaryDry,
     "retimer：把 {1} 个录音导入到 {2}（试运行，什么都没写）：将导入 {3} 个，已导入过 {4} 个，跳过 {5} 个，未能导入 {6} 个"},
    {Said::kImportNotReached, "，未处理 {1} 个"},
    {Said::kImportRetimed, "（已导入过的副本中 {1} 个改为修正后的时间）"},
    {Said::kImportRetimedDry, "（已导入过的副本中 {1} 个将改为修正后的时间）"},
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
    {Said::kCopyMovedBack, "已移回"},
    {Said::kCopyWouldMoveBack, "将移回"},
    {Said::kCopyNotMovedBack, "未能移回"},
    {Said::kUndoImportMoved, "retimer：导入改过时间的副本移回原处并恢复原来的时间 {1} 个"},
    {Said::kUndoImportSummary,
     "retimer：共 {1} 个副本：已删除 {2} 个，保留 {3} 个，无需处理 {4} 个；录音笔上的什么都没动"},
    {Said::kUndoImportSummaryDry,
     "retimer：共 {1} 个副本：将删除 {2} 个，保留 {3} 个，无需处理 {4} 个；录音笔上的什么都没动"},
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
    {Said::kArgNeedsValue, "要有值，{1}"},
    {Said::kArgTwice, "{1} 给了两次"},
    {Said::kArgNeedsFolder, "要给出文件夹，{1}"},
    {Said::kArgOneWay, "只能用一种方式找出时间差；前面已经给了 {1}"},
    {Said::kBadArgument, "参数“{1}”不对：{2}"},
    {Said::kArgEmptyPath, "PATH 是空的"},
    {Said::kArgWildcardPaths, "不接受通配符；请写出文件或文件夹"},
    {Said::kArgNotOffset, "不是时间差 [+|-][D.]HH:MM:SS（小时 00..23）"},
    {Said::kArgNeedsReference, "要写成 FILE@YYYY-MM-DD HH:MM:SS"},
    {Said::kArgNotDateTime, "不是真实的日期时间 YYYY-MM-DD HH:MM:SS"},
    {Said::kArgWildcardFile, "不接受通配符；请写出文件"},
    {Said::kArgNeedsTimes, "要有 c、w、a 中的一个或几个"},
    {Said::kArgTimesLetters, "只能是 c（创建时间）、w（修改时间）、a（访问时间）"},
    {Said::kArgNeedsReportFile, "要给出文件，--report=FILE"},
    {Said::kArgUndoValue, "“=”后面要有记录文件，或者不要“=”"},
    {Said::kArgDayOrNone, "只能是 day 或 none"},
    {Said::kArgNeedsPattern, "要有由 {name}、{folder}、{date}、{time} 和文字组成的格式"},
    {Said::kArgUnknown, "没有这个选项"},
    {Said::kArgCheckClockOnly, "只接受 --report 和 SOURCE；它什么都不改"},
    {Said::kArgNoSourceToCheck, "没有给出要检查的 SOURCE"},
    {Said::kArgUndoNoCorrections, "不接受修正选项；它只恢复一次修正做过的"},
    {Said::kArgUndoNoImport, "不接受导入选项；它撤销一个记录"},
    {Said::kArgUndoNoPath, "--undo 不接受 PATH；它撤销一个记录"},
    {Said::kArgImportOptionAlone, "是 --import-to=FOLDER 的选项，但没有给出 --import-to"},
    {Said::kArgNoSourceToImport, "没有给出要导入的 SOURCE"},
    {Said::kArgNoCorrection, "没有给出修正（--shift、--reference、--recorder-now 或 --start-from-length）"},
    {Said::kArgNoPath, "没有给出 PATH"},
    {Said::kUsage,
     "retimer [选项] PATH...\n"
     "修正在错误的时钟下保存的录音的时间。PATH 是文件或文件夹。\n"
     "  --shift=[+|-][D.]HH:MM:SS             把时间移动一个时间差\n"
     "  --reference=FILE@YYYY-MM-DD HH:MM:SS  FILE 实际在这个时间结束（可以给多次）\n"
     "  --recorder-now=YYYY-MM-DD HH:MM:SS    录音笔的时钟现在显示的时间\n"
     "  --start-from-length                   创建时间 = 修改时间 - 录音长度\n"
     "  --times=cwa                           要改哪些时间：c 创建时间，w 修改时间，a 访问时间（默认 cw）\n"
     "  --recurse                             也包括文件夹的子文件夹\n"
     "  --dry-run                             只显示要做什么，什么都不改\n"
     "  --report=FILE                         写一份报告（UTF-8，以制表符分隔）\n"
     "  --undo[=JOURNAL]                      恢复上一次修正（或 JOURNAL 那一次）之前的时间\n"
     "  --journal-dir=DIR                     把修正记录放在 DIR 里（测试用）\n"
     "retimer --import-to=FOLDER [修正] [选项] SOURCE...\n"
     "把 SOURCE 及其子文件夹里的录音（{1}）复制到 FOLDER，\n"
     "每份都核对，修正只用在副本上；录音笔上的文件从不改动。\n"
     "  --folders=day|none                    按每个录音的开始时间放进 FOLDER\\yyyy-MM-dd\\（默认），或直接放在 FOLDER 里\n"
     "  --name=PATTERN                        由 {name}、{folder}、{date}、{time}（开始时间）组成的名字（默认 {name}），扩展名不变\n"
     "  --remove-from-recorder                副本核对无误后，把录音从录音笔上删除\n"
     "retimer --check-clock [--report=FILE] SOURCE...\n"
     "找出 SOURCE 及其子文件夹的录音里录音笔时钟不对的地方；什么都不改\n"
     "（退出码 0：没有发现，1：有发现）。\n"
     "retimer --import                        导入窗口；只有 retimer 或只有 PATH：批量修正窗口\n"
     "  --language=zh-Hans|zh-Hant|en         所有文字的语言（默认按用户的语言）\n"
     "退出码：0 全部完成，1 有文件没能完成，2 参数不对。\n"},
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

constexpr const char* kNames[] = {
#define TOLLEX_CLI_NAME(name) #name,
    TOLLEX_CLI_TEXTS(TOLLEX_CLI_NAME)
#undef TOLLEX_CLI_NAME
};

} // namespace

std::span<const SaidWords> CliTable(Language language) {
    return ForLanguage<std::span<const SaidWords>>(language, kSimplified, kTraditional, kEnglish);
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
