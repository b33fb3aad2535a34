// Setting a file's three times through its open handle, checked by reading them back: a volume
// may report success and keep another time (a FAT disk stores a year after 2107 as 1980).
#pragma once

#include "editor/file_api.h"

#include <windows.h>

namespace tollex::editor {

struct TimeStamps {
    FILETIME creation{}, lastAccess{}, lastWrite{};
};

// Sets the times. True only when the system took them and reads back the last write (and the
// creation, where the system keeps one) within the two seconds a FAT volume rounds to. When it
// took them but they do not read back so, the times the file had just before are put back.
bool SetTimesChecked(FileApi& files, HANDLE file, const TimeStamps& wanted);

} // namespace tollex::editor
