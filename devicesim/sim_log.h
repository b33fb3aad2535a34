// The simulator's call log: one line per call, appended to the configured file at once, so
// that a test can read it while the program still runs.
#pragma once

#include <string>

namespace tollex::sim {

void SetLogPath(const std::string& path); // empty: no log
void Log(const std::string& line);
// "E8 07 03": the bytes in upper-case hexadecimal, separated by blanks.
std::string HexBytes(const unsigned char* bytes, int count);

} // namespace tollex::sim
