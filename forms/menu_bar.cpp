#include "forms/menu_bar.h"

#include "forms/application.h"

namespace tollex::forms {

bool MenuBar::Create(std::span<const MenuItemSpec> items) {
    bar_.reset(CreateMenu());
    if (!bar_)
        return false;
    names_.clear();
    // A submenu is created for every item that has items under it; the rest are commands.
    std::map<std::string_view, HMENU> popups;
    auto hasItems = [&](std::string_view name) {
        for (const MenuItemSpec& i : items)
            if (i.parent == name)
                return true;
        return false;
    };
    for (const MenuItemSpec& item : items) {
        HMENU parent = bar_.get();
        if (!item.parent.empty()) {
            auto it = popups.find(item.parent);
            if (it == popups.end())
                return false;
            parent = it->second;
        }
        const std::string caption(item.caption);
        if (hasItems(item.name)) {
            HMENU popup = CreatePopupMenu();
            if (!popup)
                return false;
            if (!AppendMenuA(parent, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                             caption.c_str())) {
                DestroyMenu(popup);
                return false;
            }
            popups[item.name] = popup;
        } else {
            const UINT id = kFirstId + static_cast<UINT>(names_.size());
            if (!AppendMenuA(parent, MF_STRING, id, caption.c_str()))
                return false;
            names_.emplace_back(item.name);
        }
    }
    return true;
}

HMENU MenuBar::Handover() {
    return bar_.release();
}

void MenuBar::OnClick(std::string_view name, std::function<void()> handler) {
    handlers_[std::string(name)] = std::move(handler);
}

bool MenuBar::Dispatch(WPARAM wp, LPARAM lp) {
    if (lp != 0 || HIWORD(wp) != 0)
        return false;
    const std::string_view name = NameOf(LOWORD(wp));
    if (name.empty())
        return false;
    auto it = handlers_.find(name);
    if (it != handlers_.end())
        Application::Get().Guard(it->second);
    return true;
}

UINT MenuBar::IdOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name)
            return kFirstId + static_cast<UINT>(i);
    return 0;
}

std::string_view MenuBar::NameOf(UINT id) const {
    if (id < kFirstId || id - kFirstId >= names_.size())
        return {};
    return names_[id - kFirstId];
}

} // namespace tollex::forms
