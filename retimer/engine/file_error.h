// What a failed file call tells the user: a file gone, held open, or any other error by its
// number, as a reason (reason.h).
#pragma once

#include <windows.h>

#include "retimer/logic/reason_codes.h"

#include <string>

namespace tollex::retimer {

// Why step `what` failed (e.g. Why::kCannotOpen), its words taking the error number.
std::string FileErrorText(retime::Why what, DWORD error);

} // namespace tollex::retimer
