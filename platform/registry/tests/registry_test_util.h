/*
 * Wraps opening a key, one kind of value call and closing it again, so that a test can work by
 * path alone. The writers create a missing key and return the first code that is not success,
 * while the readers only open it, so a look never creates anything. Handles are closed before the
 * result is returned, also when the value call fails.
 */
#pragma once
// Small helpers for registry tests: values by path below the local-machine
// root.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/registry/registry.h"

namespace rz::reg::testing {

// Put into outputs before a call, so that one left unwritten stands out.
inline constexpr std::uint32_t kSentinel = 0xdeadbeef;

inline std::int32_t set_dword(const char16_t* path, const char16_t* name, std::uint32_t v) {
  HKey k = kSentinel;
  std::int32_t rc = create_key(kLocalMachine, path, kAllAccess, &k, nullptr);
  if (rc != kSuccess) return rc;
  // Low byte first whatever the machine: 8 becomes 8, 0, 0, 0.
  std::uint8_t data[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                          static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  rc = set_value(k, name, kDword, data, 4);
  close_key(k);
  return rc;
}

inline std::int32_t set_text(const char16_t* path, const char16_t* name, std::u16string_view text) {
  HKey k = kSentinel;
  std::int32_t rc = create_key(kLocalMachine, path, kAllAccess, &k, nullptr);
  if (rc != kSuccess) return rc;
  std::u16string with_terminator(text);
  // A view need not end in a terminator, so it is added here and counted in the size.
  with_terminator.push_back(u'\0');
  rc = set_value(k, name, kSz, reinterpret_cast<const std::uint8_t*>(with_terminator.data()),
                 static_cast<std::uint32_t>(with_terminator.size() * 2));
  close_key(k);
  return rc;
}

inline std::optional<std::uint32_t> get_dword(const char16_t* path, const char16_t* name) {
  HKey k = kSentinel;
  if (open_key(kLocalMachine, path, kQueryValue, &k) != kSuccess) return std::nullopt;
  std::uint8_t data[4] = {};
  std::uint32_t size = 4, type = kSentinel;
  const std::int32_t rc = query_value(k, name, &type, data, &size);
  close_key(k);
  if (rc != kSuccess || size != 4) return std::nullopt;
  // Widening each byte first keeps the shift by 24 out of signed arithmetic.
  return std::uint32_t{data[0]} | std::uint32_t{data[1]} << 8 | std::uint32_t{data[2]} << 16 |
         std::uint32_t{data[3]} << 24;
}

// Number of values of the key at path, or -1 when it does not open.
inline int count_values(const char16_t* path) {
  HKey k = kSentinel;
  if (open_key(kLocalMachine, path, kQueryValue, &k) != kSuccess) return -1;
  int n = 0;
  for (;; ++n) {
    char16_t name[300];
    std::uint32_t len = 300;
    if (enum_value(k, static_cast<std::uint32_t>(n), name, &len, nullptr, nullptr, nullptr) !=
        kSuccess) {
      break;
    }
  }
  close_key(k);
  return n;
}

}  // namespace rz::reg::testing
