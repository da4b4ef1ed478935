/*
 * Turns the program's menu description into a wx menu bar. Each top-level item becomes a menu
 * titled with its text, and fill builds its entries recursively: separators, submenus and command
 * items.
 */
#include "platform/desktop/wxmenu.h"

#include <wx/menu.h>

#include <algorithm>

namespace {

// The checkable list passes unchanged down every submenu, so a command in it is checkable at any
// depth.
void fill(wxMenu& menu, const std::vector<cMenuItem>& items, const std::vector<uint16_t>& checkable) {
  for (const cMenuItem& item : items) {
    const wxString text = wxString::FromUTF8(item.text);
    if (item.separator) {
      menu.AppendSeparator();
    } else if (item.popup) {
      // The submenu is filled before it is appended, and AppendSubMenu makes the parent menu its
      // owner.
      auto* sub = new wxMenu;
      fill(*sub, item.items, checkable);
      menu.AppendSubMenu(sub, text);
    } else {
      // An item that starts checked is made checkable even when it is not in the list, so Check
      // below has an effect.
      const bool canCheck = item.checked || std::find(checkable.begin(), checkable.end(), item.command) != checkable.end();
      wxMenuItem* added = menu.Append(menuItemId(item.command), text, wxEmptyString, canCheck ? wxITEM_CHECK : wxITEM_NORMAL);
      if (item.checked) added->Check(true);
      if (item.greyed) added->Enable(false);
    }
  }
}

}  // namespace

// The top-level items supply only their text and their items; their other fields are not read
// here.
wxMenuBar* makeMenuBar(const std::vector<cMenuItem>& items, const std::vector<uint16_t>& checkable) {
  auto* bar = new wxMenuBar;
  for (const cMenuItem& item : items) {
    auto* menu = new wxMenu;
    fill(*menu, item.items, checkable);
    bar->Append(menu, wxString::FromUTF8(item.text));
  }
  return bar;
}
