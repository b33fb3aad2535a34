// The window procedure of windows that are C++ objects: the object is CreateWindowEx's last
// argument, kept in the window's GWLP_USERDATA and given every message of its window from
// WM_NCCREATE to WM_NCDESTROY; before and after, the default procedure answers. One body for
// the ANSI programs (a class registered with RegisterClassExA) and the Unicode batch corrector
// (RegisterClassExW).
#pragma once

#include <windows.h>

namespace tollex::win {

class WindowProcedure {
public:
    WindowProcedure(const WindowProcedure&) = delete;
    WindowProcedure& operator=(const WindowProcedure&) = delete;

    // The window, from WM_NCCREATE until WM_NCDESTROY; null before and after.
    HWND Handle() const { return hwnd_; }

    // The procedure to register the window class with, for the "A" or the "W" functions.
    static LRESULT CALLBACK AnsiProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WideProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    WindowProcedure() = default;
    // A window still there is let go first, so that no message reaches a half-destroyed
    // object, then destroyed. An object whose handlers take part in its window's end destroys
    // the window in its own destructor.
    ~WindowProcedure();

    // Every message of the window, WM_NCCREATE and WM_NCDESTROY included; what an override
    // does not handle goes on to DefaultProcedure.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // DefWindowProcA or DefWindowProcW, as the window's class was registered.
    LRESULT DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) const;

    // Gets the text of an exception that escaped WndProc (null for one that is no std::exception),
    // caught in the procedure: no exception crosses the system's frames into whoever sent the
    // message, as the unwinder of our MinGW build cannot pass through them. The message is answered
    // with 0; the window goes on getting its messages. The forms layer shows the error box and the
    // program goes on; by default the program ends (abort, as the terminate handler does for an
    // exception uncaught). Code built without exceptions (the batch corrector) never gets here: an
    // exception thrown inside it (a failed allocation) ends the program where it is thrown.
    virtual void Escaped(const char* what) noexcept;

private:
    template <bool kWide>
    static LRESULT Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
    bool wide_ = false;
};

} // namespace tollex::win
