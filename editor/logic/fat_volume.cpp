#include "editor/logic/fat_volume.h"

namespace tollex {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

bool IsFatFileSystemName(std::string_view name) {
    for (std::string_view fat : {"FAT", "FAT32", "exFAT"})
        if (EqualNoCase(name, fat))
            return true;
    return false;
}

} // namespace tollex
