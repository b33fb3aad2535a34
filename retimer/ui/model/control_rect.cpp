/*
 * Scales pixels, rounding halves away from zero: 2 at 120 dpi gives 3, -2 gives -3.
 */
#include "retimer/ui/model/control_rect.h"

namespace tollex::retimer::ui {

int Scaled(int pixels, unsigned dpi) {
    const long long product = static_cast<long long>(pixels) * dpi;
    return static_cast<int>(product >= 0 ? (product + 48) / 96 : -((-product + 48) / 96));
}

} // namespace tollex::retimer::ui
