// The order a recorder numbers its files in: by folder, then by name, digit runs compared as
// numbers (REC9 before REC10), letters without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace tollex::retime {

// The letter a letter is taken for when case is ignored, as Windows compares file names
// (CompareStringOrdinal without case): the lower case of its upper case.
char16_t FoldCase(char16_t c);

// <0, 0 or >0. Equal only for texts equal but for case (ties in number, like "7" and "07",
// are broken by the text itself, so the order is total).
int NaturalCompare(std::u16string_view a, std::u16string_view b);

// Folder (up to the last '\' or '/'), then name, each in natural order.
bool PathBefore(std::u16string_view a, std::u16string_view b);

// The same file name but for case, '/' taken for '\': NaturalCompare's equality (unlike
// SameFolded and the engine's SameSystemPath, which keep the two separators apart).
bool SamePath(std::u16string_view a, std::u16string_view b);

// The same text but for case, letter by letter by FoldCase, as FoldedPath compares: '/' and '\'
// are two characters (unlike SamePath).
bool SameFolded(std::u16string_view a, std::u16string_view b);

} // namespace tollex::retime
