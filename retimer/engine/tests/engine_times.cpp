#include "retimer/engine/tests/engine_times.h"

#include "tests/support/file_times.h"

namespace tollex::retimer::testing {

FileTimes TimesOf(const std::wstring& path) {
    const test_support::Times t = test_support::ReadTimes(path).value_or(test_support::Times{});
    return {t.creation, t.lastAccess, t.lastWrite};
}

bool SetTimes(const std::wstring& path, const FileTimes& times) {
    return test_support::WriteTimes(path, {times.creation, times.lastWrite, times.lastAccess});
}

} // namespace tollex::retimer::testing
