#pragma once
// Keys and values in the database, addressed by key id (0 is the
// local-machine root). Every function returns a platform result code;
// kStoreFailed when the database failed.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry/database.h"
#include "platform/registry/key_path.h"

namespace rz::reg::detail {

using KeyId = std::int64_t;
inline constexpr KeyId kRootId = 0;

struct StoredValue {
  std::u16string name;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

struct StoredKey {
  KeyId id = kRootId;
  std::u16string name;
};

class KeyStore {
 public:
  explicit KeyStore(Database& db) : db_(db) {}

  // The key below from along path; kNotFound when a component is missing.
  std::int32_t resolve(KeyId from, const KeyPath& path, KeyId* id);
  // As resolve(), creating what is missing; *created tells whether the last
  // component was created. Call inside a Transaction.
  std::int32_t create(KeyId from, const KeyPath& path, KeyId* id, bool* created);
  // The index-th subkey in creation order; kNoMoreItems past the last.
  std::int32_t child_at(KeyId parent, std::uint32_t index, std::u16string* name);
  std::int32_t has_children(KeyId id, bool* result);
  // Every subkey, and every value, of a key in creation order, in one
  // statement each (for walks over the whole registry).
  std::int32_t children(KeyId parent, std::vector<StoredKey>* out);
  std::int32_t values(KeyId key, std::vector<StoredValue>* out);
  // The name of key id as stored (empty for the root).
  std::int32_t name_of(KeyId id, std::u16string* name);
  // Deletes the key and its values (not its subkeys).
  std::int32_t remove_key(KeyId id);
  // Deletes the key, every key below it and all their values.
  std::int32_t remove_tree(KeyId id);

  std::int32_t get_value(KeyId key, std::u16string_view name, StoredValue* value);
  std::int32_t put_value(KeyId key, std::u16string_view name, std::uint32_t type,
                         std::span<const std::uint8_t> data);
  // kNotFound when there was no such value.
  std::int32_t remove_value(KeyId key, std::u16string_view name);
  // The index-th value in creation order; kNoMoreItems past the last.
  std::int32_t value_at(KeyId key, std::uint32_t index, StoredValue* value);

 private:
  std::int32_t find_child(KeyId parent, std::u16string_view name, KeyId* id);
  std::int32_t add_child(KeyId parent, std::u16string_view name, KeyId* id);
  std::int32_t run(const char* sql, KeyId id);

  Database& db_;
};

}  // namespace rz::reg::detail
