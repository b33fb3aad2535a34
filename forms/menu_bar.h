// A window's menu bar declared as data: a row per item (name, caption, parent), built into a
// menu whose commands come back as click events by item name.
#pragma once

#include "win32/unique_handle.h"

#include <windows.h>

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tollex::forms {

// An item of the bar (parent "") or of the submenu of an earlier item. An item with items
// under it opens its submenu; the others raise their click event.
struct MenuItemSpec {
    std::string_view name;
    std::string_view caption; // GBK, taken as it is (an "&" would mark an access key)
    std::string_view parent;
};

class MenuBar {
public:
    // Builds the menu from the rows, parents before their items. False on failure.
    bool Create(std::span<const MenuItemSpec> items);
    // Hands the built menu over to the window that is created with it (FormSpec::menu), which
    // destroys it with itself; the bar goes on serving its commands. Null before Create.
    HMENU Handover();

    void OnClick(std::string_view name, std::function<void()> handler);
    // Runs the click handler of a menu command (lp 0, notify code 0) under Application::Guard, for
    // WM_COMMAND. False when the message is not one of this menu's commands.
    bool Dispatch(WPARAM wp, LPARAM lp);

    UINT IdOf(std::string_view name) const; // 0 for an unknown or submenu item
    std::string_view NameOf(UINT id) const;

private:
    static constexpr UINT kFirstId = 2000;
    win::UniqueMenu bar_;            // until handed over
    std::vector<std::string> names_; // command item names by id - kFirstId
    std::map<std::string, std::function<void()>, std::less<>> handlers_;
};

} // namespace tollex::forms
