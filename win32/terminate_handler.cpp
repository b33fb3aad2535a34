// The handler std::terminate calls, in place of the run time's verbose one. That one writes
// the type of an uncaught exception to the standard error stream, which a GUI program does not
// have, and needs the run time's name demangler for it: about 45 KiB of every program. After
// its report it aborts, as this one does straight away. Linked into each program (not into a
// library, where it would come too late to be chosen over the run time's).
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

} // namespace __gnu_cxx
