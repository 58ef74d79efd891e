// Key calls of registry.h and delete_tree.h.

#include <algorithm>

#include "platform/registry/delete_tree.h"
#include "platform/registry/registry.h"
#include "platform/registry/session.h"

namespace rz::reg {
namespace {

using detail::KeyId;
using detail::KeyPath;
using detail::KeyRef;
using detail::Session;
using detail::Transaction;

// Works on a copy, so the path kept on the parent's handle stays as it is; an empty rel gives the
// parent's own path.
KeyPath joined(const KeyPath& base, const KeyPath& rel) {
  KeyPath path = base;
  path.insert(path.end(), rel.begin(), rel.end());
  return path;
}

// The open key parent and the relative path below it.
std::int32_t prepare(Session& s, HKey parent, const char16_t* subkey, KeyRef* base, KeyPath* rel) {
  // Returns at once when the caller has already opened the store, as write() and start_read()
  // have.
  if (const std::int32_t rc = s.open_store(); rc != kSuccess) return rc;
  if (const std::int32_t rc = s.key(parent, base); rc != kSuccess) return rc;
  auto parts = detail::split_key_path(subkey);
  // A malformed path gets the same code as a bad handle. *rel is filled only on success.
  if (!parts) return kBadKey;
  *rel = std::move(*parts);
  return kSuccess;
}

// The store, with the rest of the call in one read transaction.
std::int32_t start_read(Session& s) {
  // The store has to be opened first: begin_read() dereferences the connection that open_store()
  // sets.
  const std::int32_t rc = s.open_store();
  return rc == kSuccess ? s.begin_read() : rc;
}

// Runs change inside one write transaction; the handle is resolved inside
// it too, so no other process's write comes between.
template <typename Change>
std::int32_t write(Session& s, HKey parent, const char16_t* subkey, Change change) {
  if (const std::int32_t rc = s.open_store(); rc != kSuccess) return rc;
  Transaction txn(s.db());
  if (!txn.ok()) return kStoreFailed;
  KeyRef base;
  KeyPath rel;
  std::int32_t rc = prepare(s, parent, subkey, &base, &rel);
  if (rc == kSuccess) rc = change(base, rel);
  // A failed commit replaces the success code, so a caller is not told of a change that was not
  // stored.
  if (rc == kSuccess && !txn.commit()) rc = kStoreFailed;
  return rc;
}

}  // namespace

std::int32_t open_key(HKey parent, const char16_t* subkey, std::uint32_t access, HKey* out) {
  if (!out) return kInvalidParameter;
  Session s;
  KeyRef base;
  KeyPath rel;
  std::int32_t rc = start_read(s);
  if (rc == kSuccess) rc = prepare(s, parent, subkey, &base, &rel);
  KeyId id = 0;
  // An empty rel resolves to the parent's own row, which is how an empty subkey opens the parent
  // again.
  if (rc == kSuccess) rc = s.store().resolve(base.id, rel, &id);
  // The handle keeps the full path from the root, not the row id. Parent Comm with subkey
  // RZZEB521\Parms stores Comm\RZZEB521\Parms, and Session::key() resolves that path again on each
  // later call.
  if (rc == kSuccess) *out = s.handles().add({joined(base.open->path, rel), access});
  return s.result(rc, "open a key");
}

std::int32_t create_key(HKey parent, const char16_t* subkey, std::uint32_t access, HKey* out,
                        std::uint32_t* disposition) {
  if (!out) return kInvalidParameter;
  Session s;
  KeyPath path;
  bool created = false;
  const std::int32_t rc = write(s, parent, subkey, [&](const KeyRef& base, const KeyPath& rel) {
    path = joined(base.open->path, rel);
    KeyId id = 0;
    return s.store().create(base.id, rel, &id, &created);
  });
  // The handle is added only after the commit, so a failed call leaves neither a handle behind nor
  // a changed *out.
  if (rc == kSuccess) {
    *out = s.handles().add({std::move(path), access});
    if (disposition) *disposition = created ? kCreatedNewKey : kOpenedExistingKey;
  }
  return s.result(rc, "create a key");
}

std::int32_t close_key(HKey key) {
  // The root is a constant, so closing it changes nothing and it stays usable.
  if (key == kLocalMachine) return kSuccess;
  Session s;
  return s.handles().remove(key) ? kSuccess : kBadKey;
}

std::int32_t delete_key(HKey parent, const char16_t* subkey) {
  // An empty path would resolve to parent itself; refusing it here keeps a call from deleting the
  // key its own handle names, or the root.
  if (!subkey || !*subkey) return kBadKey;
  Session s;
  const std::int32_t rc = write(s, parent, subkey, [&](const KeyRef& base, const KeyPath& rel) {
    KeyId id = 0;
    bool has_children = false;
    std::int32_t r = s.store().resolve(base.id, rel, &id);
    if (r == kSuccess) r = s.store().has_children(id, &has_children);
    // The check and the removal share one write transaction, so no other process can add a subkey
    // between them.
    if (r == kSuccess && has_children) r = kAccessDenied;
    return r == kSuccess ? s.store().remove_key(id) : r;
  });
  return s.result(rc, "delete a key");
}

// Unlike delete_key(), does not ask about subkeys. Handles open on a removed key stay in the
// table; they give kBadKey while their path does not resolve, and work again if a key is created
// at the same path.
std::int32_t delete_tree(HKey parent, const char16_t* subkey) {
  if (!subkey || !*subkey) return kBadKey;
  Session s;
  const std::int32_t rc = write(s, parent, subkey, [&](const KeyRef& base, const KeyPath& rel) {
    KeyId id = 0;
    const std::int32_t r = s.store().resolve(base.id, rel, &id);
    return r == kSuccess ? s.store().remove_tree(id) : r;
  });
  return s.result(rc, "delete a key tree");
}

std::int32_t enum_key(HKey key, std::uint32_t index, char16_t* name, std::uint32_t* name_len) {
  if (!name || !name_len) return kInvalidParameter;
  Session s;
  KeyRef ref;
  std::int32_t rc = start_read(s);
  if (rc == kSuccess) rc = s.key(key, &ref);
  std::u16string child;
  if (rc == kSuccess) rc = s.store().child_at(ref.id, index, &child);
  if (rc == kSuccess) {
    const auto len = static_cast<std::uint32_t>(child.size());
    // The terminator needs a unit too: the name Comm has 4 units and fits a capacity of 5, while a
    // capacity of 4 gives kMoreData with *name_len 4. The caller must therefore offer one more
    // than the length returned.
    if (len >= *name_len) {
      rc = kMoreData;  // name left as it was
    } else {
      std::copy(child.begin(), child.end(), name);
      name[len] = u'\0';
    }
    *name_len = len;
  }
  return s.result(rc, "enumerate subkeys");
}

void reset() { detail::reset_state(); }

}  // namespace rz::reg
