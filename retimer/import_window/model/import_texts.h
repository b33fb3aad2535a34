// Every text of the import window that the batch window does not share (texts.h), in the three
// languages of texts.h.
#pragma once

#include "retimer/ui/model/texts.h"

#include <cstddef>
#include <string>

namespace tollex::retimer::import_texts {

using texts::Count;
using texts::Pick;
using texts::Text;

// The three strings of a Text are Simplified Chinese, Traditional Chinese and English, told apart
// by position alone, and Pick takes its arguments in the same order. Two swapped strings still
// compile and put the wrong language on the screen.
inline constexpr Text kTitle{L"从录音笔导入录音", L"從錄音筆匯入錄音", L"Import Recordings from the Recorder"};

inline constexpr Text kFrom{L"从：", L"從：", L"From:"};
inline constexpr Text kTo{L"到：", L"到：", L"To:"};
inline constexpr Text kBrowse{L"浏览…", L"瀏覽…", L"Browse…"};
inline constexpr Text kNoDrive{L"（没有接上录音笔）", L"（沒有接上錄音筆）", L"(no recorder plugged in)"};
inline constexpr Text kLookingForDrives{L"（正在查看录音笔…）", L"（正在查看錄音筆…）", L"(looking for recorders…)"};
// Stands in for the label in DriveText, but only for a drive root: a chosen folder without a label
// gets no such word.
inline constexpr Text kUnlabelled{L"可移动磁盘", L"卸除式磁碟", L"Removable disk"};
// Closes the bracket that DriveText opens before the count, so the two must change together: a
// drive with 12 recordings ends in （12 个录音）.
inline constexpr Text kRecordingsOnDrive{L" 个录音）", L" 個錄音）", L" recordings)"};
inline constexpr Text kDefaultFolderName{L"录音", L"錄音", L"Recordings"};
inline constexpr Text kChooseSource{L"选择录音所在的文件夹", L"選擇錄音所在的資料夾",
                                    L"Choose the folder of the recordings"};
inline constexpr Text kChooseFolder{L"选择导入到的文件夹", L"選擇匯入到的資料夾", L"Choose the folder to import to"};

inline constexpr Text kDayFolders{L"按日期分文件夹", L"依日期分資料夾", L"Day folders"};
inline constexpr Text kKeepName{L"保留原来的文件名", L"保留原來的檔名", L"Same name"};
inline constexpr Text kDatedName{L"日期 时间 原来的文件名", L"日期 時間 原來的檔名", L"Date time name"};
inline constexpr Text kExample{L"例如：", L"例如：", L"For example: "};
// Shown by ExampleText when no row is to be imported or already imported, so also while every row
// is still being checked.
inline constexpr Text kNoExample{L"例如：（选好录音后显示）", L"例如：（選好錄音後顯示）",
                                 L"For example: (shown once recordings are chosen)"};

inline constexpr Text kHowGroup{L"录音笔的时钟", L"錄音筆的時鐘", L"The recorder's clock"};
inline constexpr Text kNoCorrection{L"不修正", L"不修正", L"No correction"};
inline constexpr Text kRemove{L"导入后从录音笔删除", L"匯入後從錄音筆刪除", L"Remove after import"};

// The list's columns, in order.
inline constexpr Text kColumns[] = {
    {L"文件名", L"檔名", L"Name"},
    {L"录音长度", L"錄音長度", L"Length"},
    {L"修正后创建时间", L"修正後建立時間", L"New created"},
    {L"修正后修改时间", L"修正後修改時間", L"New modified"},
    {L"导入到", L"匯入到", L"Import to"},
    {L"状态", L"狀態", L"Status"},
};

inline constexpr Text kImport{L"开始导入", L"開始匯入", L"Import"};
inline constexpr Text kToImport{L"将导入", L"將匯入", L"will import"};
inline constexpr Text kAlreadyImported{L"已导入过", L"已匯入過", L"already imported"};
// A prefix: StatusOf puts the row's reason straight after it. kFailed works alike, for a row that
// failed in the run rather than in the plan.
inline constexpr Text kCannot{L"不能导入：", L"無法匯入：", L"cannot import: "};
inline constexpr Text kImported{L"已导入", L"已匯入", L"imported"};
inline constexpr Text kImportedRemoved{L"已导入，已从录音笔删除", L"已匯入，已從錄音筆刪除",
                                       L"imported, removed from the recorder"};
inline constexpr Text kImportedKept{L"已导入，", L"已匯入，",
                                    L"imported; "}; // the reasons say why it stays on the recorder
inline constexpr Text kFailed{L"未能导入：", L"匯入失敗：", L"failed: "};
inline constexpr Text kChecking{L"正在检查…", L"正在檢查…", L"checking…"}; // listed, its plan being made
inline constexpr Text kNotReached{L"已取消，未导入", L"已取消，未匯入", L"cancelled, not imported"};

// The line below the list while the recordings listed are checked.
inline std::wstring Checking(std::size_t n) {
    // Pick gives a plain pointer to characters, and two pointers cannot be added; the string from
    // Count in second place makes the whole chain string concatenation. With 12 it reads 正在检查 12
    // 个录音….
    return Pick(L"正在检查 ", L"正在檢查 ", L"Checking ") + Count(n) + Pick(L" 个录音…", L" 個錄音…", L" recordings…");
}
inline constexpr Text kNothingToImport{L"没有要导入的录音。", L"沒有要匯入的錄音。",
                                       L"There is no recording to import."};
// The size is put in as it comes, so the caller passes it with its unit, such as 35.2 MB. When
// remove is set, a second line warns that the originals go, so the flag must match what the run
// will do.
inline std::wstring Confirm(std::size_t n, const std::wstring& size, bool remove) {
    return Pick(L"确定导入这 ", L"確定匯入這 ", L"Import these ") + Count(n) +
           Pick(L" 个录音（", L" 個錄音（", L" recordings (") + size + Pick(L"）吗？", L"）嗎？", L")?") +
           (remove
                ? Pick(L"\n导入并核对无误后，录音笔上的录音将被删除。", L"\n匯入並核對無誤後，錄音筆上的錄音將被刪除。",
                       L"\nOnce imported and verified, the recordings are removed from the recorder.")
                : L"");
}
// The copies already imported that the import gives its times and place: said after the
// question, or alone where nothing is to be copied.
inline std::wstring RetimeNote(std::size_t n) {
    // Starts with a line break in all three languages because it continues a question already
    // asked; ConfirmRetime is the form that asks by itself.
    return Pick(L"\n另有 ", L"\n另有 ", L"\nAlso ") + Count(n) +
           Pick(L" 个已导入过的副本将改为修正后的时间，并移到相应的文件夹。",
                L" 個已匯入過的副本將改為修正後的時間，並移到相應的資料夾。",
                L" copies imported before get the corrected times and move to their folders.");
}
inline std::wstring ConfirmRetime(std::size_t n) {
    return Pick(L"确定把这 ", L"確定把這 ", L"Give these ") + Count(n) +
           Pick(L" 个已导入过的副本改为修正后的时间，并移到相应的文件夹吗？",
                L" 個已匯入過的副本改為修正後的時間，並移到相應的資料夾嗎？",
                L" copies imported before the corrected times, and move them to their folders?");
}
inline constexpr Text kFolderFailed{L"无法建立文件夹：", L"無法建立資料夾：", L"The folder cannot be made: "};
inline constexpr Text kJournalFailed{L"无法写入撤销用的日志，没有导入任何录音：",
                                     L"無法寫入復原用的紀錄，沒有匯入任何錄音：",
                                     L"The journal for undoing cannot be written; no recording was imported: "};
inline constexpr Text kSetClock{L"要顺便设置录音笔的时钟吗？", L"要順便設定錄音筆的時鐘嗎？",
                                L"Set the recorder's clock too?"};
// Files under the folder named as this program's temporary copies that no journal of it names:
// someone else's, left where they are.
inline std::wstring LeftTemporaries(std::size_t n) {
    // Opens with a line break and ends in a colon: it goes after other text, and the file names
    // are left for the caller to add.
    return L"\n" + Count(n) +
           Pick(
               L" 个文件的名字像本程序的临时副本，但本程序的日志里没有记录它们，没有删除：",
               L" 個檔案的名稱像本程式的暫存副本，但本程式的紀錄裡沒有記載它們，沒有刪除：",
               L" files are named as this program's temporary copies, but no journal of it names them; left as they are:");
}
inline constexpr Text kClockSetterFailed{L"无法启动设置时钟的程序：", L"無法啟動設定時鐘的程式：",
                                         L"The clock setter cannot be started: "};
// Needs no Pick, being two numbers and a slash in every language. The two spaces at the end keep
// the count apart from what follows it: 3 of 12 gives "3 / 12" and then the gap.
inline std::wstring Copying(std::size_t done, std::size_t total) { return Count(done) + L" / " + Count(total) + L"  "; }

} // namespace tollex::retimer::import_texts
