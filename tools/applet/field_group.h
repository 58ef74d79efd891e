#pragma once
// The entry fields of one dialog: edit controls of the window system (key
// fields with the password style), each watched by its FieldRule. The group
// stands between the user and each control: it refuses what the field does
// not take, clears a stored key before it is retyped, and moves the focus on
// with Tab.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/messages.h"
#include "platform/ui/types.h"
#include "tools/applet/field_rule.h"

namespace rz::applet {

class FieldGroup {
 public:
  FieldGroup() = default;
  FieldGroup(const FieldGroup&) = delete;
  FieldGroup& operator=(const FieldGroup&) = delete;

  void add(int id, FieldKind kind);
  bool contains(int id) const;

  // The values the fields show once attached: a name's text, a key's length.
  void assign(int id, std::u16string_view text);
  void assign_stored_key(int id, std::size_t length);

  // Binds the group to its dialog (at kInitDialog): shows the values and
  // gives the first field the focus.
  void attach(rz::ui::Hwnd dialog);
  void focus(int id);
  // The dialog's kCommand: notes the fields the user changed.
  void on_command(rz::ui::WParam w);

  // What the field holds (a key: only what was typed).
  std::u16string text(int id) const;
  // A key field the user typed into (or cleared) since it was assigned.
  bool edited(int id) const;

 private:
  struct Entry {
    int id;
    FieldRule rule;
    std::u16string value;  // names until attached
  };
  Entry* find(int id);
  const Entry* find(int id) const;
  std::optional<rz::ui::LResult> filter(Entry& e, const rz::ui::Message& m);
  void next_field(int id);

  rz::ui::Hwnd dialog_ = 0;
  std::vector<Entry> fields_;
};

}  // namespace rz::applet
