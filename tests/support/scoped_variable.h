// Variables of this process's environment, which the programs it starts inherit.
#pragma once

#include <optional>
#include <string>

namespace tollex::test_support {

// The value of a variable, empty when unset.
std::wstring Environment(const wchar_t* name);

// A variable set for a scope (a null value: unset for it), and put back as it was at the end.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const wchar_t* value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::wstring name_;
    std::optional<std::wstring> old_;
};

} // namespace tollex::test_support
