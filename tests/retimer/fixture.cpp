#include "fixture.h"

namespace tollex::retimer_test {

Times FactoryTimes(int hourOfDay) {
    return {LocalTicks(2000, 1, 1, 8, 0, 0), LocalTicks(2000, 1, 1, hourOfDay, 10, 11) + 1234567,
            LocalTicks(2000, 1, 3, 10, 0, 0)};
}

::testing::AssertionResult HasTimes(const std::wstring& path, const Times& expected) {
    const std::optional<Times> now = ReadTimes(path);
    if (!now)
        return ::testing::AssertionFailure() << Utf8(path) << " cannot be read";
    if (*now == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Utf8(path) << "\n  has      " << Describe(*now)
                                         << "\n  expected " << Describe(expected);
}

::testing::AssertionResult HasWriteAndAccess(const std::wstring& path, const Times& expected) {
    const std::optional<Times> now = ReadTimes(path);
    if (!now)
        return ::testing::AssertionFailure() << Utf8(path) << " cannot be read";
    if (now->lastWrite == expected.lastWrite && now->lastAccess == expected.lastAccess)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Utf8(path) << "\n  has      " << Describe(*now)
                                         << "\n  expected " << Describe(expected)
                                         << " (last write and last access)";
}

RunResult RetimerTest::Retime(std::vector<std::wstring> arguments, DWORD timeout) {
    arguments.push_back(L"--journal-dir=" + journals.Path());
    return RunRetimer(arguments, timeout);
}

RetimerRun RetimerTest::StartRetime(std::vector<std::wstring> arguments) {
    arguments.push_back(L"--journal-dir=" + journals.Path());
    return RetimerRun::Start(arguments);
}

std::wstring RetimerTest::Make(const std::wstring& name, const Times& times,
                               const std::string& content) {
    const std::wstring path = root / name;
    for (size_t slash = name.find(L'\\'); slash != std::wstring::npos;
         slash = name.find(L'\\', slash + 1))
        MakeFolder(root / name.substr(0, slash));
    if (!MakeFile(path, content) || !WriteTimes(path, times))
        ADD_FAILURE() << "cannot make " << Utf8(path);
    return path;
}

} // namespace tollex::retimer_test
