#pragma once
// What the editor shows and changes of one profile. Stored keys are known
// only by form and length: the library never hands key characters out.
// Keys the user typed travel separately and are wiped after use.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace rz::applet {

inline constexpr int kKeyCount = 4;
inline constexpr std::int32_t kPortAccessPoint = 1;
inline constexpr std::int32_t kPortPeerToPeer = 3;

struct StoredKey {
  std::uint32_t form = 0;  // RZ_KEYASC or RZ_KEYHEX
  std::uint32_t length = 0;
};

struct ProfileSettings {
  std::u16string name;
  std::u16string join_network;  // the network to join; empty or "ANY": any
  std::u16string own_network;   // the network this station starts itself
  std::int32_t port_type = kPortAccessPoint;
  std::int32_t channel = 10;
  std::int32_t power_saving = 0;
  std::int32_t encryption = 0;
  std::int32_t send_key = 0;
  std::array<StoredKey, kKeyCount> keys{};
};

struct TypedKey {
  std::uint32_t form = 0;
  std::string text;  // 8-bit key characters
};

// Keys typed in the editor, by key number; an unset slot keeps the stored key.
class TypedKeys {
 public:
  TypedKeys() = default;
  ~TypedKeys() { wipe(); }
  TypedKeys(const TypedKeys&) = delete;
  TypedKeys& operator=(const TypedKeys&) = delete;

  void set(int k, std::uint32_t form, std::string text) {
    keys_[static_cast<std::size_t>(k)] = TypedKey{form, std::move(text)};
  }
  const std::optional<TypedKey>& get(int k) const { return keys_[static_cast<std::size_t>(k)]; }
  void wipe();

 private:
  std::array<std::optional<TypedKey>, kKeyCount> keys_;
};

}  // namespace rz::applet
