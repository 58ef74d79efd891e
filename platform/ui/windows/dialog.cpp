/*
 * Turns dialog templates into windows and runs them, modal or modeless. Both ways go through
 * make_dialog, which creates the hidden window and its controls, then send kInitDialog and show
 * the result. A modal call then pumps messages itself until end_dialog marks the record, the
 * window is destroyed or the program quits. The flags and the result live in the dialog's record,
 * which stays readable through its RecordPtr after the window is gone.
 */
#include "platform/ui/dialog.h"

#include <charconv>

#include "platform/text/wide_string.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows/system.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui {
using detail::RecordPtr;
using detail::sys;
using detail::System;

namespace {

// The template gives the size of the inside, so borders and caption are added. A position of 0,0
// counts as unset and centres the dialog. One wider than the work area is moved back to its left
// edge: 260 in 240 gives x = -10, which becomes 0 when the work area starts at 0.
Rect dialog_window_rect(const DialogTemplate& t, const DialogBase& b) {
  int w = dlu_to_px_x(b, t.rect.width) + 2 * detail::theme::kBorder;
  int h = dlu_to_px_y(b, t.rect.height) + 2 * detail::theme::kBorder;
  if (t.style & style::kCaption) h += detail::theme::kCaptionHeight;
  Rect work = work_area();
  int x, y;
  if ((t.style & style::kCenter) || (t.rect.x == 0 && t.rect.y == 0)) {
    x = work.left + (work.width() - w) / 2;
    y = work.top + (work.height() - h) / 2;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
  } else {
    x = work.left + dlu_to_px_x(b, t.rect.x);
    y = work.top + dlu_to_px_y(b, t.rect.y);
  }
  return {x, y, x + w, y + h};
}

// Accepts '#' followed by a number and nothing else: "#101" loads icon 101, while "#", "#12a" or a
// number too big for int give 0, no icon.
IconHandle template_icon(Module module, std::u16string_view text) {
  if (text.size() < 2 || text[0] != u'#') return 0;
  std::string digits = rz::text::narrow(text.substr(1));
  int id = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (ec != std::errc() || ptr != digits.data() + digits.size()) return 0;
  return load_icon(module, id);
}

bool create_controls(System& s, const RecordPtr& dlg, const DialogTemplate& t, Module module) {
  for (const ControlTemplate& c : t.controls) {
    WindowParams params;
    params.kind = c.kind;
    // An icon's text names its resource, so it is kept from the window and read by template_icon
    // below.
    params.text = c.kind == WindowKind::kIcon ? std::u16string_view() : c.text;
    params.style = c.style;
    params.rect = dlu_to_px(dlg->base, c.rect);
    params.parent = dlg->handle;
    params.id = c.id;
    Hwnd h = create_window(params);
    if (!h) return false;
    if (c.kind == WindowKind::kIcon) {
      RecordPtr r = s.get(h);
      r->icon = template_icon(module, c.text);
      r->owns_icon = r->icon != 0;
    }
  }
  return true;
}

// Disables the owner's top-level window for the time of the modal loop.
class OwnerDisabled {
 public:
  // Remembers whether it did the disabling. A second modal dialog over the same owner finds it
  // disabled already and leaves it so on exit, while the first is still running.
  explicit OwnerDisabled(Hwnd owner) : owner_(owner) {
    if (owner_ && is_enabled(owner_)) {
      enable_window(owner_, false);
      disabled_ = true;
    }
  }
  ~OwnerDisabled() {
    if (disabled_) enable_window(owner_, true);
  }
  OwnerDisabled(const OwnerDisabled&) = delete;
  OwnerDisabled& operator=(const OwnerDisabled&) = delete;

 private:
  Hwnd owner_;
  bool disabled_ = false;
};

// Creates the dialog and its controls, hidden, with the handler in place.
RecordPtr make_dialog(System& s, const DialogTemplate& t, Module module, Hwnd root_owner, MessageHandler handler) {
  FontDesc font = dialog_font(t.font_face, t.font_points);
  DialogBase base = dialog_base(font);
  WindowParams params;
  params.kind = WindowKind::kDialog;
  params.text = t.caption;
  params.style = t.style & ~style::kVisible;
  params.rect = dialog_window_rect(t, base);
  params.owner = root_owner;
  Hwnd h = create_window(params);
  RecordPtr dlg = h ? s.get(h) : nullptr;
  if (!dlg) return nullptr;
  dlg->is_dialog = true;
  dlg->font = font;
  // Must be set before create_controls, which converts the controls' positions with it.
  dlg->base = base;
  dlg->module = module;
  if (!create_controls(s, dlg, t, module)) {
    destroy_window(h);
    return nullptr;
  }
  // Installed last, so the program's handler is not called while controls are still missing.
  dlg->handler = std::move(handler);
  return dlg;
}

void show_dialog(System& s, const RecordPtr& dlg) {
  show_window(dlg->handle, true);
  s.raise(dlg->handle);
  s.activate(dlg->handle);
}

}  // namespace

LResult run_modal_dialog(const DialogTemplate& t, Module module, Hwnd owner, MessageHandler handler,
                         LParam init_value) {
  System* s = sys();
  if (!s) return kDialogFailed;
  // The owner passed in may be a control; the window to disable is the top-level one above it.
  Hwnd root_owner = owner ? s->root(owner) : 0;
  RecordPtr dlg = make_dialog(*s, t, module, root_owner, std::move(handler));
  if (!dlg) return kDialogFailed;
  Hwnd h = dlg->handle;
  s->modal_depth++;
  {
    OwnerDisabled disabled(root_owner);
    s->send(h, msg::kInitDialog, 0, init_value);
    // The handler may have ended or destroyed the dialog during kInitDialog; then it is not shown
    // and the loop is skipped.
    if (!dlg->dialog_done && !dlg->destroyed) show_dialog(*s, dlg);
    Message m;
    while (!dlg->dialog_done && !dlg->destroyed) {
      if (!get_message(&m)) {
        // The quit message ends every loop it passes through.
        s->queue.put_back_quit(static_cast<int>(m.wparam));
        break;
      }
      dispatch_message(m);
    }
  }
  s->modal_depth--;
  LResult result = dlg->dialog_result;
  // By now the scope above has closed, so the owner is enabled again before the dialog goes away.
  if (!dlg->destroyed) destroy_window(h);
  // Brings the owner forward only when no other window has taken the foreground.
  if (RecordPtr o = s->get(root_owner); o && o->visible && !s->foreground) s->activate(root_owner);
  return result;
}

Hwnd create_dialog(const DialogTemplate& t, Module module, Hwnd owner, MessageHandler handler, LParam init_value) {
  System* s = sys();
  if (!s) return 0;
  RecordPtr dlg = make_dialog(*s, t, module, owner ? s->root(owner) : 0, std::move(handler));
  if (!dlg) return 0;
  s->send(dlg->handle, msg::kInitDialog, 0, init_value);
  if (dlg->destroyed) return 0;
  show_dialog(*s, dlg);
  return dlg->handle;
}

LResult run_modal_dialog(Module module, int template_id, Hwnd owner, MessageHandler handler,
                         LParam init_value) {
  const DialogTemplate* t = find_template(module, template_id);
  if (!t) return kDialogFailed;
  return run_modal_dialog(*t, module, owner, std::move(handler), init_value);
}

// Only leaves a mark: the modal loop sees it once the current message has been dispatched, and
// run_modal_dialog then destroys the window. If called twice before that, the later result counts.
bool end_dialog(Hwnd dialog, LResult result) {
  System* s = sys();
  RecordPtr r = s ? s->get(dialog) : nullptr;
  if (!r || !r->is_dialog) return false;
  r->dialog_done = true;
  r->dialog_result = result;
  return true;
}

bool set_item_text(Hwnd dialog, int id, std::u16string_view text) {
  Hwnd h = get_item(dialog, id);
  return h && set_window_text(h, text);
}

std::u16string get_item_text(Hwnd dialog, int id) { return get_window_text(get_item(dialog, id)); }

bool show_item(Hwnd dialog, int id, bool show) {
  Hwnd h = get_item(dialog, id);
  return h && show_window(h, show);
}

}  // namespace rz::ui
