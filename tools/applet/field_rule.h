#pragma once
// What one entry field of the editor takes, character by character, before
// its edit control types it: which characters, how many, and what typing
// does to a stored key. A stored key is known only by its length (the
// library returns no key characters): typing into it starts a new key, a
// backspace or Delete clears it.

#include <cstddef>

namespace rz::applet {

enum class FieldKind {
  kProfileName,  // any printable character, up to 255
  kNetworkName,  // printable ASCII, up to 32 (a network name's octets)
  kKey,          // printable ASCII, up to 26 (13 bytes as hexadecimal digits)
};

inline constexpr char16_t kBackspace = 0x08;

// What the field does with a key the user pressed.
enum class Typing {
  kRefuse,        // the control does not get it
  kPass,          // the control types it
  kClear,         // the stored key goes; the control does not get the key
  kClearAndPass,  // the stored key goes, then the control types it
};

class FieldRule {
 public:
  explicit FieldRule(FieldKind kind) : kind_(kind) {}

  FieldKind kind() const { return kind_; }
  std::size_t max_length() const;

  // A stored key of this many characters (0: none); the field is untouched.
  void assign_stored_key(std::size_t length);
  std::size_t stored_length() const { return stored_length_; }

  // A character typed (kBackspace included) into a field now `length` long.
  Typing type(char16_t c, std::size_t length);
  // The Delete key.
  Typing erase();

  // The user changed the field's text.
  void changed() { edited_ = true; }
  // Typed into or cleared since it was assigned.
  bool edited() const { return edited_; }

 private:
  bool accepts(char16_t c) const;
  bool holds_stored_key() const { return kind_ == FieldKind::kKey && !edited_ && stored_length_ > 0; }
  Typing clear_stored(Typing then);

  FieldKind kind_;
  std::size_t stored_length_ = 0;
  bool edited_ = false;
};

}  // namespace rz::applet
