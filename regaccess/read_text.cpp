#include "regaccess/last_result.h"
#include "regaccess/reg_access.h"

namespace rz::regaccess {

using detail::record;

std::int32_t reg_read_text(HKey root, const char16_t* key, const char16_t* name, char16_t* buf,
                           std::uint32_t buf_units) {
  if (buf == nullptr) return 0;
  HKey k = 0;
  if (record(rz::reg::open_key(root, key, rz::reg::kQueryValue, &k)) != rz::reg::kSuccess) {
    return 0;
  }
  // The limit is the caller's whole buffer, so a 256-unit field takes 255
  // characters and the terminator. A larger value fails with the buffer
  // untouched (the store reports kMoreData without writing).
  std::uint32_t type = rz::reg::kNone;
  std::uint32_t size = buf_units * 2;
  const std::int32_t queried =
      record(rz::reg::query_value(k, name, &type, reinterpret_cast<std::uint8_t*>(buf), &size));
  record(rz::reg::close_key(k));
  return queried == rz::reg::kSuccess ? 1 : 0;
}

}  // namespace rz::regaccess
