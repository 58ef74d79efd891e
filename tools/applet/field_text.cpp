/*
 * Keeps the text of one entry field and edits it a character at a time. A stored key is only a
 * length here until type() replaces or clears it; from then on edited_ is set and shown() counts
 * the typed characters instead. Both assign calls and the destructor go through wipe(), which
 * overwrites the old text.
 */
#include "tools/applet/field_text.h"

#include <algorithm>

namespace rz::applet {

void FieldText::assign(std::u16string_view text) {
  wipe();
  text_.assign(text.substr(0, std::min(text.size(), max_length())));
}

void FieldText::assign_stored_key(std::size_t length) {
  wipe();
  stored_length_ = length;
}

bool FieldText::accepts(char16_t c) const {
  if (c < 0x20 || c == 0x7F) return false;
  return kind_ == FieldKind::kProfileName || c < 0x7F;
}

std::size_t FieldText::max_length() const {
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

bool FieldText::type(char16_t c) {
  const bool stored = kind_ == FieldKind::kKey && !edited_ && stored_length_ > 0;
  if (c == kBackspace) {
    // Backspace on a stored key clears it: its characters cannot be edited.
    if (stored) {
      stored_length_ = 0;
      edited_ = true;
      return true;
    }
    if (text_.empty()) return false;
    text_.back() = u'\0';
    text_.pop_back();
    edited_ = true;
    return true;
  }
  if (!accepts(c)) return false;
  // text_ is empty while a key is stored, so the character added below becomes the first of the
  // new key.
  if (stored) stored_length_ = 0;
  if (text_.size() >= max_length()) return false;
  text_.push_back(c);
  edited_ = true;
  return true;
}

std::u16string FieldText::shown() const {
  if (kind_ != FieldKind::kKey) return text_;
  // A stored key of 10 characters shows ten stars; once three characters are typed over it, three.
  return std::u16string(edited_ ? text_.size() : stored_length_, u'*');
}

void FieldText::wipe() {
  // clear() alone just resets the size, so the characters are overwritten first.
  std::fill(text_.begin(), text_.end(), u'\0');
  text_.clear();
  stored_length_ = 0;
  edited_ = false;
}

}  // namespace rz::applet
