// A file's times as the engine holds them (retime::FileTimes), read and set from outside the
// program through the shared test helpers.
#pragma once

#include "retimer/logic/types.h"

#include <string>

namespace tollex::retimer::testing {

using retime::FileTimes;
using retime::Ticks;

FileTimes TimesOf(const std::wstring& path); // zeros when it cannot be read
bool SetTimes(const std::wstring& path, const FileTimes& times);

} // namespace tollex::retimer::testing
