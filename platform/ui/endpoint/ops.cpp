// Automation requests, run on the UI thread: what `rzui` asks a process.

#include <algorithm>
#include <functional>
#include <map>

#include "platform/text/wide_string.h"
#include "platform/ui/client/automation_json.h"
#include "platform/ui/endpoint/endpoint.h"
#include "platform/ui/endpoint/request.h"
#include "platform/ui/list_scroll.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/png.h"
#include "platform/ui/resources.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/windows/edit_text.h"
#include "platform/ui/windows/input.h"
#include "platform/ui/windows/layout.h"
#include "platform/ui/windows/menu_store.h"
#include "platform/ui/windows/popups.h"

namespace rz::ui::detail {
namespace {

using rz::text::to_utf8;

// Both members are references, so a Request is good only during the handler call it is built for
// and must not be kept.
struct Request {
  System& s;
  const Json& j;
};

// An op's reply, or what it could not do (sent as {"ok": false, "error": ...}).
using Reply = Result<Json>;

Json ok(Json body = Json::object()) {
  body["ok"] = true;
  return body;
}

Result<RecordPtr> window_arg(const Request& r) {
  std::optional<Hwnd> h = r.j.contains("hwnd") ? parse_handle(r.j["hwnd"]) : std::nullopt;
  RecordPtr w = h ? r.s.get(*h) : nullptr;
  if (!w) return Error{"no such window"};
  return w;
}

// Searches depth first, each child before its own children, and the first match wins. When labels
// share an id such as kStaticId, only the first of them can be reached this way. The root itself
// is not compared.
RecordPtr find_control(System& s, const RecordPtr& root, int id) {
  for (Hwnd c : root->children) {
    RecordPtr r = s.get(c);
    if (!r) continue;
    if (r->id == id) return r;
    if (RecordPtr deeper = find_control(s, r, id)) return deeper;
  }
  return nullptr;
}

Result<RecordPtr> control_arg(const Request& r) {
  RZ_TRY_ASSIGN(const RecordPtr w, window_arg(r));
  int id = r.j.value("id", -1);
  RecordPtr c = find_control(r.s, w, id);
  if (!c) return Error{"window has no control " + std::to_string(id)};
  return c;
}

Json menu_json(MenuHandle m) {
  Json out = Json::array();
  std::optional<std::vector<MenuItem>> items = menu_items(m);
  if (!items) return out;
  for (const MenuItem& i : *items) {
    Json e{{"text", to_utf8(strip_access_keys(i.text))}};
    // A popup is tested first, so an entry with a submenu is reported by its items and carries no
    // command or check state. An unknown menu handle gives an empty array, which also ends the
    // recursion.
    if (i.popup) {
      e["items"] = menu_json(i.popup);
    } else if (i.flags & menu_flag::kSeparator) {
      e["separator"] = true;
    } else {
      e["command"] = i.command;
      e["checked"] = (i.flags & menu_flag::kChecked) != 0;
    }
    out.push_back(e);
  }
  return out;
}

Json texts_json(const std::vector<std::u16string>& v) {
  Json out = Json::array();
  for (const auto& t : v) out.push_back(to_utf8(t));
  return out;
}

Json scroll_json(const ListScroll& l) {
  return Json{{"vertical", l.vertical_bar}, {"horizontal", l.horizontal_bar}, {"row", l.top_row},
              {"max_row", l.max_top_row},   {"x", l.x},                   {"max_x", l.max_x}};
}

// What a control shows: a password field's characters never leave the process.
std::string shown_text(const WindowRecord& c) {
  return to_utf8(c.kind == WindowKind::kEdit ? edit_shown_text(c) : c.text);
}

Json control_json(System& s, const WindowRecord& c) {
  Json e{{"handle", handle_text(c.handle)}, {"id", c.id},         {"kind", kind_name(c.kind)},
         {"text", shown_text(c)},           {"visible", s.shown(c)}, {"enabled", c.enabled},
         {"rect", rect_json(s.screen_rect(c))}};
  // Present only where get_list_scroll() has an answer, so a client can tell from the key whether
  // the control scrolls.
  if (std::optional<ListScroll> l = get_list_scroll(c.handle)) e["scroll"] = scroll_json(*l);
  switch (c.kind) {
    case WindowKind::kListBox:
    case WindowKind::kComboBox:
      e["items"] = texts_json(c.items);
      e["selection"] = c.selection;
      break;
    case WindowKind::kListView: {
      Json cols = Json::array();
      for (const Column& col : c.columns) cols.push_back(Json{{"heading", to_utf8(col.heading)}, {"width", col.width}});
      Json rows = Json::array();
      for (const auto& row : c.rows) rows.push_back(texts_json(row));
      e["columns"] = cols;
      e["rows"] = rows;
      e["selection"] = c.selection;
      break;
    }
    case WindowKind::kEdit:
      e["password"] = (c.style & style::kPassword) != 0;
      e["read_only"] = (c.style & style::kReadOnly) != 0;
      e["limit"] = c.limit;
      e["caret"] = c.caret;
      // The caret is a count of characters before it: 0 is the start of the text, and its length
      // is the end.
      e["focused"] = s.focus == c.handle;
      break;
    case WindowKind::kIcon:
      e["picture"] = to_utf8(icon_label(c.icon));
      break;
    case WindowKind::kCommandBar:
    case WindowKind::kMenuBar:
      e["menu"] = menu_json(c.menu);
      e["close_button"] = c.close_button;
      // Set to an array before the loop so that a bar without buttons reports an empty list rather
      // than lacking the key.
      e["buttons"] = Json::array();
      for (const BarButton& b : c.buttons) e["buttons"].push_back(to_utf8(strip_access_keys(b.text)));
      break;
    default:
      break;
  }
  return e;
}

// Flattens the tree into one list, each control directly followed by its descendants. Nesting is
// not reported, but find_control() walks in the same order, so the first entry with a given id is
// the one later requests act on.
void add_controls(System& s, const RecordPtr& w, Json* out) {
  for (Hwnd h : w->children) {
    RecordPtr c = s.get(h);
    if (!c) continue;
    out->push_back(control_json(s, *c));
    add_controls(s, c, out);
  }
}

// The shell's menu bar belongs to the dialog that owns it.
RecordPtr bar_of(System& s, const RecordPtr& w) {
  // A command bar is a child of its window and is preferred. A menu bar is a top-level window tied
  // to the dialog only through its owner field, so it has to be looked for among all windows.
  for (Hwnd h : w->children) {
    if (RecordPtr c = s.get(h); c && c->kind == WindowKind::kCommandBar) return c;
  }
  for (Hwnd h : s.zorder) {
    if (RecordPtr c = s.get(h); c && c->kind == WindowKind::kMenuBar && c->owner == w->handle) return c;
  }
  return nullptr;
}

// Goes through the input router with screen coordinates, so the window under the point receives
// the tap, even if that is not the control the caller had in mind.
void tap(System& s, Point p) {
  route_pen(s, Pen::kDown, p);
  route_pen(s, Pen::kUp, p);
}

Point centre(const Rect& r) { return {r.left + r.width() / 2, r.top + r.height() / 2}; }

// Scrolls a list so that row is in view and returns the row's screen centre.
std::optional<Point> row_point(System& s, WindowRecord& c, int row) {
  int count = static_cast<int>(c.kind == WindowKind::kListView ? c.rows.size() : c.items.size());
  if (row < 0 || row >= count) return std::nullopt;
  // Scrolls no further than needed. With 5 rows in view from row 0, asking for row 7 sets top_row
  // to 3, which shows rows 3 to 7; a row above the view becomes its first. At least one visible
  // row is assumed, so a very low list still works.
  int vis = std::max(1, visible_rows(c));
  if (row < c.top_row) c.top_row = row;
  if (row >= c.top_row + vis) c.top_row = row - vis + 1;
  s.invalidate(c);
  // Taken after top_row has changed, since the row's place depends on it. The rectangle is
  // relative to the control, hence the shift by the control's screen corner.
  Rect rr = row_rect(c, row);
  Rect sr = s.screen_rect(c);
  return centre(rr.offset(sr.left, sr.top));
}

Reply op_windows(const Request& r) {
  Json list = Json::array();
  for (auto it = r.s.zorder.rbegin(); it != r.s.zorder.rend(); ++it) {
    RecordPtr w = r.s.get(*it);
    if (!w) continue;
    list.push_back(Json{{"handle", handle_text(w->handle)}, {"title", to_utf8(w->text)}, {"kind", kind_name(w->kind)},
                        {"visible", w->visible}, {"enabled", w->enabled}, {"rect", rect_json(w->rect)},
                        {"owner", handle_text(w->owner)}, {"foreground", r.s.foreground == w->handle}});
  }
  return ok({{"pid", r.s.pid}, {"windows", list}});
}

Reply op_controls(const Request& r) {
  RZ_TRY_ASSIGN(const RecordPtr w, window_arg(r));
  Json list = Json::array();
  add_controls(r.s, w, &list);
  if (RecordPtr bar = bar_of(r.s, w); bar && bar->kind == WindowKind::kMenuBar) list.push_back(control_json(r.s, *bar));
  return ok({{"controls", list}});
}

Reply op_text(const Request& r) {
  if (!r.j.contains("id")) {
    RZ_TRY_ASSIGN(const RecordPtr w, window_arg(r));
    return ok({{"text", to_utf8(w->text)}});
  }
  RZ_TRY_ASSIGN(const RecordPtr c, control_arg(r));
  return ok({{"text", shown_text(*c)}});
}

// A control a user could tap: shown, and enabled with its window.
Result<RecordPtr> tappable_control(const Request& r) {
  RZ_TRY_ASSIGN(RecordPtr c, control_arg(r));
  if (!r.s.shown(*c)) return Error{"control " + std::to_string(c->id) + " is hidden"};
  if (!c->enabled || !r.s.get(r.s.root(c->handle))->enabled) {
    return Error{"control " + std::to_string(c->id) + " is disabled"};
  }
  return c;
}

Rect screen_hit_rect(const System& s, const WindowRecord& c) {
  Rect sr = s.screen_rect(c);
  // hit_rect() answers in the coordinates of c.rect, so it is moved by the distance from there to
  // the screen. With c.rect.left 10 and a screen left of 30, a hit rectangle starting at 8 lands
  // at 28.
  return hit_rect(c).offset(sr.left - c.rect.left, sr.top - c.rect.top);
}

Reply op_click(const Request& r) {
  RZ_TRY_ASSIGN(const RecordPtr c, tappable_control(r));
  tap(r.s, centre(screen_hit_rect(r.s, *c)));
  return ok();
}

// As a user types: a tap gives the field the focus, End puts the caret after
// the text, and each character goes through the input router.
Reply op_type(const Request& r) {
  RZ_TRY_ASSIGN(const RecordPtr c, tappable_control(r));
  if (c->kind != WindowKind::kEdit) return Error{"control " + std::to_string(c->id) + " is not an edit control"};
  if (!r.j.contains("text") || !r.j["text"].is_string()) return Error{"no text to type"};
  tap(r.s, centre(screen_hit_rect(r.s, *c)));
  if (r.s.focus != c->handle) return Error{"control " + std::to_string(c->id) + " did not take the focus"};
  route_key(r.s, key::kEnd);
  for (char16_t ch : rz::text::from_utf8(r.j["text"].get<std::string>())) route_char(r.s, ch);
  return ok();
}

Reply op_row(const Request& r, bool twice) {
  RZ_TRY_ASSIGN(const RecordPtr c, control_arg(r));
  int row = r.j.value(twice ? "row" : "index", -1);
  if (c->kind == WindowKind::kComboBox) {
    if (row < 0 || row >= static_cast<int>(c->items.size())) return Error{"no item " + std::to_string(row)};
    // The open list is a pop-up of its own; choosing from it is what a user does.
    c->selection = row;
    r.s.invalidate(*c);
    post_message(c->parent, msg::kCommand, make_long(static_cast<std::uint16_t>(c->id), notify::kSelChange),
                 static_cast<LParam>(c->handle));
    return ok();
  }
  if (c->kind != WindowKind::kListBox && c->kind != WindowKind::kListView) return Error{"control is not a list"};
  if (!r.s.shown(*c)) return Error{"control " + std::to_string(c->id) + " is hidden"};
  std::optional<Point> p = row_point(r.s, *c, row);
  if (!p) return Error{"no row " + std::to_string(row)};
  tap(r.s, *p);
  if (twice) tap(r.s, *p);
  return ok();
}

// Moves a list's view as its scroll bars do (arrows, track and thumb act on
// the same position), and answers where it is now.
Reply op_scroll(const Request& r) {
  RZ_TRY_ASSIGN(const RecordPtr c, control_arg(r));
  if (!r.s.shown(*c)) return Error{"control " + std::to_string(c->id) + " is hidden"};
  if (!scroll_list(c->handle, r.j.value("dx", 0), r.j.value("dy", 0))) return Error{"control is not a list"};
  return ok({{"scroll", scroll_json(*get_list_scroll(c->handle))}});
}

Reply op_menu(const Request& r) {
  RZ_TRY_ASSIGN(const RecordPtr w, window_arg(r));
  RecordPtr bar = bar_of(r.s, w);
  if (!bar || !bar->menu) return Error{"window has no menu bar"};
  int command = r.j.value("command", -1);
  int popup_index = popup_index_of(bar->menu, command);
  if (popup_index < 0) return Error{"no menu item with command " + std::to_string(command)};
  MenuHandle popup = get_submenu(bar->menu, popup_index);
  int button = -1;
  for (std::size_t i = 0; i < bar->buttons.size(); ++i) {
    if (bar->buttons[i].popup == popup) button = static_cast<int>(i);
  }
  RecordPtr open = r.s.get(open_bar_popup(r.s, bar, button));
  if (!open) return Error{"the menu could not be opened"};
  std::optional<std::vector<MenuItem>> items = menu_items(popup);
  for (std::size_t i = 0; items && i < items->size(); ++i) {
    if ((*items)[i].command == command && !((*items)[i].flags & menu_flag::kSeparator)) {
      if (choose_popup_item(r.s, open, static_cast<int>(i))) return ok();
      close_popups(r.s);
      return Error{"menu item " + std::to_string(command) + " is grayed"};
    }
  }
  close_popups(r.s);
  return Error{"no menu item with command " + std::to_string(command)};
}

Reply op_key(const Request& r) {
  RZ_TRY_ASSIGN(const RecordPtr w, window_arg(r));
  std::string key = r.j.value("key", std::string());
  if (key == "enter") {
    post_message(w->handle, msg::kKeyDown, key::kReturn, 0);
  } else if (key == "close") {
    post_message(w->handle, msg::kClose, 0, 0);
  } else {
    return Error{"unknown key \"" + key + "\" (enter or close)"};
  }
  return ok();
}

Reply op_tray(const Request& r) {
  Json list = Json::array();
  for (std::size_t i = 0; i < r.s.tray.size(); ++i) {
    const TrayIcon& t = r.s.tray[i];
    list.push_back(Json{{"owner", handle_text(t.owner)}, {"id", t.id}, {"picture", to_utf8(icon_label(t.icon))},
                        {"tip", to_utf8(t.tip)}, {"rect", rect_json(tray_icon_rect(r.s, static_cast<int>(i)))}});
  }
  return ok({{"pid", r.s.pid}, {"icons", list}});
}

Reply op_tap_tray(const Request& r) {
  for (std::size_t i = 0; i < r.s.tray.size(); ++i) {
    if (!r.j.contains("id") || r.s.tray[i].id == r.j["id"].get<std::uint32_t>()) {
      // Tapped where it is drawn, as a user does.
      tap(r.s, centre(tray_icon_rect(r.s, static_cast<int>(i))));
      return ok();
    }
  }
  return Error{"no such notification icon"};
}

Reply op_snapshot(const Request& r) {
  std::string file = r.j.value("file", std::string());
  if (file.empty()) return Error{"no file named"};
  Bitmap picture;
  if (r.j.contains("hwnd")) {
    RZ_TRY_ASSIGN(const RecordPtr w, window_arg(r));
    picture = *snapshot_window(w->handle);
  } else {
    picture = snapshot_screen();
  }
  RZ_TRY(write_png(picture, file));
  return ok({{"width", picture.width()}, {"height", picture.height()}});
}

using Op = std::function<Reply(const Request&)>;
const std::map<std::string, Op>& ops() {
  static const std::map<std::string, Op> table = {
      {"windows", op_windows},
      {"controls", op_controls},
      {"text", op_text},
      {"click", op_click},
      {"type", op_type},
      {"dblclick", [](const Request& r) { return op_row(r, true); }},
      {"select", [](const Request& r) { return op_row(r, false); }},
      {"scroll", op_scroll},
      {"menu", op_menu},
      {"key", op_key},
      {"tray", op_tray},
      {"tap-tray", op_tap_tray},
      {"snapshot", op_snapshot},
  };
  return table;
}

}  // namespace

std::string run_ui_request(System& s, const std::string& request) {
  Result<Json> j = parse_request(request);
  if (!j) return error_reply(j.message());
  const std::string op = (*j)["op"].get<std::string>();
  auto it = ops().find(op);
  if (it == ops().end()) return error_reply("unknown request \"" + op + "\"");
  try {
    const Reply reply = it->second(Request{s, *j});
    return reply ? reply_text(*reply) : error_reply(reply.message());
  } catch (const std::exception& e) {
    // Nothing a client sends may end the program.
    return error_reply(std::string("bad request: ") + e.what());
  }
}

}  // namespace rz::ui::detail
