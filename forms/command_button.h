// Command buttons: the default button kind (drawn as the default, pressed by Enter), and
// click handlers of control-array elements, which receive the element's index.
#pragma once

#include "forms/controls.h"
#include "forms/form.h"

#include <functional>
#include <string_view>

namespace tollex::forms {

extern const ControlKind kDefaultButton; // push button with the default-button look

using IndexedClick = std::function<void(int index)>;

// The click of control `name`, element `index` of its control array, calls handler(index).
inline void OnElementClick(Form& form, std::string_view name, int index, IndexedClick handler) {
    form.OnClick(name, [handler = std::move(handler), index] { handler(index); });
}

} // namespace tollex::forms
