// Any GBK path: the folder part is a prefix of the path that never ends inside a two-byte
// character.
#include "core/gbk.h"
#include "editor/logic/path_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view path(reinterpret_cast<const char*>(data), size);
    const std::string folder = tollex::FolderPart(path);
    if (folder.size() > path.size() || path.substr(0, folder.size()) != folder)
        std::abort();
    // The cut falls on a character boundary of the path.
    std::size_t i = 0;
    while (i < folder.size())
        i += tollex::IsGbkLeadByte(static_cast<unsigned char>(path[i])) && i + 1 < path.size() ? 2
                                                                                               : 1;
    if (i != folder.size())
        std::abort();
    // A non-empty folder part ends in a separator character, or lost a final "\".
    if (!folder.empty()) {
        const char last = folder.back();
        const bool endsInSeparator = last == '\\' || last == ':';
        const bool droppedBackslash = folder.size() < path.size() && path[folder.size()] == '\\';
        if (!endsInSeparator && !droppedBackslash)
            std::abort();
    }
    return 0;
}
