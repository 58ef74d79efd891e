#pragma once
// The text of one entry field of the editor, as typed character by
// character (the platform's character messages). Key fields hold what was
// typed but show one '*' per character, and a stored key is known only by
// its length: typing into it starts a new key.

#include <cstddef>
#include <string>
#include <string_view>

namespace rz::applet {

enum class FieldKind {
  kProfileName,  // any printable character, up to 255
  kNetworkName,  // printable ASCII, up to 32 (a network name's octets)
  kKey,          // printable ASCII, up to 26 (13 bytes as hexadecimal digits)
};

inline constexpr char16_t kBackspace = 0x08;

class FieldText {
 public:
  explicit FieldText(FieldKind kind) : kind_(kind) {}
  ~FieldText() { wipe(); }
  FieldText(FieldText&& o) noexcept = default;
  FieldText& operator=(FieldText&& o) noexcept = default;

  FieldKind kind() const { return kind_; }
  // The stored value: the text of a name, the length of a key.
  void assign(std::u16string_view text);
  void assign_stored_key(std::size_t length);

  // One typed character: a printable one the field takes is added,
  // backspace deletes the last one. false when the text did not change.
  bool type(char16_t c);

  // What the field shows.
  std::u16string shown() const;
  // What was typed or assigned (keys: only what was typed).
  const std::u16string& text() const { return text_; }
  // A key field the user typed into (or cleared) since it was assigned.
  bool edited() const { return edited_; }

  void wipe();

 private:
  bool accepts(char16_t c) const;
  std::size_t max_length() const;

  FieldKind kind_;
  std::u16string text_;
  std::size_t stored_length_ = 0;  // keys not retyped
  bool edited_ = false;
};

}  // namespace rz::applet
