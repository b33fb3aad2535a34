/*
 * Builds the cell texts as wide strings. A stamp gets its offset and the FAT rounding first and
 * then goes through DateTimeText, which a reference's text wraps too; a status is a head phrase
 * with the reason, reworded by ReasonText, behind it. Separators and words follow the language.
 */
#include "retimer/ui/model/display.h"

#include "core/civil_time.h"
#include "retimer/logic/digits.h"
#include "retimer/logic/reason_texts.h"
#include "retimer/ui/model/texts.h"
#include "retimer/logic/utf.h"

namespace tollex::retimer::ui {

namespace {

void Append(std::wstring& text, long long value, int width) { retime::AppendDecimal(text, value, width); }

} // namespace

std::wstring StampText(retime::Ticks utc, retime::Ticks offset, retime::VolumeKind volume) {
    const retime::Ticks local = utc + offset;
    LocalDateTime dt = TicksToDateTime(local);
    // The range is tested on local time, after the offset. Dropping the odd second cannot borrow
    // from the minute: 21:30:17 shows as 21:30:16, and 21:30:00 stays.
    if (volume == retime::VolumeKind::kFat && local >= DateTimeToTicks({1980, 1, 1, 0, 0, 0}) &&
        local < DateTimeToTicks({2108, 1, 1, 0, 0, 0}))
        dt.second -= dt.second % 2;
    return DateTimeText(dt);
}

std::wstring DateTimeText(const LocalDateTime& dt) {
    // English: 2009-06-20 21:30:17; Chinese: 2009年06月20日 21时30分17秒 (時 in Traditional).
    using texts::Pick;
    std::wstring text;
    Append(text, dt.year, 4);
    text += Pick(L"年", L"年", L"-");
    Append(text, dt.month, 2);
    text += Pick(L"月", L"月", L"-");
    Append(text, dt.day, 2);
    text += Pick(L"日 ", L"日 ", L" ");
    Append(text, dt.hour, 2);
    text += Pick(L"时", L"時", L":");
    Append(text, dt.minute, 2);
    text += Pick(L"分", L"分", L":");
    Append(text, dt.second, 2);
    text += Pick(L"秒", L"秒", L"");
    return text;
}

std::wstring ReferenceText(const LocalDateTime& real) {
    return texts::kReferenceIs + DateTimeText(real) + texts::Pick(L"；", L"；", L"; ");
}

std::wstring LengthText(retime::Ticks ticks) {
    const long long s = ticks / retime::kSecond;
    std::wstring text;
    // From an hour on, the minutes are taken modulo 60: 3599 s gives 59:59, 3600 s gives 1:00:00.
    if (s >= 3600) {
        Append(text, s / 3600, 1);
        text += L':';
        Append(text, s / 60 % 60, 2);
    } else {
        Append(text, s / 60, 1);
    }
    text += L':';
    Append(text, s % 60, 2);
    return text;
}

std::wstring ReasonText(std::string_view reason) {
    const std::u16string wide = retime::FromUtf8Lenient(retime::ReasonText(reason));
    // UTF-16 units are copied one to one, which suits a wchar_t of 16 bits, as on Windows.
    return std::wstring(wide.begin(), wide.end());
}

std::wstring StatusText(retime::Outcome outcome, std::string_view reason, bool afterRun) {
    using retime::Outcome;
    std::wstring head;
    switch (outcome) {
    case Outcome::kPlanned:
        head = afterRun ? texts::kNotReached : texts::kWillChange;
        break;
    case Outcome::kUnchanged:
        // The reason of an unchanged file says all of it.
        if (!reason.empty())
            return ReasonText(reason);
        head = texts::kNoChange;
        break;
    case Outcome::kDone:
        head = texts::kDone;
        break;
    case Outcome::kRefused:
        return texts::kCannot + ReasonText(reason);
    case Outcome::kFailed:
    case Outcome::kSkipped:
        return (afterRun ? texts::kFailed : texts::kCannot) + ReasonText(reason);
    }
    // Only planned and done can still have a reason here; an unchanged outcome with one has
    // returned above.
    if (!reason.empty())
        head += L"（" + ReasonText(reason) + L"）";
    return head;
}

} // namespace tollex::retimer::ui
