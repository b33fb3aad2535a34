#include "retimer/cli/console.h"

#include "retimer/engine/wide.h"

namespace tollex::retimer {

namespace {

bool Usable(HANDLE h) { return h && h != INVALID_HANDLE_VALUE && ::GetFileType(h) != FILE_TYPE_UNKNOWN; }

// The start and the end of a long text: a box holds a screenful.
std::string Shorten(const std::string& text) {
    constexpr std::size_t kMax = 3000;
    if (text.size() <= kMax)
        return text;
    const std::size_t head = text.rfind('\n', kMax / 2);
    const std::size_t tail = text.find('\n', text.size() - kMax / 2);
    return text.substr(0, head == std::string::npos ? kMax / 2 : head + 1) + "...\n" +
           text.substr(tail == std::string::npos ? text.size() - kMax / 2 : tail + 1);
}

// Spends the starter's show state on a throwaway window off screen: Windows gives it (SW_HIDE from
// a launcher that passes 0) to a process's first ShowWindow; were that the box's, it would wait
// unseen for ever. Wine does not apply the rule, so no test can catch its loss.
void UseUpStartupShowState() {
    win::UniqueWindow throwaway(::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, -32000, -32000, 0, 0,
                                                  nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    if (!throwaway)
        return;
    ::ShowWindow(throwaway.get(), SW_SHOWNORMAL);
    ::ShowWindow(throwaway.get(), SW_HIDE);
}

} // namespace

Console::Console() {
    // Output handed over by the starter (a pipe, a file, a console) is used as it is.
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE), err = ::GetStdHandle(STD_ERROR_HANDLE);
    if (Usable(out) || Usable(err)) {
        out_ = Usable(out) ? out : err;
        err_ = Usable(err) ? err : out;
        return;
    }
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        attached_.reset(::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
        if (attached_)
            out_ = err_ = attached_.get();
    }
}

void Console::Write(HANDLE target, std::string_view text) {
    DWORD mode = 0;
    if (::GetConsoleMode(target, &mode)) {
        std::wstring wide = WideFromUtf8(text);
        std::wstring withReturns;
        for (wchar_t c : wide) {
            if (c == L'\n')
                withReturns.push_back(L'\r');
            withReturns.push_back(c);
        }
        DWORD written = 0;
        ::WriteConsoleW(target, withReturns.data(), static_cast<DWORD>(withReturns.size()), &written, nullptr);
        return;
    }
    for (std::size_t done = 0; done < text.size();) {
        DWORD written = 0;
        if (!::WriteFile(target, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
            written == 0)
            return;
        done += written;
    }
}

void Console::Out(std::string_view text) {
    if (!out_) {
        boxText_ += text;
        return;
    }
    // Both streams may be one; what was written keeps its order.
    if (!pendingErr_.empty() && err_ != out_)
        Flush();
    (err_ == out_ ? pendingErr_ : pendingOut_) += text;
    if (pendingOut_.size() + pendingErr_.size() >= 1 << 16)
        Flush();
}

void Console::Error(std::string_view text) {
    hadError_ = true;
    if (!err_) {
        boxText_ += text;
        return;
    }
    if (!pendingOut_.empty())
        Flush();
    pendingErr_ += text;
    if (pendingErr_.size() >= 1 << 16)
        Flush();
}

void Console::OutLine(std::string_view text) {
    Out(text);
    Out("\n");
}

void Console::ErrorLine(std::string_view text) {
    Error(text);
    Error("\n");
}

void Console::Flush() {
    if (!pendingOut_.empty())
        Write(out_, pendingOut_);
    if (!pendingErr_.empty())
        Write(err_, pendingErr_);
    pendingOut_.clear();
    pendingErr_.clear();
}

void Console::ShowBoxIfNoConsole() {
    Flush();
    if (out_ || boxText_.empty())
        return;
    const std::wstring text = WideFromUtf8(Shorten(boxText_));
    UseUpStartupShowState();
    ::MessageBoxW(nullptr, text.c_str(), L"retimer",
                  MB_OK | MB_SETFOREGROUND | (hadError_ ? MB_ICONERROR : MB_ICONINFORMATION));
    boxText_.clear();
}

} // namespace tollex::retimer
