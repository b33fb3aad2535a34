#include "retimer/logic/reason_texts.h"

#include <array>

namespace tollex::retime {

namespace {

constexpr ReasonWords kEnglish[] = {
    {Why::kGone, "gone (no longer there)"},
    {Why::kHeldOpen, "held open by another program"},
    {Why::kCannotRead, "cannot be read{e1}"},
    {Why::kCannotOpen, "cannot be opened{e1}"},
    {Why::kCannotDelete, "cannot be deleted{e1}"},
    {Why::kCannotRemove, "cannot be removed{e1}"},
    {Why::kFolderNow, "a folder now"},
    {Why::kFolderOrLinkNow, "a folder or link now"},
    {Why::kLinkNotFollowed, "a reparse point (link); not followed"},
    {Why::kLink, "a link; not followed"},
    {Why::kRecorderOwn, "the recorder's own file (hidden and system)"},
    {Why::kReadOnlyStays, "the read-only attribute cannot be cleared{e1}"},
    {Why::kChangedSinceListed, "changed since it was listed"},
    {Why::kTimesNotSet, "the times cannot be set{e1}"},
    {Why::kTimesNotReadBack, "the times cannot be read back{e1}"},
    {Why::kOldTimesBack, "old times put back"},
    {Why::kOldTimesNotBack, "old times NOT put back"},
    {Why::kNoCreationTime, "this platform keeps no creation time; creation reads as the last write"},
    {Why::kReadOnlyNotBack, "times set, but the read-only attribute cannot be put back{e1}"},
    {Why::kReadOnlyBack, "read-only attribute put back"},
    {Why::kReadOnlyToPutBack, "read-only attribute to put back"},
    {Why::kNotKept, "new {t1} time {2} read back as {3} (not kept by this volume)"},
    {Why::kClocksSkip, "new {t1} time {2} is skipped by the change of the clocks; set to {3}"},
    {Why::kLengthNotRead, "length not read:"},
    {Why::kLengthNotReadYet, "length not read yet"},
    {Why::kLengthNotReadStart, "length not read; its start is taken as its end"},
    {Why::kLengthUnopened, "could not be opened{e1}"},
    {Why::kNotRecording, "not a recording we read{d1}"},
    {Why::kDamagedHeaders, "damaged headers{d1}"},
    {Why::kLengthReadError, "read error{d1}"},
    {Why::kOutsideFileTimes, "new {t1} time is outside the range of file times"},
    {Why::kOutsideVolume, "new {t1} time {2} is outside what {3} holds (1980-01-01 00:00:00 .. 2107-12-31 23:59:59)"},
    {Why::kReferenceNotCorrected, "its reference recording was not corrected: {1}"},
    {Why::kCorrectedByStoppedRun, "already corrected by the run that was stopped"},
    {Why::kAccessMoved, "last access moved since the run (left as it is)"},
    {Why::kGoneSinceRun, "gone since the run"},
    {Why::kTimesFromBefore, "still has its times from before the run"},
    {Why::kChangedSinceRun, "changed since the run; left alone"},
    {Why::kDestinationFull, "the destination is full ({1}); the import stops here"},
    {Why::kRecorderGone, "the recording can no longer be read{e1}: its volume is gone; the import stops here"},
    {Why::kRecordingUnreadable, "the recording cannot be read{e1}"},
    {Why::kFolderNotMade, "its folder cannot be made{e1}"},
    {Why::kTemporaryNotMade, "its temporary file cannot be made{e1}"},
    {Why::kCopyNotWritten, "the copy cannot be written{e1}"},
    {Why::kCopyNotOpenedBack, "the copy cannot be opened to be read back{e1}"},
    {Why::kCopyNotReadBack, "the copy cannot be read back{e1}"},
    {Why::kCopyDiffers, "the copy read back differs from the recording"},
    {Why::kCopyTimesUnreadAfterRename, "the copy's times cannot be read after its rename{e1}"},
    {Why::kCopyTimesUnsetAfterRename, "the copy's times cannot be set after its rename{e1}"},
    {Why::kCopyTimesMovedByRename, "the copy's times changed when it was given its name and do not stay set"},
    {Why::kCopyNotFlushed, "the copy cannot be flushed to the disk{e1}"},
    {Why::kCopyWrongSize, "the copy is not the recording's size"},
    {Why::kCopyTimesNotSet, "the copy's times cannot be set{e1}"},
    {Why::kCopyTimesNotRead, "the copy's times cannot be read back{e1}"},
    {Why::kNameTaken, "its name was taken while the import ran: {1}"},
    {Why::kCopyNotNamed, "the copy cannot be given its name{e1}"},
    {Why::kNotRemoved, "not removed from the recorder:"},
    {Why::kCopyUnreadableToCompare, "its copy {1} cannot be read to compare"},
    {Why::kCopyChanged, "its copy {1} no longer holds the same bytes"},
    {Why::kDestinationGone, "the destination {1} is gone; the import stops here"},
    {Why::kSameRecordingNotCopied, "the same recording as {1}, whose copy was not made"},
    {Why::kSameRecording, "the same recording as {1}"},
    {Why::kSameFileForWindows, "Windows takes it for the same file as {1}; neither is imported"},
    {Why::kTooDeep, "folders below this depth are not read"},
    {Why::kCannotCompare, "not copied: it may already be imported as {1}, which cannot be read to compare"},
    {Why::kBadCopyName, "its copy's name {1} is no valid Windows file name"},
    {Why::kCopyToRetime, "its copy's times will be changed to {1} (creation), {2} (last write)"},
    {Why::kCopyRetimed, "its copy's times were changed to {1} (creation), {2} (last write)"},
    {Why::kCopyWasAt, "the copy was at {1}"},
    {Why::kCopyNotOurs, "its copy {1} was not made by an import of this program; its times are left as they are"},
    {Why::kCopyChangedSinceMade,
     "its copy {1} has changed since an import of this program made it; its times are left as they are"},
    {Why::kCopyNotRetimed, "its copy's times were not changed:"},
    {Why::kEarlierCopyChanged,
     "the copy {1} an earlier import made of a recording at this path holds other bytes now; it is left as it is"},
    {Why::kMoveNotRecorded, "not recorded as moved by the import (it ended before); left as it is"},
    {Why::kOldPlaceTaken, "kept: its old place {1} is taken"},
    {Why::kCannotMoveBack, "cannot be moved back{e1}"},
    {Why::kKept, "kept:"},
    {Why::kKeptLinkOut, "kept: it is reached through a link, not as a file of the folder imported to"},
    {Why::kKeptItCannotOpen, "kept: it cannot be opened{e1}"},
    {Why::kKeptSourcePath, "kept: its recording's path leads to it"},
    {Why::kOnlyCopyRemoved, "kept: its recording was removed from the recorder, this is its only copy"},
    {Why::kOnlyCopyMoved, "kept: its recording is no longer at {1}, this is its only copy"},
    {Why::kOnlyCopyUnreadable, "kept: its recording at {1} cannot be read, this is its only copy"},
    {Why::kOnlyCopyOtherBytes, "kept: the recording at {1} now holds other bytes, this is its only copy"},
    {Why::kNotMadeEnded, "not recorded as made by the import (it ended before); left as it is"},
    {Why::kNotMade, "not made by the import ({1})"},
    {Why::kGoneSinceImport, "gone since the import"},
    {Why::kChangedSinceImport, "changed since the import; kept"},
    {Why::kReadOnlySinceImport, "made read-only since the import; kept"},
    {Why::kNoHash, "kept: the journal, written by an earlier version, holds no hash of the copy to check it by"},
    {Why::kKeptUnreadable, "kept: it cannot be read to check its bytes"},
    {Why::kKeptOtherBytes, "kept: it holds other bytes than the copy the import made"},
    {Why::kJournalFolderNotAsWritten, "the folder it names is not read by the system as written: {1}"},
    {Why::kJournalCopyNotAsWritten, "the copy {1} is not read by the system as written"},
    {Why::kJournalCopyLinkOut, "the copy {1} is reached through a link out of the folder it names"},
    {Why::kJournalFolderNotPlain, "the folder it names ({1}) is not a plain full path"},
    {Why::kJournalCopyOutside, "the copy {1} does not lie in the folder it names, {2}"},
    {Why::kJournalTemporaryOutside, "the temporary file {1} is not one in the folder it names, {2}"},
    {Why::kNameEmpty, "an empty name"},
    {Why::kNameTooLong, "longer than 255 characters"},
    {Why::kNameControl, "a control character"},
    {Why::kNameCharacter, "the character {1}"},
    {Why::kNameTrailing, "a dot or blank at the end of the name"},
    {Why::kNameDevice, "a device name"},
    {Why::kJournalNoFolder, "no folder for the journal (LOCALAPPDATA is not set)"},
    {Why::kJournalNotWritten, "the journal cannot be written{e1}"},
    {Why::kJournalFolderNotMade, "the journal folder cannot be made{e1}"},
    {Why::kJournalNotCreated, "the journal cannot be created{e1}"},
    {Why::kJournalTooManyRuns, "the journal cannot be created: too many runs this millisecond"},
    {Why::kJournalUnreadable, "the journal cannot be read{e1}"},
    {Why::kJournalTooLarge, "the file is {1} MiB, larger than any journal (at most {2} MiB); it is not read"},
    {Why::kBadImportTo, "bad argument \"--import-to={1}\":"},
    {Why::kFolderInSource, "the folder imported to lies in the SOURCE {1}"},
    {Why::kSourceInFolder, "the SOURCE {1} lies in the folder imported to"},
    {Why::kNotFolderOrRecording, "bad argument \"{1}\": not a folder or a recording"},
    {Why::kNoSuchPath, "bad argument \"{1}\": no such file or folder"},
    {Why::kPatternLoneBrace, "a '}' without its '{'"},
    {Why::kPatternToken, "takes only {name}, {folder}, {date} and {time}, not {1}"},
    {Why::kPatternEmpty, "an empty pattern"},
    {Why::kPatternNoFileName, "makes no valid Windows file name, {1}:"},
    {Why::kBadArgument, "bad argument:"},
    {Why::kReferenceNotListed, "--reference names a file that is not among the files: {1}"},
    {Why::kReferenceTwice, "--reference names the same file twice: {1}"},
    {Why::kJournalLineDamaged, "line {1}: damaged (its check sum does not match)"},
    {Why::kJournalLineNotHeader, "line {1}: not the header of a journal this program reads"},
    {Why::kJournalLineBadFile, "line {1}: damaged file entry"},
    {Why::kJournalLineBadCopy, "line {1}: damaged copy entry"},
    {Why::kJournalLineBadMove, "line {1}: damaged move entry"},
    {Why::kJournalLineBadName, "line {1}: damaged new name"},
    {Why::kJournalLineBadOutcome, "line {1}: damaged outcome"},
    {Why::kJournalLineSecondEntry, "line {1}: a second entry for the same file number"},
    {Why::kJournalLineUnknown, "line {1}: a line this program does not know"},
    {Why::kJournalNoHeader, "no journal header"},
    {Why::kText, "{1}"},
};

constexpr ReasonWords kSimplified[] = {
    {Why::kGone, "文件已不在了"},
    {Why::kHeldOpen, "文件正被其他程序使用"},
    {Why::kCannotRead, "读不出文件{e1}"},
    {Why::kCannotOpen, "打不开文件{e1}"},
    {Why::kCannotDelete, "删不掉文件{e1}"},
    {Why::kCannotRemove, "删不掉文件{e1}"},
    {Why::kFolderNow, "已变成文件夹"},
    {Why::kFolderOrLinkNow, "已变成文件夹或链接"},
    {Why::kLinkNotFollowed, "这是一个链接，不处理"},
    {Why::kLink, "这是一个链接，不处理"},
    {Why::kRecorderOwn, "录音笔自己的文件（隐藏、系统）"},
    {Why::kReadOnlyStays, "去不掉只读属性{e1}"},
    {Why::kChangedSinceListed, "添加到列表后文件又被改动过，请移除后重新添加"},
    {Why::kTimesNotSet, "设不了新时间{e1}"},
    {Why::kTimesNotReadBack, "读不回设好的时间{e1}"},
    {Why::kOldTimesBack, "已恢复原来的时间"},
    {Why::kOldTimesNotBack, "没能恢复原来的时间"},
    {Why::kNoCreationTime, "本系统不保存创建时间，创建时间读出来等于修改时间"},
    {Why::kReadOnlyNotBack, "时间已设好，但没能恢复只读属性{e1}"},
    {Why::kReadOnlyBack, "已恢复只读属性"},
    {Why::kReadOnlyToPutBack, "只读属性将恢复"},
    {Why::kNotKept, "新{t1} {2} 读回来是 {3}，磁盘没有按要求保存"},
    {Why::kClocksSkip, "新{t1} {2} 落在时钟拨快时跳过的一段里，已设为 {3}"},
    {Why::kLengthNotRead, "读不出录音长度，创建时间没有按长度推算："},
    {Why::kLengthNotReadYet, "录音长度还在读取中"},
    {Why::kLengthNotReadStart, "读不出录音长度，开始时间按结束时间算"},
    {Why::kLengthUnopened, "打不开文件{e1}"},
    {Why::kNotRecording, "不是本程序能读的录音{d1}"},
    {Why::kDamagedHeaders, "文件头已损坏{d1}"},
    {Why::kLengthReadError, "读取出错{d1}"},
    {Why::kOutsideFileTimes, "新{t1}超出文件时间能表示的范围"},
    {Why::kOutsideVolume, "新{t1} {2} 超出 {3} 磁盘能保存的范围（1980年至2107年）"},
    {Why::kReferenceNotCorrected, "参照录音没能修正：{1}"},
    {Why::kCorrectedByStoppedRun, "已修正"},
    {Why::kAccessMoved, "修正后文件又被打开过，访问时间保持现状"},
    {Why::kGoneSinceRun, "修正后文件已不在了"},
    {Why::kTimesFromBefore, "仍是修正前的时间，无需撤销"},
    {Why::kChangedSinceRun, "修正后文件又被改动过，没有动它"},
    {Why::kDestinationFull, "目标磁盘已满（{1}），导入到此为止"},
    {Why::kRecorderGone, "录音读不出来了{e1}：录音笔已拔下，导入到此为止"},
    {Why::kRecordingUnreadable, "读不出录音{e1}"},
    {Why::kFolderNotMade, "建不了它的文件夹{e1}"},
    {Why::kTemporaryNotMade, "建不了临时文件{e1}"},
    {Why::kCopyNotWritten, "写不了副本{e1}"},
    {Why::kCopyNotOpenedBack, "打不开副本来核对{e1}"},
    {Why::kCopyNotReadBack, "读不回副本来核对{e1}"},
    {Why::kCopyDiffers, "读回的副本与录音不一致"},
    {Why::kCopyTimesUnreadAfterRename, "副本改名后读不出它的时间{e1}"},
    {Why::kCopyTimesUnsetAfterRename, "副本改名后设不了它的时间{e1}"},
    {Why::kCopyTimesMovedByRename, "副本改名时时间被改动，设不住"},
    {Why::kCopyNotFlushed, "副本没能写入磁盘{e1}"},
    {Why::kCopyWrongSize, "副本与录音大小不同"},
    {Why::kCopyTimesNotSet, "设不了副本的时间{e1}"},
    {Why::kCopyTimesNotRead, "读不回副本的时间{e1}"},
    {Why::kNameTaken, "导入期间这个名字已被占用：{1}"},
    {Why::kCopyNotNamed, "副本改不了名{e1}"},
    {Why::kNotRemoved, "录音笔上的没有删除："},
    {Why::kCopyUnreadableToCompare, "读不出副本 {1}，无法比较"},
    {Why::kCopyChanged, "副本 {1} 的内容已经变了"},
    {Why::kDestinationGone, "目标文件夹 {1} 已不在了，导入到此为止"},
    {Why::kSameRecordingNotCopied, "与 {1} 是同一个录音，而那个没有导入"},
    {Why::kSameRecording, "与 {1} 是同一个录音"},
    {Why::kSameFileForWindows, "系统把它和 {1} 当作同一个文件，两个都不导入"},
    {Why::kTooDeep, "更深的文件夹没有读取"},
    {Why::kCannotCompare, "没有导入：可能已导入为 {1}，但读不出它来比较"},
    {Why::kBadCopyName, "副本的名字 {1} 不是有效的 Windows 文件名"},
    {Why::kCopyToRetime, "副本的时间将改为 {1}（创建时间）、{2}（修改时间）"},
    {Why::kCopyRetimed, "副本的时间已改为 {1}（创建时间）、{2}（修改时间）"},
    {Why::kCopyWasAt, "副本原来在 {1}"},
    {Why::kCopyNotOurs, "副本 {1} 不是本程序导入时做的，时间不改"},
    {Why::kCopyChangedSinceMade, "副本 {1} 在本程序导入后已经改过，时间不改"},
    {Why::kCopyNotRetimed, "副本的时间没有改："},
    {Why::kEarlierCopyChanged, "以前导入时为这个位置的录音做的副本 {1} 内容已经变了，保持原样"},
    {Why::kMoveNotRecorded, "导入没有记下已移动（导入提前结束了），保持原样"},
    {Why::kOldPlaceTaken, "保留：原来的位置 {1} 已有文件"},
    {Why::kCannotMoveBack, "移不回去{e1}"},
    {Why::kKept, "保留："},
    {Why::kKeptLinkOut, "保留：它是经链接到达的，不是导入文件夹里的文件"},
    {Why::kKeptItCannotOpen, "保留：打不开它{e1}"},
    {Why::kKeptSourcePath, "保留：它的录音的路径指向它"},
    {Why::kOnlyCopyRemoved, "保留：录音已从录音笔删除，这是唯一的一份"},
    {Why::kOnlyCopyMoved, "保留：录音已不在 {1}，这是唯一的一份"},
    {Why::kOnlyCopyUnreadable, "保留：读不出 {1} 的录音，这是唯一的一份"},
    {Why::kOnlyCopyOtherBytes, "保留：{1} 的录音内容已变，这是唯一的一份"},
    {Why::kNotMadeEnded, "导入在记下它之前就结束了，不是它做的，保持原样"},
    {Why::kNotMade, "不是导入做的（{1}）"},
    {Why::kGoneSinceImport, "导入后文件已不在了"},
    {Why::kChangedSinceImport, "导入后文件又被改动过，保留"},
    {Why::kReadOnlySinceImport, "导入后被设为只读，保留"},
    {Why::kNoHash, "保留：记录是旧版本写的，没有可核对的校验值"},
    {Why::kKeptUnreadable, "保留：读不出它来核对内容"},
    {Why::kKeptOtherBytes, "保留：内容与导入做的副本不同"},
    {Why::kJournalFolderNotAsWritten, "记录里的文件夹系统读出来与写的不同：{1}"},
    {Why::kJournalCopyNotAsWritten, "记录里的副本 {1} 系统读出来与写的不同"},
    {Why::kJournalCopyLinkOut, "记录里的副本 {1} 经链接通到它的文件夹以外"},
    {Why::kJournalFolderNotPlain, "记录里的文件夹（{1}）不是普通的完整路径"},
    {Why::kJournalCopyOutside, "记录里的副本 {1} 不在它的文件夹 {2} 里"},
    {Why::kJournalTemporaryOutside, "记录里的临时文件 {1} 不在它的文件夹 {2} 里"},
    {Why::kNameEmpty, "名字是空的"},
    {Why::kNameTooLong, "名字超过 255 个字符"},
    {Why::kNameControl, "名字里有控制字符"},
    {Why::kNameCharacter, "名字里有字符 {1}"},
    {Why::kNameTrailing, "名字以点或空格结尾"},
    {Why::kNameDevice, "名字是设备名"},
    {Why::kJournalNoFolder, "没有放修正记录的文件夹（没有设置 LOCALAPPDATA）"},
    {Why::kJournalNotWritten, "写不了修正记录{e1}"},
    {Why::kJournalFolderNotMade, "建不了放修正记录的文件夹{e1}"},
    {Why::kJournalNotCreated, "建不了修正记录{e1}"},
    {Why::kJournalTooManyRuns, "建不了修正记录：这一毫秒里启动的修正太多"},
    {Why::kJournalUnreadable, "读不出修正记录{e1}"},
    {Why::kJournalTooLarge, "这个文件有 {1} MiB，比任何修正记录都大（最多 {2} MiB），没有读它"},
    {Why::kBadImportTo, "参数“--import-to={1}”不对："},
    {Why::kFolderInSource, "导入到的文件夹在录音所在的文件夹 {1} 里"},
    {Why::kSourceInFolder, "录音所在的文件夹 {1} 在导入到的文件夹里"},
    {Why::kNotFolderOrRecording, "参数“{1}”不对：不是文件夹，也不是录音"},
    {Why::kNoSuchPath, "参数“{1}”不对：没有这个文件或文件夹"},
    {Why::kPatternLoneBrace, "有“}”却没有它的“{”"},
    {Why::kPatternToken, "只能用 {name}、{folder}、{date} 和 {time}，不能用 {1}"},
    {Why::kPatternEmpty, "格式是空的"},
    {Why::kPatternNoFileName, "做不出有效的 Windows 文件名，{1}："},
    {Why::kBadArgument, "参数不对："},
    {Why::kReferenceNotListed, "--reference 给出的文件不在要修正的文件里：{1}"},
    {Why::kReferenceTwice, "--reference 把同一个文件给了两次：{1}"},
    {Why::kJournalLineDamaged, "第 {1} 行已损坏（校验值不符）"},
    {Why::kJournalLineNotHeader, "第 {1} 行不是本程序能读的记录的开头"},
    {Why::kJournalLineBadFile, "第 {1} 行的文件条目已损坏"},
    {Why::kJournalLineBadCopy, "第 {1} 行的副本条目已损坏"},
    {Why::kJournalLineBadMove, "第 {1} 行的移动条目已损坏"},
    {Why::kJournalLineBadName, "第 {1} 行的新名称已损坏"},
    {Why::kJournalLineBadOutcome, "第 {1} 行的结果已损坏"},
    {Why::kJournalLineSecondEntry, "第 {1} 行是同一文件编号的第二个条目"},
    {Why::kJournalLineUnknown, "第 {1} 行是本程序不认识的一行"},
    {Why::kJournalNoHeader, "没有记录的开头"},
    {Why::kText, "{1}"},
};

constexpr ReasonWords kTraditional[] = {
    {Why::kGone, "檔案已經不在了"},
    {Why::kHeldOpen, "檔案正被其他程式使用"},
    {Why::kCannotRead, "讀不出檔案{e1}"},
    {Why::kCannotOpen, "打不開檔案{e1}"},
    {Why::kCannotDelete, "刪不掉檔案{e1}"},
    {Why::kCannotRemove, "刪不掉檔案{e1}"},
    {Why::kFolderNow, "已變成資料夾"},
    {Why::kFolderOrLinkNow, "已變成資料夾或連結"},
    {Why::kLinkNotFollowed, "這是一個連結，不處理"},
    {Why::kLink, "這是一個連結，不處理"},
    {Why::kRecorderOwn, "錄音筆自己的檔案（隱藏、系統）"},
    {Why::kReadOnlyStays, "去不掉唯讀屬性{e1}"},
    {Why::kChangedSinceListed, "加入清單後檔案又被修改過，請移除後重新加入"},
    {Why::kTimesNotSet, "無法設定新時間{e1}"},
    {Why::kTimesNotReadBack, "讀不回設定好的時間{e1}"},
    {Why::kOldTimesBack, "已還原原來的時間"},
    {Why::kOldTimesNotBack, "無法還原原來的時間"},
    {Why::kNoCreationTime, "本系統不保存建立時間，建立時間讀出來等於修改時間"},
    {Why::kReadOnlyNotBack, "時間已設定好，但無法還原唯讀屬性{e1}"},
    {Why::kReadOnlyBack, "已還原唯讀屬性"},
    {Why::kReadOnlyToPutBack, "唯讀屬性將還原"},
    {Why::kNotKept, "新{t1} {2} 讀回來是 {3}，磁碟沒有照要求保存"},
    {Why::kClocksSkip, "新{t1} {2} 落在時鐘撥快時跳過的一段裡，已設為 {3}"},
    {Why::kLengthNotRead, "讀不出錄音長度，建立時間沒有按長度推算："},
    {Why::kLengthNotReadYet, "錄音長度還在讀取中"},
    {Why::kLengthNotReadStart, "讀不出錄音長度，開始時間以結束時間計"},
    {Why::kLengthUnopened, "打不開檔案{e1}"},
    {Why::kNotRecording, "不是本程式能讀的錄音{d1}"},
    {Why::kDamagedHeaders, "檔頭已損毀{d1}"},
    {Why::kLengthReadError, "讀取錯誤{d1}"},
    {Why::kOutsideFileTimes, "新{t1}超出檔案時間能表示的範圍"},
    {Why::kOutsideVolume, "新{t1} {2} 超出 {3} 磁碟能保存的範圍（1980年至2107年）"},
    {Why::kReferenceNotCorrected, "參照錄音沒能修正：{1}"},
    {Why::kCorrectedByStoppedRun, "已修正"},
    {Why::kAccessMoved, "修正後檔案又被開啟過，存取時間維持現狀"},
    {Why::kGoneSinceRun, "修正後檔案已經不在了"},
    {Why::kTimesFromBefore, "仍是修正前的時間，不必復原"},
    {Why::kChangedSinceRun, "修正後檔案又被修改過，沒有動它"},
    {Why::kDestinationFull, "目的地磁碟已滿（{1}），匯入到此為止"},
    {Why::kRecorderGone, "錄音讀不出來了{e1}：錄音筆已拔除，匯入到此為止"},
    {Why::kRecordingUnreadable, "讀不出錄音{e1}"},
    {Why::kFolderNotMade, "無法建立它的資料夾{e1}"},
    {Why::kTemporaryNotMade, "無法建立暫存檔{e1}"},
    {Why::kCopyNotWritten, "無法寫入副本{e1}"},
    {Why::kCopyNotOpenedBack, "打不開副本來核對{e1}"},
    {Why::kCopyNotReadBack, "讀不回副本來核對{e1}"},
    {Why::kCopyDiffers, "讀回的副本與錄音不一致"},
    {Why::kCopyTimesUnreadAfterRename, "副本改名後讀不出它的時間{e1}"},
    {Why::kCopyTimesUnsetAfterRename, "副本改名後無法設定它的時間{e1}"},
    {Why::kCopyTimesMovedByRename, "副本改名時時間被更動，設定不住"},
    {Why::kCopyNotFlushed, "副本無法寫入磁碟{e1}"},
    {Why::kCopyWrongSize, "副本與錄音大小不同"},
    {Why::kCopyTimesNotSet, "無法設定副本的時間{e1}"},
    {Why::kCopyTimesNotRead, "讀不回副本的時間{e1}"},
    {Why::kNameTaken, "匯入期間這個名稱已被占用：{1}"},
    {Why::kCopyNotNamed, "副本無法改名{e1}"},
    {Why::kNotRemoved, "錄音筆上的沒有刪除："},
    {Why::kCopyUnreadableToCompare, "讀不出副本 {1}，無法比對"},
    {Why::kCopyChanged, "副本 {1} 的內容已經變了"},
    {Why::kDestinationGone, "目的地資料夾 {1} 已經不在了，匯入到此為止"},
    {Why::kSameRecordingNotCopied, "與 {1} 是同一個錄音，而那個沒有匯入"},
    {Why::kSameRecording, "與 {1} 是同一個錄音"},
    {Why::kSameFileForWindows, "系統把它和 {1} 當作同一個檔案，兩個都不匯入"},
    {Why::kTooDeep, "更深的資料夾沒有讀取"},
    {Why::kCannotCompare, "沒有匯入：可能已匯入為 {1}，但讀不出它來比對"},
    {Why::kBadCopyName, "副本的名稱 {1} 不是有效的 Windows 檔名"},
    {Why::kCopyToRetime, "副本的時間將改為 {1}（建立時間）、{2}（修改時間）"},
    {Why::kCopyRetimed, "副本的時間已改為 {1}（建立時間）、{2}（修改時間）"},
    {Why::kCopyWasAt, "副本原來在 {1}"},
    {Why::kCopyNotOurs, "副本 {1} 不是本程式匯入時做的，時間不改"},
    {Why::kCopyChangedSinceMade, "副本 {1} 在本程式匯入後已經改過，時間不改"},
    {Why::kCopyNotRetimed, "副本的時間沒有改："},
    {Why::kEarlierCopyChanged, "以前匯入時為這個位置的錄音做的副本 {1} 內容已經變了，保持原樣"},
    {Why::kMoveNotRecorded, "匯入沒有記下已移動（匯入提前結束了），保持原樣"},
    {Why::kOldPlaceTaken, "保留：原來的位置 {1} 已有檔案"},
    {Why::kCannotMoveBack, "移不回去{e1}"},
    {Why::kKept, "保留："},
    {Why::kKeptLinkOut, "保留：它是經由連結到達的，不是匯入資料夾裡的檔案"},
    {Why::kKeptItCannotOpen, "保留：打不開它{e1}"},
    {Why::kKeptSourcePath, "保留：它的錄音的路徑指向它"},
    {Why::kOnlyCopyRemoved, "保留：錄音已從錄音筆刪除，這是唯一的一份"},
    {Why::kOnlyCopyMoved, "保留：錄音已不在 {1}，這是唯一的一份"},
    {Why::kOnlyCopyUnreadable, "保留：讀不出 {1} 的錄音，這是唯一的一份"},
    {Why::kOnlyCopyOtherBytes, "保留：{1} 的錄音內容已變，這是唯一的一份"},
    {Why::kNotMadeEnded, "匯入在記下它之前就結束了，不是它做的，維持原樣"},
    {Why::kNotMade, "不是匯入做的（{1}）"},
    {Why::kGoneSinceImport, "匯入後檔案已經不在了"},
    {Why::kChangedSinceImport, "匯入後檔案又被修改過，保留"},
    {Why::kReadOnlySinceImport, "匯入後被設為唯讀，保留"},
    {Why::kNoHash, "保留：紀錄是舊版本寫的，沒有可核對的檢查碼"},
    {Why::kKeptUnreadable, "保留：讀不出它來核對內容"},
    {Why::kKeptOtherBytes, "保留：內容與匯入做的副本不同"},
    {Why::kJournalFolderNotAsWritten, "紀錄裡的資料夾系統讀出來與寫的不同：{1}"},
    {Why::kJournalCopyNotAsWritten, "紀錄裡的副本 {1} 系統讀出來與寫的不同"},
    {Why::kJournalCopyLinkOut, "紀錄裡的副本 {1} 經由連結通到它的資料夾以外"},
    {Why::kJournalFolderNotPlain, "紀錄裡的資料夾（{1}）不是一般的完整路徑"},
    {Why::kJournalCopyOutside, "紀錄裡的副本 {1} 不在它的資料夾 {2} 裡"},
    {Why::kJournalTemporaryOutside, "紀錄裡的暫存檔 {1} 不在它的資料夾 {2} 裡"},
    {Why::kNameEmpty, "名稱是空的"},
    {Why::kNameTooLong, "名稱超過 255 個字元"},
    {Why::kNameControl, "名稱裡有控制字元"},
    {Why::kNameCharacter, "名稱裡有字元 {1}"},
    {Why::kNameTrailing, "名稱以點或空格結尾"},
    {Why::kNameDevice, "名稱是裝置名稱"},
    {Why::kJournalNoFolder, "沒有放修正紀錄的資料夾（沒有設定 LOCALAPPDATA）"},
    {Why::kJournalNotWritten, "無法寫入修正紀錄{e1}"},
    {Why::kJournalFolderNotMade, "無法建立放修正紀錄的資料夾{e1}"},
    {Why::kJournalNotCreated, "無法建立修正紀錄{e1}"},
    {Why::kJournalTooManyRuns, "無法建立修正紀錄：這一毫秒裡啟動的修正太多"},
    {Why::kJournalUnreadable, "讀不出修正紀錄{e1}"},
    {Why::kJournalTooLarge, "這個檔案有 {1} MiB，比任何修正紀錄都大（最多 {2} MiB），沒有讀它"},
    {Why::kBadImportTo, "參數「--import-to={1}」不正確："},
    {Why::kFolderInSource, "匯入到的資料夾在錄音所在的資料夾 {1} 裡"},
    {Why::kSourceInFolder, "錄音所在的資料夾 {1} 在匯入到的資料夾裡"},
    {Why::kNotFolderOrRecording, "參數「{1}」不正確：不是資料夾，也不是錄音"},
    {Why::kNoSuchPath, "參數「{1}」不正確：沒有這個檔案或資料夾"},
    {Why::kPatternLoneBrace, "有「}」卻沒有它的「{」"},
    {Why::kPatternToken, "只能用 {name}、{folder}、{date} 和 {time}，不能用 {1}"},
    {Why::kPatternEmpty, "格式是空的"},
    {Why::kPatternNoFileName, "做不出有效的 Windows 檔名，{1}："},
    {Why::kBadArgument, "參數不正確："},
    {Why::kReferenceNotListed, "--reference 給出的檔案不在要修正的檔案裡：{1}"},
    {Why::kReferenceTwice, "--reference 把同一個檔案給了兩次：{1}"},
    {Why::kJournalLineDamaged, "第 {1} 行已損毀（檢查碼不符）"},
    {Why::kJournalLineNotHeader, "第 {1} 行不是本程式能讀的紀錄的開頭"},
    {Why::kJournalLineBadFile, "第 {1} 行的檔案項目已損毀"},
    {Why::kJournalLineBadCopy, "第 {1} 行的副本項目已損毀"},
    {Why::kJournalLineBadMove, "第 {1} 行的移動項目已損毀"},
    {Why::kJournalLineBadName, "第 {1} 行的新名稱已損毀"},
    {Why::kJournalLineBadOutcome, "第 {1} 行的結果已損毀"},
    {Why::kJournalLineSecondEntry, "第 {1} 行是同一檔案編號的第二個項目"},
    {Why::kJournalLineUnknown, "第 {1} 行是本程式不認得的一行"},
    {Why::kJournalNoHeader, "沒有紀錄的開頭"},
    {Why::kText, "{1}"},
};

// What the length reader found wrong (medialength's LengthDetail), by its stable name.
struct DetailWords {
    const char* name;
    const char* simplified;
    const char* traditional;
    const char* english;
};

constexpr DetailWords kDetails[] = {
    {"not-recording", "认不出它的格式", "認不出它的格式", "not a WAV, MP3, WMA or AMR recording"},
    {"unreadable", "文件读不出来", "檔案讀不出來", "the file could not be read"},
    {"too-many-headers", "要查看的文件头太多", "要檢查的檔頭太多", "too many headers to walk"},
    {"longer-than-7-days", "长度超过 7 天，不可能是真的", "長度超過 7 天，不可能是真的",
     "a length of more than 7 days, which cannot be true"},
    {"size-cannot-hold", "按这种格式的最低码率，文件的大小装不下这么长",
     "以這種格式的最低位元率，檔案的大小容納不了這麼長", "a length its size cannot hold at the format's lowest rate"},
    {"amr-frames-unread", "读不出音频帧", "讀不出音訊框", "the frames cannot be read"},
    {"amr-frame-count", "帧数不合理", "音訊框數不合理", "the frame count is impossible"},
    {"asf-header-short", "头部对象被截短了", "標頭物件被截斷了", "the header object is cut short"},
    {"asf-header-size", "头部对象的大小不合理", "標頭物件的大小不合理", "the header object's size is impossible"},
    {"asf-properties-short", "文件属性对象被截短了", "檔案屬性物件被截斷了", "the file properties object is cut short"},
    {"asf-broadcast", "广播流没有播放时长", "廣播串流沒有播放長度", "a broadcast stream gives no play duration"},
    {"asf-duration-unset", "播放时长从未填写", "播放長度從未填寫", "the play duration was never filled in"},
    {"asf-duration-impossible", "播放时长不合理", "播放長度不合理", "the play duration is impossible"},
    {"asf-properties-missing", "缺少文件属性对象", "缺少檔案屬性物件", "the file properties object is missing"},
    {"mp3-length-impossible", "长度不合理", "長度不合理", "the length is impossible"},
    {"mp3-id3-no-audio", "ID3 标签之后没有音频", "ID3 標籤之後沒有音訊", "the ID3 tag leaves no audio"},
    {"mp3-tags-no-audio", "标签之外没有音频", "標籤之外沒有音訊", "the tags leave no audio"},
    {"mp3-audio-unread", "读不出音频", "讀不出音訊", "the audio cannot be read"},
    {"wav-riff-short", "RIFF 头被截短了", "RIFF 標頭被截斷了", "the RIFF header is cut short"},
    {"wav-ds64-short", "ds64 块被截短了", "ds64 區塊被截斷了", "the ds64 chunk is cut short"},
    {"wav-fmt-short", "fmt 块被截短了", "fmt 區塊被截斷了", "the fmt chunk is cut short"},
    {"wav-fact-short", "fact 块被截短了", "fact 區塊被截斷了", "the fact chunk is cut short"},
    {"wav-too-many-chunks", "音频之前的块太多", "音訊之前的區塊太多", "too many chunks before the audio"},
    {"wav-no-fmt", "缺少 fmt 块", "缺少 fmt 區塊", "the fmt chunk is missing"},
    {"wav-no-data", "缺少 data 块", "缺少 data 區塊", "the data chunk is missing"},
    {"wav-no-rate", "fmt 块没有可用的采样率", "fmt 區塊沒有可用的取樣率", "the fmt chunk gives no usable rate"},
};

struct Words {
    const char* separator;
    const char* accessDenied;
    const char* errorOpen; // "(error N: text)"
    const char* errorSays;
    const char* errorClose;
    const char* creation;
    const char* lastWrite;
    const char* lastAccess;
    const char* detailOpen;
};

constexpr Words kEnglishWords{"; ",       ": access denied", " (error ",    ": ", ")",
                              "creation", "last write",      "last access", " ("};
constexpr Words kSimplifiedWords{"；", "（没有权限）", "（错误 ", "：", "）", "创建时间", "修改时间", "访问时间", "（"};
constexpr Words kTraditionalWords{"；",       "（沒有權限）", "（錯誤 ",  "：", "）",
                                  "建立時間", "修改時間",     "存取時間", "（"};

const Words& WordsOf(Language language) {
    return ForLanguage<const Words&>(language, kSimplifiedWords, kTraditionalWords, kEnglishWords);
}

const char* TextOf(Why code, Language language) {
    for (const auto& w : ReasonTable(language))
        if (w.code == code)
            return w.text;
    return "{1}";
}

std::string ErrorWords(std::string_view number, const Words& words, const SystemErrorText& system) {
    if (number == "5")
        return words.accessDenied;
    std::string text = words.errorOpen + std::string(number);
    unsigned value = 0;
    for (const char c : number)
        value = value * 10 + static_cast<unsigned>(c - '0');
    if (system)
        if (const std::string says = system(value); !says.empty())
            text += words.errorSays + says;
    return text + words.errorClose;
}

std::string TimeWords(std::string_view word, const Words& words) {
    return word == "creation" ? words.creation : word == "last-access" ? words.lastAccess : words.lastWrite;
}

std::string PartText(const ReasonPart& part, Language language, const SystemErrorText& system) {
    const Words& words = WordsOf(language);
    const std::string_view text = TextOf(part.code, language);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A place is {1}..{9}, or one of them after e, t or d; any other brace is text (a
        // pattern's own "{name}").
        const std::size_t letter =
            i + 1 < text.size() && (text[i + 1] == 'e' || text[i + 1] == 't' || text[i + 1] == 'd');
        const std::size_t digit = i + 1 + letter;
        if (text[i] != '{' || digit + 1 >= text.size() || text[digit] < '1' || text[digit] > '9' ||
            text[digit + 1] != '}') {
            out.push_back(text[i]);
            continue;
        }
        const std::string_view place = text.substr(i + 1, digit - i);
        i = digit + 1;
        const char kind = place[0] >= '0' && place[0] <= '9' ? ' ' : place[0];
        const std::size_t n = static_cast<std::size_t>(place.back() - '1');
        const std::string arg = n < part.args.size() ? part.args[n] : std::string();
        if (kind == 'e')
            out += ErrorWords(arg, words, system);
        else if (kind == 't')
            out += TimeWords(arg, words);
        else if (kind == 'd' && !arg.empty()) { // what the file's reader found, in parentheses
            const char* said = LengthDetailWords(arg, language);
            if (said || language == Language::kEnglish)
                out += words.detailOpen + (said ? std::string(said) : arg) + words.errorClose;
        } else
            out += arg;
    }
    return out;
}

} // namespace

const char* LengthDetailWords(std::string_view name, Language language) {
    for (const DetailWords& d : kDetails)
        if (name == d.name)
            return ForLanguage(language, d.simplified, d.traditional, d.english);
    return nullptr;
}

std::optional<Language> LanguageNamed(std::string_view name) {
    if (name == "zh-Hans")
        return Language::kSimplified;
    if (name == "zh-Hant")
        return Language::kTraditional;
    if (name == "en")
        return Language::kEnglish;
    return std::nullopt;
}

std::optional<Language> TakeLanguageArgument(std::vector<std::u16string>& args, std::u16string& bad) {
    constexpr std::u16string_view kOption = u"--language=";
    std::optional<Language> chosen;
    for (auto it = args.begin(); it != args.end() && *it != u"--";) {
        if (!it->starts_with(kOption)) {
            ++it;
            continue;
        }
        std::string name;
        for (const char16_t c : std::u16string_view(*it).substr(kOption.size()))
            name.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        if (const auto language = LanguageNamed(name))
            chosen = language;
        else if (bad.empty())
            bad = *it;
        it = args.erase(it);
    }
    return chosen;
}

const char* LanguageName(Language language) {
    return language == Language::kSimplified ? "zh-Hans" : language == Language::kTraditional ? "zh-Hant" : "en";
}

Language LanguageOfLangId(std::uint16_t langId) {
    if ((langId & 0x3FF) != 0x04) // LANG_CHINESE
        return Language::kEnglish;
    switch (langId >> 10) {
    case 0x02: // China
    case 0x04: // Singapore
    case 0x00: // Chinese (Simplified), no country
        return Language::kSimplified;
    case 0x01: // Taiwan
    case 0x03: // Hong Kong
    case 0x05: // Macao
    case 0x1F: // Chinese (Traditional), no country
        return Language::kTraditional;
    default:
        return Language::kEnglish;
    }
}

std::span<const ReasonWords> ReasonTable(Language language) {
    return ForLanguage<std::span<const ReasonWords>>(language, kSimplified, kTraditional, kEnglish);
}

namespace {

// At namespace scope, not in the function: a function's static would bring in the run time's
// thread-safe statics and, on Win32, the exception machinery behind them.
UserSpeech g_speech;

} // namespace

UserSpeech& Speech() { return g_speech; }

std::string ReasonText(std::string_view reasons) { return ReasonText(reasons, Speech().language, Speech().system); }

std::string ReasonText(std::string_view reasons, Language language, const SystemErrorText& system) {
    std::string text;
    for (const auto& part : SplitReasons(reasons)) {
        // A part that ends in a colon leads into the next one.
        if (text.ends_with(':'))
            text += ' ';
        else if (!text.empty() && !text.ends_with("："))
            text += WordsOf(language).separator;
        text += PartText(part, language, system);
    }
    return text;
}

} // namespace tollex::retime
