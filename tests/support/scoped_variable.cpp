#include "tests/support/scoped_variable.h"

#include <windows.h>

namespace tollex::test_support {
namespace {

std::optional<std::wstring> Read(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(name, value.data(), size));
    return value;
}

} // namespace

std::wstring Environment(const wchar_t* name) {
    return Read(name).value_or(std::wstring());
}

ScopedVariable::ScopedVariable(const wchar_t* name, const wchar_t* value)
    : name_(name), old_(Read(name)) {
    SetEnvironmentVariableW(name, value);
}

ScopedVariable::~ScopedVariable() {
    SetEnvironmentVariableW(name_.c_str(), old_ ? old_->c_str() : nullptr);
}

} // namespace tollex::test_support
