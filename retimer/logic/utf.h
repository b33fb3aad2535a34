// UTF-16 paths to and from the UTF-8 of journals and reports. A Windows name may hold an
// unpaired surrogate; it is kept as its own three-byte form (WTF-8) so that every path
// comes back exactly as it was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollex::retime {

std::string ToUtf8(std::u16string_view text);

// Nothing for bytes that are not UTF-8 (or WTF-8): overlong forms, a cut sequence, a
// surrogate pair spelt as two three-byte forms, code points above U+10FFFF.
std::optional<std::u16string> FromUtf8(std::string_view text);

// For messages: like FromUtf8, but each bad byte becomes U+FFFD.
std::u16string FromUtf8Lenient(std::string_view text);

} // namespace tollex::retime
