// English and Simplified sets; this file is compiled to GBK like the rest of the suite.
#include "clocksetter/logic/clock_texts.h"

namespace tollex {

const ClockTextSet& EnglishClockTexts() {
    // Message 0 has no blank after its comma and two between "record" and "device".
    static constexpr ClockTextSet kSet{
        1252,
        {"Error", "Warning", "Information", "Success"},
        {"Can not find record device,please insert into record  device!",
         "Failed to set record device time!", "Success on setting record device time %s!"}};
    return kSet;
}

const ClockTextSet& SimplifiedClockTexts() {
    static constexpr ClockTextSet kSet{
        936,
        {"错误", "警告", "提示", "成功"},
        {"不能找到录音设备，请插入录音设备!", "设置录音设备时间失败!", "成功设置录音设备时间%s!"}};
    return kSet;
}

const ClockTextSet* ChineseClockTextsFor(std::uint16_t languageId) {
    switch (languageId) {
    case 0x0804: // Chinese, People's Republic of China
        return &SimplifiedClockTexts();
    case 0x0404: // Chinese, Taiwan
    case 0x0C04: // Chinese, Hong Kong SAR
    case 0x1004: // Chinese, Singapore: Traditional on purpose
        return &TraditionalClockTexts();
    default:
        return nullptr;
    }
}

} // namespace tollex
