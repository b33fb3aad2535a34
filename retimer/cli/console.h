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

    // Writes UTF-8 texts, lines ending in '\n', held back until enough has come (else a run of
    // thousands of files pays a system call per line), or until Flush.
    void Out(std::string_view text);
    void Error(std::string_view text);
    // The same with a line end after `text`.
    void OutLine(std::string_view text);
    void ErrorLine(std::string_view text);
    void Flush();

    // Shows what was written in one box (an error box after errors) if there is no console.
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
