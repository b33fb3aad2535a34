// The folder part of a path in code page 936: up to the last "\" or ":" that is a character of
// its own (not the second byte of a two-byte character), without a final "\" unless it follows
// a "\" or ":" or is all there is. "D:\rec\a.wav" -> "D:\rec", "D:\a.wav" -> "D:\",
// "a.wav" -> "".
#pragma once

#include <string>
#include <string_view>

namespace tollex {

std::string FolderPart(std::string_view path);

} // namespace tollex
