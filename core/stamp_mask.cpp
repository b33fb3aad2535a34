#include "core/stamp_mask.h"

#include <algorithm>

namespace tollex {

namespace {

// The blank template "    年  月  日   时  分  秒", its literals as GBK bytes.
constexpr std::string_view kTemplate =
    "    \xC4\xEA  \xD4\xC2  \xC8\xD5   \xCA\xB1  \xB7\xD6  \xC3\xEB";
static_assert(kTemplate.size() == StampMask::kLength, "the template must be 27 GBK bytes");

constexpr bool kDigitPosition[StampMask::kLength] = {1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0,
                                                     0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0};

// Second bytes of the two-byte literals 年 月 日 时 分 秒 (index kLength is the end).
constexpr bool kTrailByte[StampMask::kLength + 1] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1,
                                                     0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

bool StampMask::IsDigitPosition(int position) {
    return position >= 0 && position < kLength && kDigitPosition[position];
}

std::string StampMask::BlankText() {
    return std::string(kTemplate);
}

StampMask::StampMask() {
    std::copy(kTemplate.begin(), kTemplate.end(), bytes_.begin());
}

std::string StampMask::Text() const {
    return std::string(bytes_.begin(), bytes_.end());
}

std::string StampMask::DisplayText() const {
    std::string shown = Text();
    for (int i = 0; i < kLength; ++i)
        if (IsDigitPosition(i) && shown[i] == ' ')
            shown[i] = kEmptyShown;
    return shown;
}

void StampMask::SetText(std::string_view text) {
    for (int i = 0; i < kLength; ++i) {
        if (!IsDigitPosition(i))
            continue;
        const char c = static_cast<std::size_t>(i) < text.size() ? text[i] : ' ';
        bytes_[i] = IsDigit(c) ? c : ' ';
    }
    anchor_ = caret_ = 0;
}

int StampMask::NextStop(int position) {
    for (int i = std::max(position, 0); i < kLength; ++i)
        if (IsDigitPosition(i))
            return i;
    return kLength;
}

int StampMask::PreviousStop(int position) {
    for (int i = std::min(position, kLength) - 1; i >= 0; --i)
        if (IsDigitPosition(i))
            return i;
    return 0;
}

int StampMask::SnapToBoundary(int position) {
    position = std::clamp(position, 0, kLength);
    // A position between the two bytes of a Chinese literal moves to that literal's start.
    return kTrailByte[position] ? position - 1 : position;
}

void StampMask::Place(int caret, bool extend) {
    caret_ = caret;
    if (!extend)
        anchor_ = caret;
}

void StampMask::SetSelection(int anchor, int caret) {
    anchor = SnapToBoundary(anchor);
    caret = SnapToBoundary(caret);
    if (anchor == caret)
        anchor = caret = NextStop(caret);
    anchor_ = anchor;
    caret_ = caret;
}

bool StampMask::ClearSelection() {
    if (!HasSelection())
        return false;
    for (int i = SelectionStart(); i < SelectionEnd(); ++i)
        if (IsDigitPosition(i))
            bytes_[i] = ' ';
    Place(NextStop(SelectionStart()), false);
    return true;
}

bool StampMask::TypeChar(char c) {
    if (!IsDigit(c))
        return false;
    const int start = HasSelection() ? NextStop(SelectionStart()) : NextStop(caret_);
    if (start >= kLength)
        return false;
    ClearSelection();
    bytes_[start] = c;
    Place(NextStop(start + 1), false);
    return true;
}

bool StampMask::Backspace() {
    if (ClearSelection())
        return true;
    for (int i = caret_ - 1; i >= 0; --i) {
        if (IsDigitPosition(i)) {
            bytes_[i] = ' ';
            Place(i, false);
            return true;
        }
    }
    return false;
}

bool StampMask::Delete() {
    if (ClearSelection())
        return true;
    const int at = NextStop(caret_);
    if (at >= kLength)
        return false;
    bytes_[at] = ' ';
    Place(at, false);
    return true;
}

bool StampMask::Paste(std::string_view text) {
    const auto digits = std::count_if(text.begin(), text.end(), IsDigit);
    const int start = NextStop(HasSelection() ? SelectionStart() : caret_);
    if (digits == 0 || start >= kLength)
        return false;
    ClearSelection();
    int at = start;
    for (char c : text) {
        if (!IsDigit(c))
            continue;
        if (at >= kLength)
            break;
        bytes_[at] = c;
        at = NextStop(at + 1);
    }
    Place(at, false);
    return true;
}

std::string StampMask::SelectedText() const {
    return Text().substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void StampMask::MoveLeft(bool extend) {
    if (!extend && HasSelection()) {
        Place(NextStop(SelectionStart()), false);
        return;
    }
    Place(PreviousStop(caret_), extend);
}

void StampMask::MoveRight(bool extend) {
    if (!extend && HasSelection()) {
        Place(NextStop(SelectionEnd()), false);
        return;
    }
    Place(caret_ >= kLength ? kLength : NextStop(caret_ + 1), extend);
}

void StampMask::Home(bool extend) {
    Place(0, extend);
}

void StampMask::End(bool extend) {
    Place(kLength, extend);
}

} // namespace tollex
