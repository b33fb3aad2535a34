// Where the program's messages go: the console it was started from (or the output it was
// given), else one message box at the end.
#pragma once

#include "win32/unique_handle.h"

#include <string>
#include <string_view>

namespace tollex::retimer {

class Console {
public:
    Console(); // finds the parent's console or the inherited output
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    ~Console() { Flush(); }

    // UTF-8 texts; lines end in '\n'. Held back until a good amount has come (a run of
    // thousands of files would otherwise pay a system call per line), or until Flush.
    void Out(std::string_view text);
    void Error(std::string_view text);
    void Flush();

    // Without a console: what was written, in one box (an error box when there were errors).
    void ShowBoxIfNoConsole();

private:
    void Write(HANDLE target, std::string_view text);

    HANDLE out_ = nullptr;
    HANDLE err_ = nullptr;
    win::UniqueFile attached_; // CONOUT$ of the parent's console, when attached to it
    std::string pendingOut_, pendingErr_;
    std::string boxText_;
    bool hadError_ = false;
};

} // namespace tollex::retimer
