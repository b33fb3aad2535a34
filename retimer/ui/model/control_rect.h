// A control's rectangle in a window's layout, the layouts' scaling from 96 dpi, and a value for
// each control of a window by its ID; no <windows.h>, so that the layouts are tested natively
// over sizes and DPIs.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <span>

namespace tollex::retimer::ui {

struct ControlRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// `pixels` at 96 dpi, at `dpi` (rounded as MulDiv rounds).
int Scaled(int pixels, unsigned dpi);

// A value for each control of a window whose control IDs run from `First` up to (not
// including) `End`: its rectangle, its window.
template <typename T, int First, int End> struct ByControl {
    static_assert(First < End);
    static constexpr bool Holds(int id) { return id >= First && id < End; }
    static constexpr std::size_t IndexOf(int id) {
        assert(Holds(id));
        return static_cast<std::size_t>(id - First);
    }

    // The value of one of the window's controls.
    T& operator[](int id) { return values[IndexOf(id)]; }
    const T& operator[](int id) const { return values[IndexOf(id)]; }
    // The value of `id`, or T{} for an ID that is not one of the window's.
    T Find(int id) const { return Holds(id) ? values[IndexOf(id)] : T{}; }
    // Every control's, in the order of the IDs.
    auto begin() const { return values.begin(); }
    auto end() const { return values.end(); }

    std::array<T, End - First> values{}; // by ID, from First
};

template <int First, int End> ControlRect& RectOf(ByControl<ControlRect, First, End>& rects, int id) {
    return rects[id];
}
template <int First, int End> const ControlRect& RectOf(const ByControl<ControlRect, First, End>& rects, int id) {
    return rects[id];
}

// A control's ID and its rectangle, as a layout shared by both windows gives them.
struct Placed {
    int id = 0;
    ControlRect rect;
};

template <int First, int End> void PutAll(ByControl<ControlRect, First, End>& rects, std::span<const Placed> placed) {
    for (const Placed& p : placed)
        rects[p.id] = p.rect;
}

} // namespace tollex::retimer::ui
