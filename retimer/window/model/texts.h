// Every text the batch window shows, in Simplified Chinese: a translation is this one file.
#pragma once

#include "digits.h"

#include <cstddef>
#include <string>

namespace tollex::retimer::texts {

inline std::wstring Count(std::size_t n) {
    std::wstring text;
    retime::AppendDecimal(text, static_cast<std::int64_t>(n));
    return text;
}

inline constexpr wchar_t kTitle[] = L"录音文件时间批量修正";

// Files
inline constexpr wchar_t kAddFiles[] = L"添加文件…";
inline constexpr wchar_t kAddFolder[] = L"添加文件夹…";
inline constexpr wchar_t kSubfolders[] = L"包括子文件夹";
inline constexpr wchar_t kRemove[] = L"移除";
inline constexpr wchar_t kClear[] = L"清空";
inline constexpr wchar_t kSendToAdd[] = L"添加到“发送到”菜单";
inline constexpr wchar_t kSendToRemove[] = L"从“发送到”菜单删除";
inline constexpr wchar_t kImportFromRecorder[] = L"从录音笔导入…";
inline constexpr wchar_t kRecordingsFilter[] = L"录音文件";
inline constexpr wchar_t kAllFilesFilter[] = L"所有文件";

// The list's columns, in order.
inline constexpr const wchar_t* kColumns[] = {
    L"文件名",         L"文件夹",         L"录音长度",       L"创建时间",       L"修改时间",
    L"访问时间",       L"修正后创建时间", L"修正后修改时间", L"修正后访问时间", L"状态",
};
inline constexpr wchar_t kSetReference[] = L"设为参照录音…";
inline constexpr wchar_t kClearReference[] = L"取消参照";

// The correction
inline constexpr wchar_t kHowGroup[] = L"怎样找出时间差";
inline constexpr wchar_t kByShift[] = L"统一平移";
inline constexpr wchar_t kByReference[] = L"按参照录音";
inline constexpr wchar_t kByRecorder[] = L"按录音笔当前显示的时间";
inline constexpr wchar_t kLater[] = L"推后";
inline constexpr wchar_t kEarlier[] = L"提前";
inline constexpr wchar_t kDays[] = L"天";
inline constexpr wchar_t kHours[] = L"时";
inline constexpr wchar_t kMinutes[] = L"分";
inline constexpr wchar_t kSeconds[] = L"秒";
inline constexpr wchar_t kReferenceHint[] = L"在列表中右击录真正时间已知的录音，选“设为参照录音…”。";
inline constexpr wchar_t kRecorderHint[] = L"照录音笔屏幕上此刻显示的时间填写。";
inline constexpr wchar_t kWhichGroup[] = L"修正哪些时间";
inline constexpr wchar_t kCreation[] = L"创建时间";
inline constexpr wchar_t kLastWrite[] = L"修改时间";
inline constexpr wchar_t kLastAccess[] = L"访问时间";
inline constexpr wchar_t kStartFromLength[] = L"按录音长度推算创建时间（开始录音的时间）";
// The time fields' picture (a date-time picker format).
inline constexpr wchar_t kPickerFormat[] = L"yyyy'年'MM'月'dd'日' HH'时'mm'分'ss'秒'";

// Apply and undo
inline constexpr wchar_t kApply[] = L"开始修正";
inline constexpr wchar_t kUndo[] = L"撤销上次修正";
inline constexpr wchar_t kCancel[] = L"取消";
inline constexpr wchar_t kCancelling[] = L"正在取消…";
inline constexpr wchar_t kNoRuns[] = L"（还没有修正过）";
inline constexpr wchar_t kRunApply[] = L"修正";
inline constexpr wchar_t kRunUndo[] = L"撤销";
inline constexpr wchar_t kNothingToDo[] = L"没有需要修正的文件。";
inline constexpr wchar_t kNothingToUndo[] = L"这次修正的文件都不需要撤销。";
inline constexpr wchar_t kJournalUnreadable[] = L"读不出这次修正的记录，无法撤销。";
inline constexpr wchar_t kJournalTooLarge[] = L"这个记录文件太大，不是本程序写的记录，无法撤销。";

inline std::wstring Confirm(std::size_t n) { return L"确定修正这 " + Count(n) + L" 个文件的时间吗？"; }
inline std::wstring Corrected(std::size_t n) { return L"已修正 " + Count(n) + L" 个文件。"; }
inline std::wstring NotCorrected(std::size_t m) { return Count(m) + L" 个文件未能修正，原因见列表。"; }
inline std::wstring CancelledLeft(std::size_t k) { return L"已取消，" + Count(k) + L" 个文件没有改动。"; }
inline std::wstring RunLabel(const std::wstring& when, bool undo) {
    return when + L"  " + (undo ? kRunUndo : kRunApply);
}
inline std::wstring Summary(std::size_t files, std::size_t planned) {
    return L"共 " + Count(files) + L" 个文件，" + Count(planned) + L" 个将修正";
}
inline std::wstring Progress(std::size_t done, std::size_t total) {
    return Count(done) + L" / " + Count(total);
}
inline std::wstring ReadingLengths(std::size_t read, std::size_t total) {
    return L"正在读取录音长度… " + Count(read) + L" / " + Count(total);
}
inline constexpr wchar_t kJournalFailed[] = L"写不了修正记录，没有改动任何文件：";
inline constexpr wchar_t kStartFailed[] = L"无法开始：";
inline constexpr wchar_t kSendToFailed[] = L"无法修改“发送到”菜单。";

// Lengths
inline constexpr wchar_t kLengthReading[] = L"读取中…";
inline constexpr wchar_t kLengthUnknown[] = L"读不出";

// The status column
inline constexpr wchar_t kWillChange[] = L"将修正";
inline constexpr wchar_t kNoChange[] = L"无需修正";
inline constexpr wchar_t kDone[] = L"已修正";
inline constexpr wchar_t kNotReached[] = L"已取消，未改动";
inline constexpr wchar_t kCannot[] = L"不能修正：";
inline constexpr wchar_t kFailed[] = L"未能修正：";
inline constexpr wchar_t kReferenceIs[] = L"参照录音，真正结束于 ";
inline constexpr wchar_t kAlreadyOld[] = L"仍是修正前的时间，无需撤销";


// The reference dialog
inline constexpr wchar_t kReferenceTitle[] = L"设为参照录音";
inline constexpr wchar_t kReferencePrompt[] = L"这个录音真正录完的时间：";
inline constexpr wchar_t kOk[] = L"确定";

} // namespace tollex::retimer::texts
