/*
 * Makes the message font for a DPI and finds the DPI of a window. Both functions look up the newer
 * per-DPI calls in user32.dll at run time, so that the program still loads on a Windows without
 * them, and fall back to the older calls.
 */
#include "retimer/ui/message_font.h"

namespace tollex::retimer::ui {

win::UniqueGdiObject MessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    using ForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    const auto forDpi = reinterpret_cast<ForDpiFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "SystemParametersInfoForDpi")));
    if (!forDpi || !forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
        ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        // These metrics are for the system DPI, so the height is scaled: -12 at 96 becomes -18 for
        // 144. MulDiv keeps the sign, which marks a character height.
        const int systemDpi = ::GetDeviceCaps(win::WindowDc(nullptr).get(), LOGPIXELSY);
        metrics.lfMessageFont.lfHeight = ::MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), systemDpi);
    }
    UINT smoothing = 0;
    // A failed query counts as no ClearType.
    if (!::SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &smoothing, 0) || smoothing != FE_FONTSMOOTHINGCLEARTYPE)
        metrics.lfMessageFont.lfQuality = NONANTIALIASED_QUALITY;
    return win::UniqueGdiObject(::CreateFontIndirectW(&metrics.lfMessageFont));
}

UINT WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Windows 10 and later; the system DPI before.
    const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    // No window, or a DPI of 0, falls through to the device context.
    if (getDpi && hwnd)
        if (const UINT dpi = getDpi(hwnd))
            return dpi;
    const win::WindowDc dc(hwnd);
    const int dpi = dc ? ::GetDeviceCaps(dc.get(), LOGPIXELSX) : 96;
    return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

} // namespace tollex::retimer::ui
