#include "retimer/engine/wide.h"

#include "retimer/logic/utf.h"

namespace tollex::retimer {

std::string Utf8(std::wstring_view text) { return retime::ToUtf8(U16(text)); }

std::wstring WideFromUtf8(std::string_view text) { return Wide(retime::FromUtf8Lenient(text)); }

} // namespace tollex::retimer
