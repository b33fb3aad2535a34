// UTF-16 paths to and from the UTF-8 of journals and reports. A Windows name may hold an
// unpaired surrogate; it is kept as its own three-byte form (WTF-8) so that every path
// comes back exactly as it was written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollex::retime {

std::string ToUtf8(std::u16string_view text);

// Decodes `text`; none for bytes not UTF-8 (or WTF-8): overlong forms, a cut sequence, a surrogate
// pair as two three-byte forms, code points above U+10FFFF.
std::optional<std::u16string> FromUtf8(std::string_view text);

// Like FromUtf8, but each bad byte becomes U+FFFD: for messages.
std::u16string FromUtf8Lenient(std::string_view text);

} // namespace tollex::retime
