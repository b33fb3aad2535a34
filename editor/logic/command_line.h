// Splitting a process command line into arguments, by the editor's rule: blanks and control
// characters (1..32) separate arguments outside quotation marks; a quotation mark opens a
// stretch that ends at the next one (or the end); quoted and unquoted pieces join; there is no
// escape character; an argument written as "" is dropped; splitting ends at the first empty
// argument, which the end of the line always gives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tollex {

// Every argument, argument 0 (the program) included, each taken whole however long.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

} // namespace tollex
