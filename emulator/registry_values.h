#pragma once
// Small reads and writes of one registry key, in the forms the device
// stores: numbers as 32-bit values (a text holding a decimal number reads as
// that number), texts as UTF-16 with a terminator.

#include <cstdint>
#include <optional>
#include <string>

namespace rz::emu {

class RegistryKey {
 public:
  // Opens (create = false) or creates a key below the local-machine root.
  static std::optional<RegistryKey> open(const std::u16string& path, bool create);
  ~RegistryKey();
  RegistryKey(RegistryKey&& other) noexcept : key_(other.key_) { other.key_ = 0; }
  RegistryKey& operator=(RegistryKey&&) = delete;
  RegistryKey(const RegistryKey&) = delete;

  std::optional<std::uint32_t> number(const char16_t* name) const;
  std::optional<std::u16string> text(const char16_t* name) const;
  bool set_number(const char16_t* name, std::uint32_t value);

 private:
  explicit RegistryKey(std::uintptr_t key) : key_(key) {}
  std::uintptr_t key_;
};

}  // namespace rz::emu
