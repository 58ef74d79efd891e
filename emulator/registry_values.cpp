/*
 * Reads and writes single values of a registry key below the local-machine root. A RegistryKey
 * owns its handle from open to destruction, and both readers go through query, which fetches a
 * value's type and bytes together so that the caller can check the type before decoding. A missing
 * value, a wrong type and a failed call all come back as nullopt.
 */
#include "emulator/registry_values.h"

#include <vector>

#include "platform/registry/registry.h"

namespace rz::emu {
namespace {

constexpr std::uint32_t kMaxValueBytes = 4096;

// Accepts digits only: an empty text, a sign, a space or a value above 32 bits gives nullopt.
// Checking the range after each digit keeps the 64-bit sum from wrapping, however long the text
// is; "4294967296" fails at its last digit.
std::optional<std::uint32_t> parse_decimal(const std::u16string& s) {
  if (s.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - u'0');
    if (v > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(v);
}

struct RawValue {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

// Makes one attempt with a 4096-byte buffer and does not retry with a larger one, so any result
// but kSuccess means no value. On success the buffer shrinks to the size reported, which number()
// relies on for its length check.
std::optional<RawValue> query(std::uintptr_t key, const char16_t* name) {
  RawValue v;
  v.data.resize(kMaxValueBytes);
  std::uint32_t size = kMaxValueBytes;
  if (reg::query_value(key, name, &v.type, v.data.data(), &size) != reg::kSuccess) {
    return std::nullopt;
  }
  v.data.resize(size);
  return v;
}

// Stops at the first zero unit or at the end of the data, so a missing terminator does no harm; an
// odd last byte is ignored.
std::u16string utf16_of(const std::vector<std::uint8_t>& data) {
  std::u16string s;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
    const auto c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    if (c == 0) break;
    s.push_back(c);
  }
  return s;
}

}  // namespace

// Without create, only the right to query values is requested, so a key meant for set_number has
// to be opened with create = true.
std::optional<RegistryKey> RegistryKey::open(const std::u16string& path, bool create) {
  reg::HKey key = 0;
  std::int32_t r;
  if (create) {
    std::uint32_t disposition = 0;
    r = reg::create_key(reg::kLocalMachine, path.c_str(), reg::kAllAccess, &key, &disposition);
  } else {
    r = reg::open_key(reg::kLocalMachine, path.c_str(), reg::kQueryValue, &key);
  }
  if (r != reg::kSuccess) return std::nullopt;
  return RegistryKey(key);
}

RegistryKey::~RegistryKey() {
  // A moved-from key holds 0, which keeps the handle from being closed twice.
  if (key_ != 0) reg::close_key(key_);
}

std::optional<std::uint32_t> RegistryKey::number(const char16_t* name) const {
  const auto v = query(key_, name);
  if (!v) return std::nullopt;
  // The bytes are joined low byte first: 10 27 00 00 reads as 10000. A kDword value of any other
  // size falls through to nullopt.
  if (v->type == reg::kDword && v->data.size() == 4) {
    return std::uint32_t{v->data[0]} | (std::uint32_t{v->data[1]} << 8) |
           (std::uint32_t{v->data[2]} << 16) | (std::uint32_t{v->data[3]} << 24);
  }
  if (v->type == reg::kSz) return parse_decimal(utf16_of(v->data));
  return std::nullopt;
}

std::optional<std::u16string> RegistryKey::text(const char16_t* name) const {
  const auto v = query(key_, name);
  if (!v || v->type != reg::kSz) return std::nullopt;
  return utf16_of(v->data);
}

bool RegistryKey::set_number(const char16_t* name, std::uint32_t value) {
  const std::uint8_t bytes[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return reg::set_value(key_, name, reg::kDword, bytes, 4) == reg::kSuccess;
}

}  // namespace rz::emu
