#include "retimer/engine/file_error.h"

namespace tollex::retimer {

std::string FileErrorText(retime::Why what, DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return retime::Reason(retime::Why::kGone);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return retime::Reason(retime::Why::kHeldOpen);
    default:
        return retime::Reason(what, static_cast<unsigned>(error));
    }
}

} // namespace tollex::retimer
