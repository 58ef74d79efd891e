#include "tools/applet/field_group.h"

#include "platform/ui/dialog.h"
#include "platform/ui/font.h"
#include "platform/ui/window.h"

namespace rz::applet {
namespace {

using rz::ui::Rect;

constexpr rz::ui::Color kFace = rz::ui::rgb(192, 192, 192);
constexpr rz::ui::Color kBox = rz::ui::rgb(255, 255, 255);
constexpr rz::ui::Color kFrame = rz::ui::rgb(128, 128, 128);
constexpr rz::ui::Color kFocusFrame = rz::ui::rgb(0, 0, 128);
constexpr rz::ui::Color kCaret = rz::ui::rgb(0, 0, 0);
constexpr int kPadX = 3;
constexpr int kPadY = 2;

// The end of a long text, where the typing happens, is what stays in view.
std::u16string fitted(rz::ui::Hwnd control, std::u16string text) {
  const std::optional<rz::ui::FontDesc> font = rz::ui::get_font(control);
  const std::optional<Rect> r = rz::ui::get_client_rect(control);
  if (!font || !r) return text;
  while (!text.empty() && rz::ui::text_width(*font, text) > r->width() - 2) text.erase(0, 1);
  return text;
}

}  // namespace

void FieldGroup::add(int id, FieldKind kind) { fields_.push_back({id, FieldText(kind)}); }

FieldGroup::Entry* FieldGroup::find(int id) {
  for (Entry& e : fields_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

const FieldGroup::Entry* FieldGroup::find(int id) const {
  for (const Entry& e : fields_) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

bool FieldGroup::contains(int id) const { return find(id) != nullptr; }

FieldText& FieldGroup::field(int id) { return find(id)->text; }

void FieldGroup::attach(rz::ui::Hwnd dialog) {
  dialog_ = dialog;
  for (const Entry& e : fields_) refresh(e.id);
  if (!fields_.empty()) focus(fields_.front().id);
}

void FieldGroup::focus(int id) {
  if (!contains(id)) return;
  focus_ = id;
  rz::ui::invalidate(dialog_);
}

void FieldGroup::refresh(int id) {
  const Entry* e = find(id);
  if (!e || !dialog_) return;
  const rz::ui::Hwnd control = rz::ui::get_item(dialog_, id);
  rz::ui::set_window_text(control, fitted(control, e->text.shown()));
  rz::ui::invalidate(dialog_);
}

bool FieldGroup::on_char(char16_t c) {
  if (c == kTab) {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (fields_[i].id == focus_) {
        focus(fields_[(i + 1) % fields_.size()].id);
        return true;
      }
    }
    return false;
  }
  Entry* e = find(focus_);
  if (!e) return false;
  if (e->text.type(c)) refresh(e->id);
  return true;
}

std::optional<Rect> FieldGroup::client_rect(int id) const {
  const rz::ui::Hwnd control = rz::ui::get_item(dialog_, id);
  const std::optional<Rect> r = rz::ui::get_window_rect(control);
  const std::optional<rz::ui::Point> origin = rz::ui::client_to_screen(dialog_, {0, 0});
  if (!r || !origin) return std::nullopt;
  return r->offset(-origin->x, -origin->y);
}

void FieldGroup::paint(rz::ui::Painter& p) const {
  p.fill_rect(p.client(), kFace);
  for (const Entry& e : fields_) {
    const std::optional<Rect> r = client_rect(e.id);
    if (!r) continue;
    const Rect box{r->left - kPadX, r->top - kPadY, r->right + kPadX, r->bottom + kPadY};
    p.fill_rect(box, kBox);
    p.frame_rect(box, e.id == focus_ ? kFocusFrame : kFrame);
    if (e.id != focus_) continue;
    p.frame_rect({box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, kFocusFrame);
    const rz::ui::Hwnd control = rz::ui::get_item(dialog_, e.id);
    const std::optional<rz::ui::FontDesc> font = rz::ui::get_font(control);
    const int x =
        r->left + (font ? rz::ui::text_width(*font, rz::ui::get_window_text(control)) : 0) + 1;
    p.vline(x, r->top, r->bottom, kCaret);
  }
}

}  // namespace rz::applet
