// Journals as a run at another local offset writes them, made with the program's own journal
// writer from a journal a real run wrote.
#pragma once

#include <cstdint>
#include <string>

namespace tollex::retimer_test {

// Writes the journal at `path` again as the same run would have written it at `offset`: the same
// files, times and outcomes. False when it is not a sound journal.
bool RewriteAtOffset(const std::wstring& path, std::int64_t offset);

} // namespace tollex::retimer_test
