/*
 * Decides for each key press whether an entry field takes it and whether a stored key must go
 * first. type() and erase() share the stored-key check, and clear_stored() ends that state by
 * setting edited_, so later presses are judged as ordinary typing.
 */
#include "tools/applet/field_rule.h"

namespace rz::applet {

std::size_t FieldRule::max_length() const {
  switch (kind_) {
    case FieldKind::kProfileName:
      return 255;
    case FieldKind::kNetworkName:
      return 32;
    case FieldKind::kKey:
      return 26;
  }
  return 0;
}

void FieldRule::assign_stored_key(std::size_t length) {
  stored_length_ = length;
  edited_ = false;
}

bool FieldRule::accepts(char16_t c) const {
  if (c < 0x20 || c == 0x7F) return false;
  // Profile names also take characters above ASCII; the other kinds stop at 0x7E.
  return kind_ == FieldKind::kProfileName || c < 0x7F;
}

Typing FieldRule::clear_stored(Typing then) {
  stored_length_ = 0;
  edited_ = true;
  return then;
}

Typing FieldRule::type(char16_t c, std::size_t length) {
  if (c == kBackspace) return holds_stored_key() ? clear_stored(Typing::kClear) : Typing::kPass;
  if (!accepts(c)) return Typing::kRefuse;
  // Comes before the length check because length still counts the stars: a stored key of 26 would
  // otherwise refuse the first new character.
  if (holds_stored_key()) return clear_stored(Typing::kClearAndPass);
  return length < max_length() ? Typing::kPass : Typing::kRefuse;
}

Typing FieldRule::erase() { return holds_stored_key() ? clear_stored(Typing::kClear) : Typing::kPass; }

}  // namespace rz::applet
