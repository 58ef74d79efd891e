#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/registry/key_path.h"
#include "platform/registry/key_store.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"
#include "platform/registry/session.h"

namespace rz::reg {
namespace {

using detail::KeyId;
using detail::KeyStore;
using detail::StoredKey;
using detail::StoredValue;

bool by_name(const std::u16string& a, const std::u16string& b) {
  return detail::fold_name(a) < detail::fold_name(b);
}

// The key at path as stored: its id and its path with each component as
// stored (the caller may have typed another case).
std::int32_t stored_path(KeyStore& store, const std::u16string& path, KeyId* id,
                         std::u16string* out) {
  const auto parts = detail::split_key_path(path.c_str());
  if (!parts) return kBadKey;
  out->clear();
  KeyId at = detail::kRootId;
  for (const auto& part : *parts) {
    if (const std::int32_t rc = store.resolve(at, {part}, &at); rc != kSuccess) return rc;
    std::u16string name;
    if (const std::int32_t rc = store.name_of(at, &name); rc != kSuccess) return rc;
    *out += (out->empty() ? u"" : u"\\") + name;
  }
  *id = at;
  return kSuccess;
}

// Writes the sections of a key and of the keys below it, in name order. A
// walk with its own stack, one statement per key for its values and one for
// its subkeys: the registry's depth and size cost no more than their rows.
class Exporter {
 public:
  Exporter(KeyStore& store, bool subkeys, std::string* out)
      : store_(store), subkeys_(subkeys), out_(out) {}

  std::int32_t run(KeyId id, const std::u16string& path) {
    std::vector<std::pair<KeyId, std::u16string>> pending = {{id, path}};
    while (!pending.empty()) {
      auto [key, key_path] = std::move(pending.back());
      pending.pop_back();
      std::vector<StoredValue> values;
      if (const std::int32_t rc = store_.values(key, &values); rc != kSuccess) return rc;
      // The root gets a section of its own only when it holds values.
      if (!key_path.empty() || !values.empty()) section(key_path, &values);
      if (!subkeys_) continue;
      std::vector<StoredKey> children;
      if (const std::int32_t rc = store_.children(key, &children); rc != kSuccess) return rc;
      // Pushed last first, so the first name comes off the stack first.
      std::sort(children.begin(), children.end(),
                [](const StoredKey& a, const StoredKey& b) { return by_name(b.name, a.name); });
      for (auto& child : children) {
        pending.emplace_back(child.id,
                             key_path.empty() ? child.name : key_path + u"\\" + child.name);
      }
    }
    return kSuccess;
  }

 private:
  void section(const std::u16string& path, std::vector<StoredValue>* values) {
    std::sort(values->begin(), values->end(),
              [](const StoredValue& a, const StoredValue& b) { return by_name(a.name, b.name); });
    // Appended piece by piece: no temporary strings (and GCC 12 at -O3 warns
    // wrongly about the memcpy of "[" + std::string).
    *out_ += '[';
    *out_ += key_name(path);
    *out_ += "]\n";
    for (const auto& v : *values) {
      *out_ += value_line(v.name, v.type, v.data);
      *out_ += '\n';
    }
    *out_ += "\n";
  }

  KeyStore& store_;
  bool subkeys_;
  std::string* out_;
};

}  // namespace

std::int32_t export_text(std::u16string_view path, bool subkeys, std::string* out) {
  std::string text = "REGEDIT4\n\n";
  // One read transaction, so the text shows one moment of the registry
  // without holding up (or waiting for) writers.
  detail::Session s;
  std::int32_t rc = s.open_store();
  if (rc == kSuccess) rc = s.begin_read();
  KeyId id = detail::kRootId;
  std::u16string stored;
  if (rc == kSuccess) {
    KeyStore store = s.store();
    rc = s.result(stored_path(store, std::u16string(path), &id, &stored),
                  "find the key to export");
    if (rc == kSuccess) {
      rc = s.result(Exporter(store, subkeys, &text).run(id, stored), "read the keys to export");
    }
  }
  if (rc == kSuccess) *out = std::move(text);
  return rc;
}

}  // namespace rz::reg
