#pragma once
// The entry fields of one dialog. The window system has no entry control,
// so a field is a static text control drawn inside a white box by the
// dialog's background painting; tapping it gives it the focus, and the
// characters typed (the platform's character message, 0x0102) go to the
// focused field. Tab moves the focus on.

#include <optional>
#include <vector>

#include "platform/ui/painter.h"
#include "platform/ui/types.h"
#include "tools/applet/field_text.h"

namespace rz::applet {

inline constexpr std::uint32_t kCharMessage = 0x0102;  // wParam: the character
inline constexpr char16_t kTab = 0x09;

class FieldGroup {
 public:
  void add(int id, FieldKind kind);
  bool contains(int id) const;
  FieldText& field(int id);

  // Binds the group to its dialog (at kInitDialog) and shows every field.
  void attach(rz::ui::Hwnd dialog);
  void focus(int id);
  int focused() const { return focus_; }
  // A character for the focused field; true when the group took it.
  bool on_char(char16_t c);
  // Shows the field's text again after it was assigned.
  void refresh(int id);
  // The boxes, the focus frame and the caret, behind the fields' texts.
  void paint(rz::ui::Painter& p) const;

 private:
  struct Entry {
    int id;
    FieldText text;
  };
  Entry* find(int id);
  const Entry* find(int id) const;
  std::optional<rz::ui::Rect> client_rect(int id) const;

  rz::ui::Hwnd dialog_ = 0;
  std::vector<Entry> fields_;
  int focus_ = 0;
};

}  // namespace rz::applet
