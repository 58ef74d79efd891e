#include "platform/os/last_error.h"
#include "regaccess/last_result.h"
#include "regaccess/reg_access.h"

namespace rz::regaccess {

using detail::record;

std::int32_t reg_delete_value(HKey root, const char16_t* key, const char16_t* name) {
  // Create-or-open: a missing key is created on the way, as callers have
  // always seen it.
  HKey k = 0;
  std::uint32_t disposition = 0;
  const std::int32_t opened =
      record(rz::reg::create_key(root, key, rz::reg::kAllAccess, &k, &disposition));
  if (opened != rz::reg::kSuccess) {
    rz::os::set_last_error(static_cast<std::uint32_t>(opened));
    return 0;
  }
  const std::int32_t deleted = record(rz::reg::delete_value(k, name));
  record(rz::reg::close_key(k));
  return deleted == rz::reg::kSuccess ? 1 : 0;
}

std::int32_t reg_delete_tree(HKey root, const char16_t* key) {
  if (key == nullptr || key[0] == u'\0') return rz::reg::kBadKey;
  HKey k = 0;
  std::int32_t result = record(rz::reg::open_key(root, key, rz::reg::kAllAccess, &k));
  if (result != rz::reg::kSuccess) return result;
  // Always take the first remaining subkey: deleting it shifts the rest down.
  for (;;) {
    char16_t sub[260];
    std::uint32_t sub_len = 260;
    result = record(rz::reg::enum_key(k, 0, sub, &sub_len));
    if (result == rz::reg::kNoMoreItems) {
      result = record(rz::reg::delete_key(root, key));
      break;
    }
    if (result != rz::reg::kSuccess) break;
    result = reg_delete_tree(k, sub);
    if (result != rz::reg::kSuccess) break;
  }
  record(rz::reg::close_key(k));
  return result;
}

}  // namespace rz::regaccess
