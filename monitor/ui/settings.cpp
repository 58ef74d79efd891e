#include "monitor/ui/settings.h"

#include "regaccess/reg_access.h"

namespace rz::monitor {

using rz::regaccess::reg_read_number;
using rz::regaccess::reg_write_number;

std::uint32_t read_setting(const Setting& s) {
  std::uint32_t v = s.missing;
  reg_read_number(rz::reg::kLocalMachine, s.key, s.value, &v);
  return v;
}

void write_setting(const Setting& s, std::uint32_t value) {
  reg_write_number(rz::reg::kLocalMachine, s.key, s.value, value);
}

std::uint32_t toggle_setting(const Setting& s) {
  // A missing ZP_LOAD reads as 1, so its first toggle writes 0.
  const std::uint32_t next = read_setting(s) ? 0 : 1;
  write_setting(s, next);
  return next;
}

std::optional<std::uint32_t> read_saved_number(const char16_t* key, const char16_t* value) {
  std::uint32_t v = 0;
  if (!reg_read_number(rz::reg::kLocalMachine, key, value, &v)) return std::nullopt;
  return v;
}

}  // namespace rz::monitor
