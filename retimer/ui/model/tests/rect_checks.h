// What the layout tests check of control rectangles, and how they name one that fails.
#pragma once

#include "retimer/ui/model/control_rect.h"

#include <string>

namespace tollex::retimer::ui::testing {

inline bool Inside(const ControlRect& inner, const ControlRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline bool Overlap(const ControlRect& a, const ControlRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline std::string Describe(int id, const ControlRect& r) {
    return "control " + std::to_string(id) + " at (" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

} // namespace tollex::retimer::ui::testing
