// The retimer.exe of this build, for the tests that start the real program.
#pragma once

#include <string>

namespace tollex::retimer::batch_window {

// retimer.exe of this build, two folders up from the tests.
std::wstring RetimerExe();

} // namespace tollex::retimer::batch_window
