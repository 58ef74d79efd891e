/*
 * Builds the strip across the top of a parent's client area and fills it from a menu resource.
 * Calls made after creation resolve the bar's handle through control_of, so a handle of another
 * window kind gives false or 0. The loaded menu and the buttons made from it sit in the bar's
 * record and are replaced together.
 */
#include "platform/ui/command_bar.h"

#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "platform/ui/windows/control_access.h"
#include "platform/ui/windows/layout.h"
#include "platform/ui/windows/menu_store.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui {
using detail::RecordPtr;

Hwnd command_bar_create(Hwnd parent, int id) {
  detail::System* s = detail::sys();
  RecordPtr p = s ? s->get(parent) : nullptr;
  if (!p) return 0;
  Rect client = s->client_area(*p);
  WindowParams params;
  params.kind = WindowKind::kCommandBar;
  params.style = style::kVisible;
  params.rect = {0, 0, client.width(), detail::theme::kCommandBarHeight};
  params.parent = parent;
  params.id = id;
  return create_window(params);
}

// The new menu is loaded before the old one is destroyed, so a failed load leaves the bar as it
// was.
bool command_bar_insert_menu(Hwnd bar, Module module, int menu_id) {
  RecordPtr r = detail::control_of(bar, WindowKind::kCommandBar);
  if (!r) return false;
  MenuHandle m = load_menu(module, menu_id);
  if (!m) return false;
  if (r->owns_menu) destroy_menu(r->menu);
  r->menu = m;
  r->owns_menu = true;
  r->buttons.clear();
  std::optional<std::vector<detail::MenuItem>> items = detail::menu_items(m);
  // Rectangles start empty, so layout_bar has to run before the bar is painted or tapped.
  for (const detail::MenuItem& i : *items) r->buttons.push_back(detail::BarButton{i.text, i.popup, i.command, {}});
  detail::layout_bar(*r);
  detail::repaint(*r);
  return true;
}

bool command_bar_add_close(Hwnd bar) {
  RecordPtr r = detail::control_of(bar, WindowKind::kCommandBar);
  if (!r) return false;
  r->close_button = true;
  detail::repaint(*r);
  return true;
}

// The bar keeps ownership: a later command_bar_insert_menu destroys the menu returned here.
MenuHandle command_bar_menu(Hwnd bar) {
  RecordPtr r = detail::control_of(bar, WindowKind::kCommandBar);
  return r ? r->menu : 0;
}

int command_bar_height(Hwnd bar) {
  RecordPtr r = detail::control_of(bar, WindowKind::kCommandBar);
  return r ? r->rect.height() : 0;
}

}  // namespace rz::ui
