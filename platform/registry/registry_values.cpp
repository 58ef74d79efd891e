// Value calls of registry.h.

#include <algorithm>
#include <string>

#include "platform/registry/registry.h"
#include "platform/registry/session.h"

namespace rz::reg {
namespace {

using detail::KeyRef;
using detail::Session;
using detail::StoredValue;

// Null and an empty string give the same empty name, so both reach the default value.
std::u16string_view value_name(const char16_t* name) {
  return name ? std::u16string_view(name) : std::u16string_view();  // null: the default value
}

// The open key h, for reading its values.
std::int32_t readable_key(Session& s, HKey h, KeyRef* ref) {
  // The steps depend on each other: the read begins on the opened connection, and the handle is
  // resolved inside it, so the key and its values come from one snapshot.
  std::int32_t rc = s.open_store();
  if (rc == kSuccess) rc = s.begin_read();
  if (rc == kSuccess) rc = s.key(h, ref);
  // Checked last, so a handle whose key was deleted gives kBadKey whatever its access.
  if (rc == kSuccess && (ref->open->access & kQueryValue) == 0) rc = kAccessDenied;
  return rc;
}

// Hands a stored value to the caller's type, data and size; kMoreData with
// *size set and data untouched when it does not fit.
std::int32_t deliver(const StoredValue& v, std::uint32_t* type, std::uint8_t* data,
                     std::uint32_t* size) {
  const auto bytes = static_cast<std::uint32_t>(v.data.size());
  // Set before the size test, so the caller learns the type even with kMoreData.
  if (type) *type = v.type;
  if (!size) return kSuccess;
  // An exact fit is enough: a 4-byte number goes into a buffer of 4.
  if (data && bytes > *size) {
    *size = bytes;
    return kMoreData;
  }
  if (data) std::copy(v.data.begin(), v.data.end(), data);
  *size = bytes;
  return kSuccess;
}

// The write part of a value call, inside one transaction.
template <typename Change>
std::int32_t write(Session& s, HKey h, Change change) {
  if (const std::int32_t rc = s.open_store(); rc != kSuccess) return rc;
  detail::Transaction txn(s.db());
  if (!txn.ok()) return kStoreFailed;
  KeyRef ref;
  std::int32_t rc = s.key(h, &ref);
  // The change runs only on a resolved key, and the commit below only after it succeeded; an error
  // code goes back without a commit.
  if (rc == kSuccess) rc = change(ref);
  if (rc == kSuccess && !txn.commit()) rc = kStoreFailed;
  return rc;
}

}  // namespace

std::int32_t query_value(HKey key, const char16_t* name, std::uint32_t* type, std::uint8_t* data,
                         std::uint32_t* size) {
  // Without size the capacity of data is unknown. Refused before the lock is taken.
  if (data && !size) return kInvalidParameter;
  Session s;
  KeyRef ref;
  StoredValue v;
  std::int32_t rc = readable_key(s, key, &ref);
  if (rc == kSuccess) rc = s.store().get_value(ref.id, value_name(name), &v);
  if (rc == kSuccess) rc = deliver(v, type, data, size);
  return s.result(rc, "read a value");
}

std::int32_t set_value(HKey key, const char16_t* name, std::uint32_t type, const std::uint8_t* data,
                       std::uint32_t size) {
  // Null data with a size of 0 is allowed and stands for an empty value.
  if (!data && size > 0) return kInvalidParameter;
  Session s;
  const std::int32_t rc = write(s, key, [&](const KeyRef& ref) {
    return s.store().put_value(ref.id, value_name(name), type, {data, size});
  });
  return s.result(rc, "write a value");
}

std::int32_t delete_value(HKey key, const char16_t* name) {
  Session s;
  const std::int32_t rc = write(
      s, key, [&](const KeyRef& ref) { return s.store().remove_value(ref.id, value_name(name)); });
  return s.result(rc, "delete a value");
}

std::int32_t enum_value(HKey key, std::uint32_t index, char16_t* name, std::uint32_t* name_len,
                        std::uint32_t* type, std::uint8_t* data, std::uint32_t* size) {
  if (!name || !name_len || (data && !size)) return kInvalidParameter;
  Session s;
  KeyRef ref;
  StoredValue v;
  std::int32_t rc = readable_key(s, key, &ref);
  if (rc == kSuccess) rc = s.store().value_at(ref.id, index, &v);
  // Leaves before any output is written, so past the last index the caller's buffers and sizes
  // stay as they were.
  if (rc != kSuccess) return s.result(rc, "enumerate values");
  const auto len = static_cast<std::uint32_t>(v.name.size());
  // Strictly less, to leave room for the terminator written below.
  const bool name_fits = len < *name_len;
  // The null test comes first because size may be null when data is.
  const bool data_fits = !data || v.data.size() <= *size;
  *name_len = len;
  // Both fits are decided before anything is copied, so the caller never gets a name without its
  // data.
  if (!name_fits || !data_fits) {  // nothing written but the sizes
    if (type) *type = v.type;
    if (size) *size = static_cast<std::uint32_t>(v.data.size());
    return kMoreData;
  }
  std::copy(v.name.begin(), v.name.end(), name);
  name[len] = u'\0';
  // Cannot give kMoreData here, as the fit was checked above. It bypasses Session::result(), which
  // records store failures only.
  return deliver(v, type, data, size);
}

}  // namespace rz::reg
