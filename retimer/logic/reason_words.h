// The reasons' words, one table a language, each in a file of its own.
#pragma once

#include "retimer/logic/reason_texts.h"

#include <span>

namespace tollex::retime {

std::span<const ReasonWords> SimplifiedReasonWords();
std::span<const ReasonWords> TraditionalReasonWords();
std::span<const ReasonWords> EnglishReasonWords();

} // namespace tollex::retime
