#include "platform/text/wide_string.h"
#include "regaccess/last_result.h"
#include "regaccess/reg_access.h"

namespace rz::regaccess {
namespace {

using detail::record;

// Create-or-open with all access, store, close; true when the store worked.
std::int32_t write_value(HKey root, const char16_t* key, const char16_t* name, std::uint32_t type,
                         const std::uint8_t* data, std::uint32_t size) {
  HKey k = 0;
  std::uint32_t disposition = 0;
  if (record(rz::reg::create_key(root, key, rz::reg::kAllAccess, &k, &disposition)) !=
      rz::reg::kSuccess) {
    return 0;
  }
  const std::int32_t stored = record(rz::reg::set_value(k, name, type, data, size));
  record(rz::reg::close_key(k));
  return stored == rz::reg::kSuccess ? 1 : 0;
}

}  // namespace

std::int32_t reg_write_text(HKey root, const char16_t* key, const char16_t* name,
                            const char16_t* text) {
  if (text == nullptr) return 0;
  const auto bytes = static_cast<std::uint32_t>(2 * (rz::text::wlen(text) + 1));
  return write_value(root, key, name, rz::reg::kSz, reinterpret_cast<const std::uint8_t*>(text),
                     bytes);
}

std::int32_t reg_write_number(HKey root, const char16_t* key, const char16_t* name,
                              std::uint32_t value) {
  const std::uint8_t data[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return write_value(root, key, name, rz::reg::kDword, data, sizeof data);
}

}  // namespace rz::regaccess
