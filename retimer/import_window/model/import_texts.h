// Every text of the import window that the batch window does not share (texts.h), in Simplified
// Chinese: a translation is these two files.
#pragma once

#include "texts.h"

#include <cstddef>
#include <string>

namespace tollex::retimer::import_texts {

using texts::Count;

inline constexpr wchar_t kTitle[] = L"从录音笔导入录音";

inline constexpr wchar_t kFrom[] = L"从：";
inline constexpr wchar_t kTo[] = L"到：";
inline constexpr wchar_t kBrowse[] = L"浏览…";
inline constexpr wchar_t kNoDrive[] = L"（没有接上录音笔）";
inline constexpr wchar_t kUnlabelled[] = L"可移动磁盘";
inline constexpr wchar_t kRecordingsOnDrive[] = L" 个录音）";
inline constexpr wchar_t kDefaultFolderName[] = L"录音";
inline constexpr wchar_t kChooseSource[] = L"选择录音所在的文件夹";
inline constexpr wchar_t kChooseFolder[] = L"选择导入到的文件夹";

inline constexpr wchar_t kDayFolders[] = L"按日期分文件夹";
inline constexpr wchar_t kKeepName[] = L"保留原来的文件名";
inline constexpr wchar_t kDatedName[] = L"日期 时间 原来的文件名";
inline constexpr wchar_t kExample[] = L"例如：";
inline constexpr wchar_t kNoExample[] = L"例如：（选好录音后显示）";

inline constexpr wchar_t kHowGroup[] = L"录音笔的时钟";
inline constexpr wchar_t kNoCorrection[] = L"不修正";
inline constexpr wchar_t kRemove[] = L"导入后从录音笔删除";

// The list's columns, in order.
inline constexpr const wchar_t* kColumns[] = {
    L"文件名", L"录音长度", L"修正后创建时间", L"修正后修改时间", L"导入到", L"状态",
};

inline constexpr wchar_t kImport[] = L"开始导入";
inline constexpr wchar_t kToImport[] = L"将导入";
inline constexpr wchar_t kAlreadyImported[] = L"已导入过";
inline constexpr wchar_t kCannot[] = L"不能导入：";
inline constexpr wchar_t kImported[] = L"已导入";
inline constexpr wchar_t kImportedRemoved[] = L"已导入，已从录音笔删除";
inline constexpr wchar_t kImportedKept[] = L"已导入，"; // the reasons say why it stays on the recorder
inline constexpr wchar_t kFailed[] = L"未能导入：";
inline constexpr wchar_t kNotReached[] = L"已取消，未导入";

inline constexpr wchar_t kNothingToImport[] = L"没有要导入的录音。";
inline std::wstring Confirm(std::size_t n, const std::wstring& size, bool remove) {
    return L"确定导入这 " + Count(n) + L" 个录音（" + size + L"）吗？" +
           (remove ? L"\n导入并核对无误后，录音笔上的录音将被删除。" : L"");
}
inline constexpr wchar_t kFolderFailed[] = L"无法建立文件夹：";
inline constexpr wchar_t kJournalFailed[] = L"无法写入撤销用的日志，没有导入任何录音：";
inline constexpr wchar_t kSetClock[] = L"要顺便设置录音笔的时钟吗？";
inline constexpr wchar_t kClockSetterFailed[] = L"无法启动设置时钟的程序：";
inline std::wstring Copying(std::size_t done, std::size_t total) {
    return Count(done) + L" / " + Count(total) + L"  ";
}

} // namespace tollex::retimer::import_texts
