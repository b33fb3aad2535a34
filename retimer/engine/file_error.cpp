#include "file_error.h"

namespace tollex::retimer {

std::string FileErrorText(const char* what, DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "gone (no longer there)";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "held open by another program";
    case ERROR_ACCESS_DENIED:
        return std::string(what) + ": access denied";
    default:
        return std::string(what) + " (error " + std::to_string(error) + ")";
    }
}

} // namespace tollex::retimer
