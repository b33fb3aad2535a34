// The command line's words, one table a language, each in a file of its own.
#pragma once

#include "retimer/logic/cli_texts.h"

#include <span>

namespace tollex::retime {

std::span<const SaidWords> SimplifiedCliWords();
std::span<const SaidWords> TraditionalCliWords();
std::span<const SaidWords> EnglishCliWords();

} // namespace tollex::retime
