/*
 * Puts a FieldRule between the user and each edit control of a dialog. Fields are added and given
 * values first; attach() then moves the values into the controls and routes their messages through
 * filter(), which acts on the rule's answer. on_command() reports text changes to the rule, so a
 * retyped key can be told from a stored one. After attach() the controls hold the text, and text()
 * reads it from there.
 */
#include "tools/applet/field_group.h"

#include "platform/ui/focus.h"
#include "platform/ui/window.h"

namespace rz::applet {
namespace {

constexpr char16_t kTab = 0x09;
// What a stored key field holds: only its length is known, and the field
// shows nothing but stars anyway.
constexpr char16_t kStoredKeyPlaceholder = u'*';

}  // namespace

void FieldGroup::add(int id, FieldKind kind) { fields_.push_back({id, FieldRule(kind), {}}); }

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

void FieldGroup::assign(int id, std::u16string_view text) {
  // Cut to what the rule allows: a network name of 40 characters keeps its first 32.
  if (Entry* e = find(id)) e->value.assign(text.substr(0, e->rule.max_length()));
}

void FieldGroup::assign_stored_key(int id, std::size_t length) {
  if (Entry* e = find(id)) e->rule.assign_stored_key(length);
}

void FieldGroup::attach(rz::ui::Hwnd dialog) {
  dialog_ = dialog;
  for (Entry& e : fields_) {
    const rz::ui::Hwnd control = rz::ui::get_item(dialog_, e.id);
    const bool key = e.rule.kind() == FieldKind::kKey;
    rz::ui::set_window_text(control, key ? std::u16string(e.rule.stored_length(), kStoredKeyPlaceholder) : e.value);
    e.value.clear();
    Entry* entry = &e;  // fields_ does not change after attach
    rz::ui::set_handler(control, [this, entry](const rz::ui::Message& m) { return filter(*entry, m); });
  }
  if (!fields_.empty()) focus(fields_.front().id);
}

void FieldGroup::focus(int id) {
  if (contains(id)) rz::ui::set_focus(rz::ui::get_item(dialog_, id));
}

void FieldGroup::next_field(int id) {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    // The modulo wraps the last field round to the first: with three fields, index 2 leads to (2 +
    // 1) % 3 = 0.
    if (fields_[i].id == id) focus(fields_[(i + 1) % fields_.size()].id);
  }
}

// Returning nullopt lets the control handle the message; 0 means it was dealt with here.
std::optional<rz::ui::LResult> FieldGroup::filter(Entry& e, const rz::ui::Message& m) {
  Typing t = Typing::kPass;
  if (m.msg == rz::ui::msg::kChar && m.wparam == kTab) {
    next_field(e.id);
    return 0;
  }
  if (m.msg == rz::ui::msg::kChar) {
    t = e.rule.type(static_cast<char16_t>(m.wparam), rz::ui::get_window_text(m.hwnd).size());
  } else if (m.msg == rz::ui::msg::kKeyDown && m.wparam == rz::ui::key::kDelete) {
    t = e.rule.erase();
  }
  // Emptied before the control sees the key, so the new character lands in an empty field and not
  // among the stars.
  if (t == Typing::kClear || t == Typing::kClearAndPass) rz::ui::set_window_text(m.hwnd, u"");
  if (t == Typing::kPass || t == Typing::kClearAndPass) return std::nullopt;  // the control types it
  return 0;
}

void FieldGroup::on_command(rz::ui::WParam w) {
  if (rz::ui::hiword(w) != rz::ui::notify::kEditChange) return;
  if (Entry* e = find(rz::ui::loword(w))) e->rule.changed();
}

std::u16string FieldGroup::text(int id) const {
  const Entry* e = find(id);
  if (!e) return {};
  // An untouched key field shows placeholder stars, which must not be taken for a key.
  if (e->rule.kind() == FieldKind::kKey && !e->rule.edited()) return {};
  return rz::ui::get_window_text(rz::ui::get_item(dialog_, id));
}

bool FieldGroup::edited(int id) const {
  const Entry* e = find(id);
  return e && e->rule.edited();
}

}  // namespace rz::applet
