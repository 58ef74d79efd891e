#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/registry/key_path.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "platform/registry/transaction.h"

namespace rz::reg {
namespace {

// Keys and value names are at most this long in units; longer ones are
// read with a buffer of their own size.
constexpr std::uint32_t kNameUnits = 260;

struct Value {
  std::u16string name;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

bool by_name(const std::u16string& a, const std::u16string& b) {
  return detail::fold_name(a) < detail::fold_name(b);
}

std::int32_t read_name(std::uint32_t needed, std::u16string* name,
                       const std::function<std::int32_t(char16_t*, std::uint32_t*)>& read) {
  std::vector<char16_t> buf(std::max(needed + 1, kNameUnits));
  auto len = static_cast<std::uint32_t>(buf.size());
  const std::int32_t rc = read(buf.data(), &len);
  if (rc == kSuccess) name->assign(buf.data(), len);
  return rc;
}

std::int32_t subkeys_of(HKey k, std::vector<std::u16string>* names) {
  for (std::uint32_t i = 0;; ++i) {
    std::u16string name;
    std::uint32_t needed = 0;
    std::int32_t rc = kMoreData;
    while (rc == kMoreData) {
      rc = read_name(needed, &name, [&](char16_t* buf, std::uint32_t* len) {
        const std::int32_t r = enum_key(k, i, buf, len);
        needed = *len;
        return r;
      });
    }
    if (rc == kNoMoreItems) break;
    if (rc != kSuccess) return rc;
    names->push_back(std::move(name));
  }
  std::sort(names->begin(), names->end(), by_name);
  return kSuccess;
}

std::int32_t values_of(HKey k, std::vector<Value>* values) {
  for (std::uint32_t i = 0;; ++i) {
    Value v;
    std::uint32_t needed = 0;
    std::int32_t rc = kMoreData;
    while (rc == kMoreData) {
      rc = read_name(needed, &v.name, [&](char16_t* buf, std::uint32_t* len) {
        const std::int32_t r = enum_value(k, i, buf, len, nullptr, nullptr, nullptr);
        needed = *len;
        return r;
      });
    }
    if (rc == kNoMoreItems) break;
    std::uint32_t size = 0;
    if (rc == kSuccess) rc = query_value(k, v.name.c_str(), &v.type, nullptr, &size);
    v.data.resize(size);
    if (rc == kSuccess) rc = query_value(k, v.name.c_str(), &v.type, v.data.data(), &size);
    if (rc != kSuccess) return rc;
    values->push_back(std::move(v));
  }
  std::sort(values->begin(), values->end(),
            [](const Value& a, const Value& b) { return by_name(a.name, b.name); });
  return kSuccess;
}

// The path with each component as stored (the caller may have typed
// another case); kNotFound when a component is missing.
std::int32_t stored_path(const std::u16string& path, std::u16string* out) {
  auto parts = detail::split_key_path(path.c_str());
  if (!parts) return kBadKey;
  out->clear();
  for (const auto& part : *parts) {
    HKey k = 0;
    std::int32_t rc = open_key(kLocalMachine, out->c_str(), kQueryValue, &k);
    std::vector<std::u16string> children;
    if (rc == kSuccess) rc = subkeys_of(k, &children);
    close_key(k);
    if (rc != kSuccess) return rc;
    const auto folded = detail::fold_name(part);
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const auto& c) { return detail::fold_name(c) == folded; });
    if (it == children.end()) return kNotFound;
    *out += (out->empty() ? u"" : u"\\") + *it;
  }
  return kSuccess;
}

class Exporter {
 public:
  Exporter(bool subkeys, std::string* out) : subkeys_(subkeys), out_(out) {}

  // The section of the key at path, then those below it. The root gets a
  // section of its own only when it holds values.
  std::int32_t key(const std::u16string& path) {
    HKey k = 0;
    std::int32_t rc = open_key(kLocalMachine, path.c_str(), kQueryValue, &k);
    if (rc != kSuccess) return rc;
    std::vector<Value> values;
    std::vector<std::u16string> children;
    rc = values_of(k, &values);
    if (rc == kSuccess && subkeys_) rc = subkeys_of(k, &children);
    close_key(k);
    if (rc != kSuccess) return rc;
    if (!path.empty() || !values.empty()) section(path, values);
    for (const auto& child : children) {
      rc = key(path.empty() ? child : path + u"\\" + child);
      if (rc != kSuccess) return rc;
    }
    return kSuccess;
  }

 private:
  void section(const std::u16string& path, const std::vector<Value>& values) {
    *out_ += "[" + key_name(path) + "]\n";
    for (const auto& v : values) *out_ += value_line(v.name, v.type, v.data) + "\n";
    *out_ += "\n";
  }

  bool subkeys_;
  std::string* out_;
};

}  // namespace

std::int32_t export_text(std::u16string_view path, bool subkeys, std::string* out) {
  std::string text = "REGEDIT4\n\n";
  Exporter exporter(subkeys, &text);
  // One transaction, so the text shows one moment of the registry.
  const std::int32_t rc = with_transaction([&] {
    std::u16string stored;
    const std::int32_t r = stored_path(std::u16string(path), &stored);
    return r == kSuccess ? exporter.key(stored) : r;
  });
  if (rc == kSuccess) *out = std::move(text);
  return rc;
}

}  // namespace rz::reg
