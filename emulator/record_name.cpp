/*
 * Converts between record types and their written form, trying hexadecimal before the table's
 * names. A name made of one to four hex digits would therefore be read as a number.
 */
#include "emulator/record_name.h"

#include <strings.h>

#include <cstdio>

#include "emulator/record_table.h"

namespace rz::emu {

std::optional<std::uint16_t> parse_record_type(std::string_view text) {
  std::string_view digits = text;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
  }
  // Four digits are the most that fit 16 bits; longer text such as "0xFD210" is only tried as a
  // name.
  if (!digits.empty() && digits.size() <= 4) {
    unsigned value = 0;
    bool hex = true;
    for (char c : digits) {
      int d = (c >= '0' && c <= '9')   ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                       : -1;
      if (d < 0) {
        hex = false;
        break;
      }
      value = value * 16 + static_cast<unsigned>(d);
    }
    if (hex) return static_cast<std::uint16_t>(value);
  }
  // strcasecmp needs a terminated string, which a string_view does not promise.
  const std::string name(text);
  for (const RecordRow& r : all_records()) {
    if (strcasecmp(r.name, name.c_str()) == 0) return r.type;
  }
  return std::nullopt;
}

std::string describe_record_type(std::uint16_t type) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", type);
  const RecordRow* row = find_record(type);
  return row ? std::string(buf) + " " + row->name : std::string(buf);
}

}  // namespace rz::emu
