/*
 * Holds the menus of the process in one table, keyed by handle and guarded by one mutex. An item
 * refers to its pop-up by handle, so every step into a submenu is another lookup, and a handle
 * whose menu is gone is simply not found. Functions ending in _locked expect the caller to hold
 * the mutex; the public ones take it themselves and must not be called while it is held.
 */
#include "platform/ui/menu.h"

#include <map>
#include <mutex>

#include "platform/ui/windows/menu_store.h"

namespace rz::ui {
using detail::MenuItem;

namespace {

struct Store {
  std::mutex mu;
  std::map<MenuHandle, std::vector<MenuItem>> menus;
  // Handles start above 0, which leaves 0 to mean that an item has no pop-up.
  MenuHandle next = 0x10;
};

Store& store() {
  static Store s;
  return s;
}

std::vector<MenuItem>* find_locked(Store& s, MenuHandle m) {
  auto it = s.menus.find(m);
  return it == s.menus.end() ? nullptr : &it->second;
}

void destroy_locked(Store& s, MenuHandle m) {
  std::vector<MenuItem>* items = find_locked(s, m);
  if (!items) return;
  // The items are moved out and the entry erased before the recursion, since erasing destroys the
  // vector being walked. A pop-up listed twice is then destroyed once, and the second call finds
  // nothing.
  std::vector<MenuItem> gone = std::move(*items);
  s.menus.erase(m);
  for (const MenuItem& i : gone) {
    if (i.popup) destroy_locked(s, i.popup);
  }
}

// Searches depth first and returns the first match. An item that opens a pop-up is searched
// through, never matched itself, and separators are skipped because their command is 0. The
// pointer is good only while the lock is held.
MenuItem* find_command_locked(Store& s, MenuHandle m, int command) {
  std::vector<MenuItem>* items = find_locked(s, m);
  if (!items) return nullptr;
  for (MenuItem& i : *items) {
    if (i.popup) {
      if (MenuItem* found = find_command_locked(s, i.popup, command)) return found;
    } else if (!(i.flags & menu_flag::kSeparator) && i.command == command) {
      return &i;
    }
  }
  return nullptr;
}

bool append(MenuHandle m, MenuItem item) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mu);
  std::vector<MenuItem>* items = find_locked(s, m);
  if (!items) return false;
  items->push_back(std::move(item));
  return true;
}

}  // namespace

MenuHandle create_menu() {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mu);
  MenuHandle h = s.next;
  s.next += 4;
  s.menus[h] = {};
  return h;
}

bool destroy_menu(MenuHandle m) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mu);
  if (!find_locked(s, m)) return false;
  destroy_locked(s, m);
  return true;
}

bool append_item(MenuHandle m, std::u16string_view text, int command, std::uint32_t flags) {
  return append(m, MenuItem{std::u16string(text), command, flags, 0});
}

bool append_separator(MenuHandle m) { return append(m, MenuItem{u"", 0, menu_flag::kSeparator, 0}); }

bool append_popup(MenuHandle m, std::u16string_view text, MenuHandle popup) {
  {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mu);
    if (!find_locked(s, popup) || popup == m) return false;
  }
  return append(m, MenuItem{std::u16string(text), 0, 0, popup});
}

MenuHandle get_submenu(MenuHandle m, int index) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mu);
  std::vector<MenuItem>* items = find_locked(s, m);
  if (!items || index < 0 || index >= static_cast<int>(items->size())) return 0;
  return (*items)[static_cast<std::size_t>(index)].popup;
}

int menu_item_count(MenuHandle m) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mu);
  std::vector<MenuItem>* items = find_locked(s, m);
  return items ? static_cast<int>(items->size()) : -1;
}

bool check_menu_item(MenuHandle m, int command, bool checked) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mu);
  MenuItem* i = find_command_locked(s, m, command);
  if (!i) return false;
  if (checked) {
    i->flags |= menu_flag::kChecked;
  } else {
    i->flags &= ~menu_flag::kChecked;
  }
  return true;
}

int is_menu_item_checked(MenuHandle m, int command) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mu);
  MenuItem* i = find_command_locked(s, m, command);
  if (!i) return -1;
  return (i->flags & menu_flag::kChecked) ? 1 : 0;
}

namespace detail {

std::optional<std::vector<MenuItem>> menu_items(MenuHandle m) {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mu);
  std::vector<MenuItem>* items = find_locked(s, m);
  if (!items) return std::nullopt;
  // Returns a copy, so that painting and layout can walk the items without the lock.
  return *items;
}

int popup_index_of(MenuHandle bar, int command) {
  std::optional<std::vector<MenuItem>> items = menu_items(bar);
  if (!items) return -1;
  for (std::size_t i = 0; i < items->size(); ++i) {
    MenuHandle p = (*items)[i].popup;
    // Any answer from 0 up means the command is somewhere below this pop-up, checked or not. The
    // result is the item's position in the bar, where 0 is valid, so a miss is -1.
    if (p && is_menu_item_checked(p, command) >= 0) return static_cast<int>(i);
  }
  return -1;
}

std::u16string strip_access_keys(std::u16string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "&File" becomes "File" and "A&&B" becomes "A&B". A lone '&' at the very end is kept.
    if (text[i] == u'&' && i + 1 < text.size()) {
      ++i;  // "&&" is a literal '&'
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace detail
}  // namespace rz::ui
