#include "editor/tests/test_support.h"

#include "win32/code_page.h"
#include "tests/support/file_times.h"

namespace tollex::editor::testing {

using test_support::ToFileTime;
using test_support::ToTicks;
using win::FromCodePage;
using win::ToCodePage;

TempFolder::TempFolder(const std::string& name)
    : folder_(FromCodePage(name)), path_(ToCodePage(folder_.Path())) {}

std::string TempFolder::File(const std::string& relative, std::size_t size) const {
    return ToCodePage(folder_.File(FromCodePage(relative), std::string(size, 'x')));
}

std::string TempFolder::Folder(const std::string& relative) const {
    return ToCodePage(folder_.Folder(FromCodePage(relative)));
}

FILETIME LocalToFileTime(const LocalDateTime& dt) {
    return ToFileTime(
        test_support::LocalTicks(dt.year, dt.month, dt.day, dt.hour, dt.minute, dt.second));
}

FileTimes TimesOf(const std::string& path) {
    const test_support::Times t =
        test_support::ReadTimes(FromCodePage(path)).value_or(test_support::Times{});
    return {ToFileTime(t.creation), ToFileTime(t.lastAccess), ToFileTime(t.lastWrite)};
}

bool SetTimes(const std::string& path, const FileTimes& times) {
    return test_support::WriteTimes(
        FromCodePage(path),
        {ToTicks(times.creation), ToTicks(times.lastWrite), ToTicks(times.lastAccess)});
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
    return ToTicks(a) == ToTicks(b);
}

} // namespace tollex::editor::testing
