// The batch window's own words in Simplified Chinese, Traditional Chinese (as read in Taiwan)
// and English; the words it shares with the import window are texts.h's.
#pragma once

#include "retimer/ui/model/texts.h"

#include <cstddef>
#include <string>

namespace tollex::retimer::batch_texts {

using texts::Count;
using texts::Pick;
using texts::Text;

// The end-to-end Session finds the batch window by comparing window titles with this text, so the
// window's title has to be exactly this, with nothing added.
inline constexpr Text kTitle{L"录音文件时间批量修正", L"錄音檔案時間批次修正", L"Correct Recording Times"};
// Files
inline constexpr Text kAddFiles{L"添加文件…", L"加入檔案…", L"Add Files…"};
inline constexpr Text kAddFolder{L"添加文件夹…", L"加入資料夾…", L"Add Folder…"};
inline constexpr Text kSubfolders{L"包括子文件夹", L"包括子資料夾", L"Subfolders"};
inline constexpr Text kRemove{L"移除", L"移除", L"Remove"};
inline constexpr Text kClear{L"清空", L"清除全部", L"Clear"};
inline constexpr Text kSendToAdd{L"添加到“发送到”菜单", L"加入「傳送到」選單", L"Add to the Send To menu"};
inline constexpr Text kSendToRemove{L"从“发送到”菜单删除", L"從「傳送到」選單刪除", L"Remove from the Send To menu"};
inline constexpr Text kImportFromRecorder{L"从录音笔导入…", L"從錄音筆匯入…", L"Import…"};
// The list's columns, in order.
inline constexpr Text kColumns[] = {
    {L"文件名", L"檔名", L"Name"},
    {L"文件夹", L"資料夾", L"Folder"},
    {L"录音长度", L"錄音長度", L"Length"},
    {L"创建时间", L"建立時間", L"Created"},
    {L"修改时间", L"修改時間", L"Modified"},
    {L"访问时间", L"存取時間", L"Accessed"},
    {L"修正后创建时间", L"修正後建立時間", L"New created"},
    {L"修正后修改时间", L"修正後修改時間", L"New modified"},
    {L"修正后访问时间", L"修正後存取時間", L"New accessed"},
    {L"状态", L"狀態", L"Status"},
};
// The correction
inline constexpr Text kHowGroup{L"怎样找出时间差", L"如何找出時間差", L"How to find the offset"};
inline constexpr Text kRecorderHint{L"照录音笔屏幕上此刻显示的时间填写。", L"照錄音筆螢幕上此刻顯示的時間填寫。",
                                    L"Enter the time the recorder's screen shows right now."};
inline constexpr Text kWhichGroup{L"修正哪些时间", L"修正哪些時間", L"Which times to correct"};
// These three use the same words as the matching headings in kColumns but are separate constants,
// so a change of wording has to be made in both places.
inline constexpr Text kCreation{L"创建时间", L"建立時間", L"Created"};
inline constexpr Text kLastWrite{L"修改时间", L"修改時間", L"Modified"};
inline constexpr Text kLastAccess{L"访问时间", L"存取時間", L"Accessed"};
// Apply and undo
inline constexpr Text kApply{L"开始修正", L"開始修正", L"Correct"};
inline constexpr Text kUndo{L"撤销上次修正", L"復原上次修正", L"Undo Last Run"};
inline constexpr Text kNoRuns{L"（还没有修正过）", L"（還沒有修正過）", L"(no runs yet)"};
// RunLabel puts this word or kRunUndo after a run's time, which is why the English is in lower
// case.
inline constexpr Text kRunApply{L"修正", L"修正", L"correction"};
inline constexpr Text kRunUndo{L"撤销", L"復原", L"undo"};
inline constexpr Text kNothingToDo{L"没有需要修正的文件。", L"沒有需要修正的檔案。", L"There is no file to correct."};
inline constexpr Text kNothingToUndo{L"这次修正的文件都不需要撤销。", L"這次修正的檔案都不需要復原。",
                                     L"None of the files of that run needs undoing."};
inline constexpr Text kJournalUnreadable{L"读不出这次修正的记录，无法撤销。", L"讀不出這次修正的紀錄，無法復原。",
                                         L"That run's journal cannot be read; it cannot be undone."};
inline constexpr Text kJournalTooLarge{
    L"这个记录文件太大，不是本程序写的记录，无法撤销。", L"這個紀錄檔太大，不是本程式寫的紀錄，無法復原。",
    L"That journal file is too large to be one of this program; it cannot be undone."};
// The number stands between two picked parts because each language needs words on both sides of
// it. The spaces around it belong to the parts: with 4 files the English reads "Correct the times
// of these 4 files?".
inline std::wstring Confirm(std::size_t n) {
    return Pick(L"确定修正这 ", L"確定修正這 ", L"Correct the times of these ") + Count(n) +
           Pick(L" 个文件的时间吗？", L" 個檔案的時間嗎？", L" files?");
}
// The English first part is empty so that the number leads: "4 files corrected.". The wall-clock
// test expects the summary box of a run that corrects all its files to equal this text, so it has
// to stand there alone.
inline std::wstring Corrected(std::size_t n) {
    return Pick(L"已修正 ", L"已修正 ", L"") + Count(n) + Pick(L" 个文件。", L" 個檔案。", L" files corrected.");
}
// The number comes first in all three languages, so only the words after it are picked.
inline std::wstring NotCorrected(std::size_t m) {
    return Count(m) + Pick(L" 个文件未能修正，原因见列表。", L" 個檔案修正失敗，原因見清單。",
                           L" files could not be corrected; the list says why.");
}
// `k` counts the files left as they were, not those already done: 3 gives "Cancelled; 3 files were
// not changed.".
inline std::wstring CancelledLeft(std::size_t k) {
    return Pick(L"已取消，", L"已取消，", L"Cancelled; ") + Count(k) +
           Pick(L" 个文件没有改动。", L" 個檔案沒有更動。", L" files were not changed.");
}
// The time goes in front as the caller formatted it, then two spaces, then the kind of run.
inline std::wstring RunLabel(const std::wstring& when, bool undo) {
    return when + L"  " + (undo ? kRunUndo : kRunApply);
}
// Two numbers in one sentence, the total first: 12 files with 5 planned gives "12 files, 5 to
// change" in English.
inline std::wstring Summary(std::size_t files, std::size_t planned) {
    return Pick(L"共 ", L"共 ", L"") + Count(files) + Pick(L" 个文件，", L" 個檔案，", L" files, ") + Count(planned) +
           Pick(L" 个将修正", L" 個將修正", L" to change");
}
// Holds no words, so it needs no choice of language: 3 of 10 is "3 / 10".
inline std::wstring Progress(std::size_t done, std::size_t total) { return Count(done) + L" / " + Count(total); }
// The same "read / total" form as Progress, with words in front.
inline std::wstring ReadingLengths(std::size_t read, std::size_t total) {
    return Pick(L"正在读取录音长度… ", L"正在讀取錄音長度… ", L"Reading the lengths… ") + Count(read) + L" / " +
           Count(total);
}
// Ends in a colon because the reason is meant to follow. The English carries its own space after
// the colon; the full-width Chinese colon needs none.
inline constexpr Text kJournalFailed{L"写不了修正记录，没有改动任何文件：", L"無法寫入修正紀錄，沒有更動任何檔案：",
                                     L"The journal cannot be written; no file was changed: "};
inline constexpr Text kStartFailed{L"无法开始：", L"無法開始：", L"Cannot start: "};
inline constexpr Text kSendToFailed{L"无法修改“发送到”菜单。", L"無法修改「傳送到」選單。",
                                    L"The Send To menu cannot be changed."};
// Lengths
inline constexpr Text kLengthReading{L"读取中…", L"讀取中…", L"reading…"};
inline constexpr Text kAlreadyOld{L"仍是修正前的时间，无需撤销", L"仍是修正前的時間，不必復原",
                                  L"still has its old times, nothing to undo"};

} // namespace tollex::retimer::batch_texts
