// Any sequence of editing keys on a time field: the text keeps its 27-byte layout with the
// literals in place and only digits or blanks in the digit positions, and the caret stays on
// a stop; writing back the text read from it changes nothing.
#include "core/stamp_mask.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Runs one StampMask through a small program decoded from the input: the low four bits of an
// operation byte pick the editing call, the top bit makes a caret move extend the selection, and
// further bytes are operands. The state carries over from one operation to the next. The checks
// here run after every operation, so a broken state is caught at the step that made it, before
// later keys can hide it.
void CheckInvariants(const tollex::StampMask& m) {
    const std::string text = m.Text();
    const std::string blank = tollex::StampMask::BlankText();
    if (text.size() != 27 || m.DisplayText().size() != 27)
        std::abort();
    for (int i = 0; i < 27; ++i) {
        if (tollex::StampMask::IsDigitPosition(i)) {
            if (text[i] != ' ' && (text[i] < '0' || text[i] > '9'))
                std::abort();
        } else if (text[i] != blank[i]) {
            std::abort();
        }
    }
    if (m.SelectionStart() < 0 || m.SelectionEnd() > 27 || m.SelectionStart() > m.SelectionEnd())
        std::abort();
    // The caret may also stand at 27, just past the last character. With a selection its place is
    // not checked, since an end may then fall on a literal.
    if (!m.HasSelection() && m.Caret() != 27 && !tollex::StampMask::IsDigitPosition(m.Caret()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tollex::StampMask m;
    std::size_t i = 0;
    // Gives 0 once the input is used up, so an operation cut off at the end still gets its
    // operands.
    auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        const std::uint8_t op = next();
        // For example 0x83 is operation 3 with the top bit set: MoveLeft(true).
        const bool extend = op & 0x80;
        switch (op & 0x0F) {
        case 0:
            m.TypeChar(static_cast<char>(next()));
            break;
        case 1:
            m.Backspace();
            break;
        case 2:
            m.Delete();
            break;
        case 3:
            m.MoveLeft(extend);
            break;
        case 4:
            m.MoveRight(extend);
            break;
        case 5:
            m.Home(extend);
            break;
        case 6:
            m.End(extend);
            break;
        case 7:
            m.ClearSelection();
            break;
        case 8: {
            // Both values run from -5 to 34, so positions before the text and beyond its 27
            // characters are tried too.
            const int anchor = next() % 40 - 5, caret = next() % 40 - 5;
            m.SetSelection(anchor, caret);
            break;
        }
        case 9: {
            // Up to 39 characters, more than the field holds; fewer when the input ends first.
            const std::size_t n = next() % 40;
            std::string pasted;
            for (std::size_t k = 0; k < n && i < size; ++k)
                pasted += static_cast<char>(next());
            m.Paste(pasted);
            break;
        }
        case 10: {
            const std::string selected = m.SelectedText();
            if (selected.size() != static_cast<std::size_t>(m.SelectionEnd() - m.SelectionStart()))
                std::abort();
            break;
        }
        case 11: {
            const std::size_t n = next() % 40;
            std::string text;
            for (std::size_t k = 0; k < n && i < size; ++k)
                text += static_cast<char>(next());
            m.SetText(text);
            break;
        }
        // Operations 12 to 15 come here.
        default: { // reading the text back and writing it again is the identity
            const std::string before = m.Text();
            const std::string shownBefore = m.DisplayText();
            m.SetText(before);
            if (m.Text() != before || m.DisplayText() != shownBefore)
                std::abort();
            break;
        }
        }
        CheckInvariants(m);
    }
    return 0;
}
