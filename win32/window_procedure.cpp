#include "win32/window_procedure.h"

#include <cstdlib>
#include <exception>
#include <utility>

namespace tollex::win {

namespace {

template <bool kWide> WindowProcedure* Attached(HWND hwnd) {
    return reinterpret_cast<WindowProcedure*>(kWide ? ::GetWindowLongPtrW(hwnd, GWLP_USERDATA)
                                                    : ::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

template <bool kWide> void Attach(HWND hwnd, WindowProcedure* object) {
    const auto value = reinterpret_cast<LONG_PTR>(object);
    if (kWide)
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, value);
    else
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, value);
}

} // namespace

WindowProcedure::~WindowProcedure() {
    if (HWND hwnd = std::exchange(hwnd_, nullptr)) {
        if (wide_)
            Attach<true>(hwnd, nullptr);
        else
            Attach<false>(hwnd, nullptr);
        ::DestroyWindow(hwnd);
    }
}

LRESULT WindowProcedure::DefaultProcedure(UINT message, WPARAM wParam, LPARAM lParam) const {
    return wide_ ? ::DefWindowProcW(hwnd_, message, wParam, lParam)
                 : ::DefWindowProcA(hwnd_, message, wParam, lParam);
}

void WindowProcedure::Escaped(const char*) noexcept {
    std::abort();
}

template <bool kWide>
LRESULT WindowProcedure::Dispatch(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowProcedure* self = nullptr;
    if (message == WM_NCCREATE) {
        // CREATESTRUCTA and CREATESTRUCTW differ only in their strings.
        self = static_cast<WindowProcedure*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self) {
            self->hwnd_ = hwnd;
            self->wide_ = kWide;
            Attach<kWide>(hwnd, self);
        }
    } else {
        self = Attached<kWide>(hwnd);
    }
    if (!self)
        return kWide ? ::DefWindowProcW(hwnd, message, wParam, lParam)
                     : ::DefWindowProcA(hwnd, message, wParam, lParam);
    LRESULT result = 0;
    // Built without exceptions (the batch corrector's copy of these pieces), there is nothing to
    // catch.
#if __cpp_exceptions
    try {
        result = self->WndProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        self->Escaped(e.what());
    } catch (...) {
        self->Escaped(nullptr);
    }
#else
    result = self->WndProc(message, wParam, lParam);
#endif
    if (message == WM_NCDESTROY) {
        Attach<kWide>(hwnd, nullptr);
        self->hwnd_ = nullptr;
    }
    return result;
}

LRESULT CALLBACK WindowProcedure::AnsiProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    return Dispatch<false>(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK WindowProcedure::WideProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    return Dispatch<true>(hwnd, message, wParam, lParam);
}

} // namespace tollex::win
