// The batch window's controls and where its layout (layout.h) puts them, for the kit to move.
#include "retimer/batch_window/batch_window.h"

namespace tollex::retimer::batch_window {

ui::TopWindow::Placement BatchWindow::Arrange(int width, int height) {
    layout_ = LayOut(width, height, Dpi(), clockLine_);
    return {controls_, layout_};
}

} // namespace tollex::retimer::batch_window
