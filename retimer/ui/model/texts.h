// The words both retimer windows show, in Simplified Chinese, Traditional Chinese (as read in
// Taiwan) and English, and the text type of every window's tables: the correction panel, the
// reference dialog and row menu, the open dialog's filters, a run's cancel, the cells' statuses.
// The reasons' words are the logic's (reason_texts.h).
#pragma once

#include "retimer/logic/digits.h"
#include "retimer/logic/reason_texts.h"

#include <cstddef>
#include <string>

namespace tollex::retimer::texts {

// One text in the three languages; it reads as the program's language (retime::Speech()).
struct Text {
    const wchar_t* simplified;
    const wchar_t* traditional;
    const wchar_t* english;
    const wchar_t* get() const { return In(retime::Speech().language); }
    constexpr const wchar_t* In(retime::Language language) const {
        return retime::ForLanguage(language, simplified, traditional, english);
    }
    operator const wchar_t*() const { return get(); }
    std::wstring str() const { return get(); }
};
inline bool operator==(const std::wstring& a, const Text& b) { return a == b.get(); }
inline std::wstring operator+(const Text& a, const std::wstring& b) { return a.get() + b; }
inline std::wstring operator+(const std::wstring& a, const Text& b) { return a + b.get(); }
inline std::wstring operator+(const Text& a, const wchar_t* b) { return std::wstring(a.get()) + b; }
inline std::wstring operator+(const wchar_t* a, const Text& b) { return a + std::wstring(b.get()); }

// The words of one of the three languages.
inline const wchar_t* Pick(const wchar_t* simplified, const wchar_t* traditional, const wchar_t* english) {
    return Text{simplified, traditional, english}.get();
}

inline std::wstring Count(std::size_t n) {
    std::wstring text;
    retime::AppendDecimal(text, static_cast<std::int64_t>(n));
    return text;
}

// The open dialog's filters
inline constexpr Text kRecordingsFilter{L"录音文件", L"錄音檔案", L"Recordings"};
inline constexpr Text kAllFilesFilter{L"所有文件", L"所有檔案", L"All files"};

// The row menu
inline constexpr Text kSetReference{L"设为参照录音…", L"設為參照錄音…", L"Set as Reference…"};
inline constexpr Text kClearReference{L"取消参照", L"取消參照", L"Clear Reference"};

// The correction panel
inline constexpr Text kByShift{L"统一平移", L"統一平移", L"Shift all"};
inline constexpr Text kByReference{L"按参照录音", L"依參照錄音", L"By a reference"};
inline constexpr Text kByRecorder{L"按录音笔当前显示的时间", L"依錄音筆目前顯示的時間", L"By the recorder's clock"};
inline constexpr Text kLater{L"推后", L"延後", L"Later"};
inline constexpr Text kEarlier{L"提前", L"提前", L"Early"};
inline constexpr Text kDays{L"天", L"天", L"days"};
inline constexpr Text kHours{L"时", L"時", L"h"};
inline constexpr Text kMinutes{L"分", L"分", L"min"};
inline constexpr Text kSeconds{L"秒", L"秒", L"s"};
inline constexpr Text kReferenceHint{
    L"在列表中右击录真正时间已知的录音，选“设为参照录音…”。",
    L"在清單中以右鍵按一下真正時間已知的錄音，選「設為參照錄音…」。",
    L"Right-click a recording whose real time you know and choose \"Set as Reference…\"."};
inline constexpr Text kStartFromLength{L"按录音长度推算创建时间（开始录音的时间）",
                                       L"依錄音長度推算建立時間（開始錄音的時間）",
                                       L"Creation time from the length (when recording began)"};
// The time fields' picture (a date-time picker format).
inline constexpr Text kPickerFormat{L"yyyy'年'MM'月'dd'日' HH'时'mm'分'ss'秒'",
                                    L"yyyy'年'MM'月'dd'日' HH'時'mm'分'ss'秒'", L"yyyy'-'MM'-'dd' 'HH':'mm':'ss"};

// A run
inline constexpr Text kCancel{L"取消", L"取消", L"Cancel"};
inline constexpr Text kCancelling{L"正在取消…", L"正在取消…", L"Cancelling…"};

// The length column
inline constexpr Text kLengthUnknown{L"读不出", L"讀不出", L"unknown"};

// The status column
inline constexpr Text kWillChange{L"将修正", L"將修正", L"will change"};
inline constexpr Text kNoChange{L"无需修正", L"不必修正", L"no change"};
inline constexpr Text kDone{L"已修正", L"已修正", L"corrected"};
inline constexpr Text kNotReached{L"已取消，未改动", L"已取消，未更動", L"cancelled, not changed"};
inline constexpr Text kCannot{L"不能修正：", L"無法修正：", L"cannot correct: "};
inline constexpr Text kFailed{L"未能修正：", L"修正失敗：", L"failed: "};
inline constexpr Text kReferenceIs{L"参照录音，真正结束于 ", L"參照錄音，真正結束於 ", L"reference, really ended "};

// The reference dialog
inline constexpr Text kReferenceTitle{L"设为参照录音", L"設為參照錄音", L"Set as Reference"};
inline constexpr Text kReferencePrompt{L"这个录音真正录完的时间：", L"這個錄音真正錄完的時間：",
                                       L"When this recording really ended:"};
inline constexpr Text kOk{L"确定", L"確定", L"OK"};

} // namespace tollex::retimer::texts
