#include "tests/support/drawn_text.h"

#include "win32/unique_handle.h"

namespace tollex::test_support {

COLORREF DarkestPixel(HWND window, const RECT* area) {
    ::RedrawWindow(window, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r{};
    if (area)
        r = *area;
    else
        ::GetClientRect(window, &r);
    const win::WindowDc dc(window);
    COLORREF darkest = RGB(255, 255, 255);
    int least = 3 * 255 + 1;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF p = ::GetPixel(dc.get(), x, y);
            if (p == CLR_INVALID)
                continue;
            const int sum = GetRValue(p) + GetGValue(p) + GetBValue(p);
            if (sum < least) {
                least = sum;
                darkest = p;
            }
        }
    }
    return darkest;
}

} // namespace tollex::test_support
