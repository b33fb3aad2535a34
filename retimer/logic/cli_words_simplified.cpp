// The command line's words in Simplified Chinese.
#include "retimer/logic/cli_words.h"

namespace tollex::retime {

namespace {

// Placeholders may stand in another order than in English, but keep their numbers. kClockRanBack
// names {2} before {1}: with a gap of 5 minutes, then B and A as names, the place B is printed
// first and the gap after it, from the same argument list. Braces and digits must be the ASCII
// ones although the punctuation around them is full-width, because Say compares single bytes and
// would print a full-width brace as text. Option names, FILE, PATH, SOURCE and values such as day
// and none stay untranslated, since the user types them or finds them in the usage lines.
constexpr SaidWords kTable[] = {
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

} // namespace

// Rows whose English words are equal can differ here, so their codes cannot be merged: kFailed
// says a correction failed and kCopyFailed that a removal did, though English has "failed" for
// both; kUnchanged and kCopyUnchanged differ in the same way. This table and the English one can
// both be called kTable because each sits in its own unnamed namespace; this function is how
// CliTable reaches the rows. The span points at the static array and copies nothing, so it may be
// kept as long as the program runs.
std::span<const SaidWords> SimplifiedCliWords() { return kTable; }

} // namespace tollex::retime
