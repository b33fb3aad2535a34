#include "editor/logic/path_folder.h"

#include "core/gbk.h"

namespace tollex {

std::string FolderPart(std::string_view path) {
    // Walk the characters, remembering the last separator that stands alone and the one
    // before it.
    std::size_t last = std::string_view::npos, previous = std::string_view::npos;
    for (std::size_t i = 0; i < path.size();) {
        const auto b = static_cast<unsigned char>(path[i]);
        if (IsGbkLeadByte(b) && i + 1 < path.size()) {
            i += 2;
            continue;
        }
        if (b == '\\' || b == ':') {
            previous = last;
            last = i;
        }
        ++i;
    }
    if (last == std::string_view::npos)
        return {};
    std::string folder(path.substr(0, last + 1));
    // Drop a final "\" unless the byte before it is a separator of its own ("D:\", "\\").
    if (folder.size() > 1 && folder.back() == '\\' &&
        !(previous != std::string_view::npos && previous == last - 1))
        folder.pop_back();
    return folder;
}

} // namespace tollex
