// The Traditional set. The build compiles this file to Big5 (code page 950): never write its
// bytes as Big5 source text, since Big5 second bytes include ASCII such as 0x5C.
#include "clocksetter/logic/clock_texts.h"

namespace tollex {

const ClockTextSet& TraditionalClockTexts() {
    static constexpr ClockTextSet kSet{
        950,
        {"錯誤", "警告", "提示", "成功"},
        {"不能找到錄音設備，請插入錄音設備!", "設置錄音設備時間失敗!", "成功設置錄音設備時間%s!"}};
    return kSet;
}

} // namespace tollex
