// The words of the clock check in the two windows (the line above their list, the stretch
// column, the reference's range, the clock's offset after an import), in the three languages of
// texts.h. What the command line says of the same finding (cli_texts.h) is taken from there.
#pragma once

#include "retimer/ui/model/texts.h"

#include <string>

namespace tollex::retimer::clock_texts {

using texts::Count;
using texts::Pick;
using texts::Text;

inline constexpr Text kLineHead{L"录音笔的时钟可能不对：", L"錄音筆的時鐘可能不對：",
                                L"The recorder's clock may be wrong: "};
inline constexpr Text kStretchColumn{L"时段", L"時段", L"Stretch"};
inline constexpr Text kDismiss{L"时间没错", L"時間沒錯", L"Times are right"};

// "REC005 起的 8 个录音": the recordings of a stretch, by its first.
inline std::wstring Recordings(const std::wstring& first, std::size_t n) {
    if (retime::Speech().language == retime::Language::kEnglish)
        return L"the " + Count(n) + L" recordings from " + first;
    return first + L" 起的 " + Count(n) + Pick(L" 个录音", L" 個錄音", L"");
}
// Before a stretch's dates (the command line's words) when it does not run back.
inline constexpr Text kHave{L"是", L"是", L" have "};
// A run back of `span` ("26 年").
inline std::wstring Earlier(const std::wstring& span) {
    return Pick(L"比前一个录音早了 ", L"比前一個錄音早了 ", L" start ") + span +
           Pick(L"", L"", L" before the one before them ended");
}
inline constexpr Text kReset{L"，时钟可能被重置过", L"，時鐘可能被重設過", L"; the clock may have been reset"};
inline constexpr Text kAhead{L"，时钟可能快了", L"，時鐘可能快了", L"; the clock may have run ahead"};
inline constexpr Text kSetBack{L"，时钟可能被调回过", L"，時鐘可能被調回過", L"; the clock may have been set back"};
inline constexpr Text kUndecided{L"，两段中有一段不对，要由参照录音来定", L"，兩段中有一段不對，要由參照錄音來定",
                                 L"; one of the two stretches is wrong, a reference decides which"};
inline constexpr Text kJoin{L"；", L"；", L"; "};
inline constexpr Text kAnd{L"、", L"、", L", "};
// The ways proposed: the recorder's time (its option's words), or a reference set through the
// row menu (its item's words) on the first recordings of the older stretches.
inline std::wstring RecorderChosen(const std::wstring& option) {
    return Pick(L"。已选“", L"。已選「", L". Chosen: “") + option +
           Pick(L"”，请填上录音笔此刻显示的时间", L"」，請填上錄音筆此刻顯示的時間",
                L"”; enter the time the recorder shows now");
}
inline std::wstring RightClick(const std::wstring& names, const std::wstring& item) {
    return Pick(L"。请右击 ", L"。請以右鍵按一下 ", L". Right-click ") + names +
           Pick(L"，选“", L"，選「", L" and choose “") + item + Pick(L"”", L"」", L"”");
}
// "。只修正 REC005 起的 8 个录音，其余录音的时间不变": the correction is for some stretches only.
inline std::wstring Only(const std::wstring& stretches) {
    return Pick(L"。只修正 ", L"。只修正 ", L". Only ") + stretches +
           Pick(L"，其余录音的时间不变", L"，其餘錄音的時間不變",
                L" are corrected; the other recordings keep their times");
}

// A duration's units, largest first.
inline constexpr Text kUnits[] = {
    {L" 年", L" 年", L" years"},   {L" 天", L" 天", L" days"},    {L" 小时", L" 小時", L" hours"},
    {L" 分", L" 分", L" minutes"}, {L" 秒", L" 秒", L" seconds"},
};

// "录音笔的时钟慢了 26 年 3 天 4 小时。" (or 快了): after an import whose offset is known.
inline std::wstring ClockOff(bool slow, const std::wstring& span) {
    return (slow ? Pick(L"录音笔的时钟慢了 ", L"錄音筆的時鐘慢了 ", L"The recorder's clock is behind by ")
                 : Pick(L"录音笔的时钟快了 ", L"錄音筆的時鐘快了 ", L"The recorder's clock is ahead by ")) +
           span + Pick(L"。", L"。", L".");
}

// The reference dialog's refusal: the stretch of `name` would leave the time between its
// neighbours, which lies after `after` and before `before` (either may be empty).
inline std::wstring Outside(const std::wstring& name, const std::wstring& after, const std::wstring& before) {
    std::wstring text =
        Pick(L"这个时间不对：按它修正，", L"這個時間不對：依它修正，",
             L"This time cannot be right: corrected by it, the stretch of ") +
        name +
        Pick(L" 所在的这段录音会落在前后两段之外。这段录音应在 ", L" 所在的這段錄音會落在前後兩段之外。這段錄音應在 ",
             L" would lie outside the stretches before and after it, and it lies ");
    if (!after.empty())
        text += Pick(L"", L"", L"after ") + after + Pick(L" 之后", L" 之後", L"");
    if (!after.empty() && !before.empty())
        text += Pick(L"、", L"、", L" and ");
    if (!before.empty())
        text += Pick(L"", L"", L"before ") + before + Pick(L" 之前", L" 之前", L"");
    return text + Pick(L"。", L"。", L".");
}
inline std::wstring TooLong(const std::wstring& name) {
    return Pick(L"这个时间不对：", L"這個時間不對：", L"This time cannot be right: the stretch of ") + name +
           Pick(L" 所在的这段录音比前后两段之间的时间还长。", L" 所在的這段錄音比前後兩段之間的時間還長。",
                L" is longer than the time between the stretches before and after it.");
}

} // namespace tollex::retimer::clock_texts
