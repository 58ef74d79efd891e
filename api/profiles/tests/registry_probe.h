/*
 * Static helpers that turn registry bytes into numbers and strings and back, with keys taken
 * relative to the local machine root. Reads go through one private query and writes through one
 * private set; each opens its own key and closes it again, so no handle or other state survives a
 * call. A missing key or value is an ordinary answer on the reading side, while the writing side
 * creates the key it needs.
 */
#pragma once
// Looks at the registry the way a test wants to: whether a key or value is
// there, its type, its number or text, and the names of a key's values.
// Goes straight to the registry layer, not through the code under test.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/registry.h"

namespace rz::profiles::testing {

class RegistryProbe {
 public:
  static bool has_key(const std::u16string& key) {
    rz::reg::HKey k = 0;
    // The registry layer returns 0 for success, so any other result counts as "no such key".
    if (rz::reg::open_key(rz::reg::kLocalMachine, key.c_str(), rz::reg::kQueryValue, &k) != 0)
      return false;
    rz::reg::close_key(k);
    return true;
  }

  // nullopt when the value (or its key) is missing.
  static std::optional<std::uint32_t> type_of(const std::u16string& key,
                                              const std::u16string& name) {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    if (!query(key, name, &type, &data)) return std::nullopt;
    return type;
  }

  // Also nullopt when the value is there but is not a four-byte kDword. A number stored as text
  // therefore has to be read with text().
  static std::optional<std::uint32_t> number(const std::u16string& key,
                                             const std::u16string& name) {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    if (!query(key, name, &type, &data) || type != rz::reg::kDword || data.size() != 4)
      return std::nullopt;
    // The lowest byte comes first: 3E 00 00 00 gives 62.
    return std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 |
           std::uint32_t(data[3]) << 24;
  }

  // Trailing zero units are dropped, so results compare equal to plain literals. An empty stored
  // text gives an empty string, while a missing value or another type gives nullopt.
  static std::optional<std::u16string> text(const std::u16string& key, const std::u16string& name) {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    if (!query(key, name, &type, &data) || type != rz::reg::kSz) return std::nullopt;
    std::u16string s(data.size() / 2, u'\0');
    // Two bytes make one unit, low byte first; an odd last byte would be ignored.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = char16_t(data[2 * i] | data[2 * i + 1] << 8);
    while (!s.empty() && s.back() == 0) s.pop_back();
    return s;
  }

  // In the order the registry lists them, so callers that compare with another order sort first. A
  // missing key gives the same empty result as a key without values.
  static std::vector<std::u16string> value_names(const std::u16string& key) {
    std::vector<std::u16string> names;
    rz::reg::HKey k = 0;
    if (rz::reg::open_key(rz::reg::kLocalMachine, key.c_str(), rz::reg::kQueryValue, &k) != 0)
      return names;
    for (std::uint32_t i = 0;; ++i) {
      char16_t name[300];
      // Room on entry, name length on return, so it has to be set again for each value.
      std::uint32_t len = 300;
      std::uint32_t type = 0;
      std::uint32_t size = 0;
      // Any non-zero result ends the loop, including the one for an index past the last value.
      if (rz::reg::enum_value(k, i, name, &len, &type, nullptr, &size) != 0) break;
      names.emplace_back(name, len);
    }
    rz::reg::close_key(k);
    return names;
  }

  static void set_number(const std::u16string& key, const std::u16string& name, std::uint32_t v) {
    const std::uint8_t data[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                  std::uint8_t(v >> 24)};
    set(key, name, rz::reg::kDword, data, 4);
  }

  // Stores the terminator too: "Home" becomes 10 bytes, four units and a zero unit.
  static void set_text(const std::u16string& key, const std::u16string& name,
                       const std::u16string& v) {
    std::vector<std::uint8_t> data;
    for (char16_t c : v) data.push_back(std::uint8_t(c)), data.push_back(std::uint8_t(c >> 8));
    data.push_back(0);
    data.push_back(0);
    set(key, name, rz::reg::kSz, data.data(), static_cast<std::uint32_t>(data.size()));
  }

 private:
  static bool query(const std::u16string& key, const std::u16string& name, std::uint32_t* type,
                    std::vector<std::uint8_t>* data) {
    rz::reg::HKey k = 0;
    if (rz::reg::open_key(rz::reg::kLocalMachine, key.c_str(), rz::reg::kQueryValue, &k) != 0)
      return false;
    std::uint32_t size = 0;
    // The first call passes no buffer and only asks for the size; the second fetches the data into
    // a vector of that size. The key is closed whichever of them fails.
    bool ok = rz::reg::query_value(k, name.c_str(), type, nullptr, &size) == 0;
    if (ok) {
      data->resize(size);
      ok = rz::reg::query_value(k, name.c_str(), type, data->data(), &size) == 0;
    }
    rz::reg::close_key(k);
    return ok;
  }

  static void set(const std::u16string& key, const std::u16string& name, std::uint32_t type,
                  const std::uint8_t* data, std::uint32_t size) {
    rz::reg::HKey k = 0;
    std::uint32_t disp = 0;
    // Creating a key that already exists opens it, so a test can set several values in one key
    // without preparing it.
    if (rz::reg::create_key(rz::reg::kLocalMachine, key.c_str(), rz::reg::kAllAccess, &k, &disp) !=
        0)
      return;
    rz::reg::set_value(k, name.c_str(), type, data, size);
    rz::reg::close_key(k);
  }
};

}  // namespace rz::profiles::testing
