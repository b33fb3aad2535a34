// The editing model of a time field: the mask "!9999年99月99日 99时99分99秒;1;_".
//
// Positions are byte positions of the 27-byte GBK text. The 14 digit positions take only 0-9
// and may be empty; every other byte is a fixed literal. The caret stops only before a digit
// position or at the end, so it passes over literals; a selection may span anything.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tollex {

class StampMask {
public:
    static constexpr int kLength = 27;
    static constexpr char kEmptyShown = '_';

    static bool IsDigitPosition(int position);
    // The blank template: literals in place, a space in every digit position.
    static std::string BlankText();

    StampMask();

    // The text as read from the field: literals, digits, a space in each empty digit position.
    std::string Text() const;
    // The text as shown: "_" in each empty digit position.
    std::string DisplayText() const;
    // Takes the digits of `text` at the digit positions; anything else leaves them empty.
    void SetText(std::string_view text);

    int Caret() const { return caret_; }
    int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    // Places a selection (anchor to caret) given in byte positions; positions are snapped to
    // character boundaries, and a collapsed selection to the next caret stop.
    void SetSelection(int anchor, int caret);

    // Editing. Each returns false when the key was refused and nothing changed (to beep).
    bool TypeChar(char c);
    bool Backspace();
    bool Delete();
    // Pastes the digits of `text` from the caret on; other characters are filtered out.
    bool Paste(std::string_view text);
    // Empties the digit positions of the selection (cut, or Delete over a selection).
    bool ClearSelection();
    // The selected part of Text(), for copy.
    std::string SelectedText() const;

    // Caret movement; `extend` keeps the anchor (Shift held).
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void Home(bool extend);
    void End(bool extend);

private:
    static int NextStop(int position);     // first caret stop at or after position
    static int PreviousStop(int position); // last caret stop before position, or 0
    static int SnapToBoundary(int position);
    void Place(int caret, bool extend);

    std::array<char, kLength> bytes_;
    int anchor_ = 0;
    int caret_ = 0;
};

} // namespace tollex
