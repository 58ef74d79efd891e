/*
 * Carries out key and value operations with prepared SQL on the tables keys and vals, turning
 * SQLite's step results into platform codes. Paths are walked one component at a time from a
 * starting id, and names are matched by their folded form while the spelling first stored is what
 * callers get back. The statements belong to the shared Database, and a Query wraps each use of
 * one. Nothing here opens a transaction, so operations made of several statements (creating a
 * path, removing a key or a tree) are all or nothing only inside one held by the caller.
 */
#include "platform/registry/key_store.h"

#include "platform/registry/registry.h"

namespace rz::reg::detail {
namespace {

// A row with id 0 would be the root again: no query takes it for a key, so
// every walk down from the root ends even in a file whose whole check was
// skipped (store_schema.h) and whose rows another program forged since.
constexpr const char* kFindChild =
    "SELECT id FROM keys WHERE parent = ?1 AND folded = ?2 AND id != 0";
// Keeps the name as given for display beside its folded form for lookup; both come from the same
// text and must stay in step.
constexpr const char* kAddChild = "INSERT INTO keys(parent, name, folded) VALUES(?1, ?2, ?3)";
// The offset counts the rows present now, so positions shift on removal: once subkey 0 is deleted,
// the former subkey 1 answers to index 0.
constexpr const char* kChildAt =
    "SELECT name FROM keys WHERE parent = ?1 AND id != 0 ORDER BY id LIMIT 1 OFFSET ?2";
constexpr const char* kChildren =
    "SELECT id, name FROM keys WHERE parent = ?1 AND id != 0 ORDER BY id";
constexpr const char* kValues =
    "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY rowid";
constexpr const char* kNameOf = "SELECT name FROM keys WHERE id = ?1";
constexpr const char* kHasChildren =
    "SELECT EXISTS(SELECT 1 FROM keys WHERE parent = ?1 AND id != 0)";
constexpr const char* kRemoveValues = "DELETE FROM vals WHERE key = ?1";
constexpr const char* kRemoveKey = "DELETE FROM keys WHERE id = ?1";
// Both run with the same tree; values first, while the keys still link it.
constexpr const char* kRemoveTreeValues =
    "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
    "SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id AND keys.id != 0) "
    "DELETE FROM vals WHERE key IN tree";
// The walk starts at ?1 and adds children level by level. With key 5 holding 6 and 6 holding 7,
// the tree is 5, 6, 7. It is found through the parent links, so these rows have to be the last to
// go.
constexpr const char* kRemoveTreeKeys =
    "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL "
    "SELECT keys.id FROM keys JOIN tree ON keys.parent = tree.id AND keys.id != 0) "
    "DELETE FROM keys WHERE id IN tree";
constexpr const char* kGetValue =
    "SELECT name, type, data FROM vals WHERE key = ?1 AND folded = ?2";
// Writing over an existing value changes only its type and data. After "BusType", a write to
// "BUSTYPE" updates the same row, which keeps the spelling "BusType" and its place in the
// enumeration order.
constexpr const char* kPutValue =
    "INSERT INTO vals(key, name, folded, type, data) VALUES(?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data";
constexpr const char* kRemoveValue = "DELETE FROM vals WHERE key = ?1 AND folded = ?2";
constexpr const char* kValueAt =
    "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY rowid LIMIT 1 OFFSET ?2";

// A result row into *value; kNotFound / kNoMoreItems (none) when there is none.
std::int32_t read_value(Statement& st, std::int32_t none, StoredValue* value) {
  // The caller has already bound the statement, and its columns must be name, type and data in
  // that order, as in kValues, kGetValue and kValueAt.
  const int rc = st.step();
  if (rc == SQLITE_DONE) return none;
  if (rc != SQLITE_ROW) return kStoreFailed;
  value->name = st.column_text(0);
  value->type = static_cast<std::uint32_t>(st.column_int(1));
  value->data = st.column_blob(2);
  return kSuccess;
}

}  // namespace

// Writes *id only when a row is found. The parent is passed by value, so resolve() and create()
// can hand in the same variable as parent and result.
std::int32_t KeyStore::find_child(KeyId parent, std::u16string_view name, KeyId* id) {
  Statement* st = db_.statement(kFindChild);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, parent);
  q->bind(2, fold_name(name));
  const int rc = q->step();
  if (rc == SQLITE_DONE) return kNotFound;
  if (rc != SQLITE_ROW) return kStoreFailed;
  *id = q->column_int(0);
  return kSuccess;
}

// Does not look for an existing child; create() calls it only after find_child() has reported
// kNotFound. The new id is the connection's last insert id, so it has to be read before any other
// insert.
std::int32_t KeyStore::add_child(KeyId parent, std::u16string_view name, KeyId* id) {
  Statement* st = db_.statement(kAddChild);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, parent);
  q->bind(2, name);
  q->bind(3, fold_name(name));
  if (q->step() != SQLITE_DONE) return kStoreFailed;
  *id = db_.last_insert_id();
  return kSuccess;
}

// An empty path gives from itself without a query or a check that the key exists. The walk uses a
// local id, so *id is untouched on failure.
std::int32_t KeyStore::resolve(KeyId from, const KeyPath& path, KeyId* id) {
  KeyId at = from;
  for (const auto& part : path) {
    if (const std::int32_t rc = find_child(at, part, &at); rc != kSuccess) return rc;
  }
  *id = at;
  return kSuccess;
}

std::int32_t KeyStore::create(KeyId from, const KeyPath& path, KeyId* id, bool* created) {
  KeyId at = from;
  *created = false;
  // *created is overwritten at each component, so the last one decides. For "Comm\New" with only
  // Comm present it goes false, then true. A failure midway can leave it true, with earlier
  // components already inserted, so it means something only on success.
  for (const auto& part : path) {
    std::int32_t rc = find_child(at, part, &at);
    *created = rc == kNotFound;
    if (*created) rc = add_child(at, part, &at);
    if (rc != kSuccess) return rc;
  }
  *id = at;
  return kSuccess;
}

std::int32_t KeyStore::child_at(KeyId parent, std::uint32_t index, std::u16string* name) {
  Statement* st = db_.statement(kChildAt);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, parent);
  // Widened before binding, so an index above 2147483647 cannot turn into a negative offset, which
  // SQLite treats as 0.
  q->bind(2, std::int64_t{index});
  const int rc = q->step();
  if (rc == SQLITE_DONE) return kNoMoreItems;
  if (rc != SQLITE_ROW) return kStoreFailed;
  *name = q->column_text(0);
  return kSuccess;
}

std::int32_t KeyStore::has_children(KeyId id, bool* result) {
  Statement* st = db_.statement(kHasChildren);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, id);
  // EXISTS yields one row holding 0 or 1 in either case, so a missing row here is a failure, not a
  // "no".
  if (q->step() != SQLITE_ROW) return kStoreFailed;
  *result = q->column_int(0) != 0;
  return kSuccess;
}

// Appends to *out without clearing it; after a failure the rows read so far remain there.
std::int32_t KeyStore::children(KeyId parent, std::vector<StoredKey>* out) {
  Statement* st = db_.statement(kChildren);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, parent);
  for (;;) {
    const int rc = q->step();
    if (rc == SQLITE_DONE) return kSuccess;
    if (rc != SQLITE_ROW) return kStoreFailed;
    out->push_back({q->column_int(0), q->column_text(1)});
  }
}

std::int32_t KeyStore::values(KeyId key, std::vector<StoredValue>* out) {
  Statement* st = db_.statement(kValues);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, key);
  for (;;) {
    StoredValue v;
    // Steps the same statement that q has bound. kNoMoreItems serves only as the end mark here and
    // becomes kSuccess, so a key without values is no error.
    const std::int32_t rc = read_value(*st, kNoMoreItems, &v);
    if (rc == kNoMoreItems) return kSuccess;
    if (rc != kSuccess) return rc;
    out->push_back(std::move(v));
  }
}

std::int32_t KeyStore::name_of(KeyId id, std::u16string* name) {
  // The root is an id without a name of its own, so it is answered without asking the table.
  if (id == kRootId) {
    name->clear();
    return kSuccess;
  }
  Statement* st = db_.statement(kNameOf);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, id);
  const int rc = q->step();
  if (rc == SQLITE_DONE) return kNotFound;
  if (rc != SQLITE_ROW) return kStoreFailed;
  *name = q->column_text(0);
  return kSuccess;
}

// For statements that take one id and return no rows. A DELETE that matches nothing also ends in
// SQLITE_DONE, so an unknown id counts as success.
std::int32_t KeyStore::run(const char* sql, KeyId id) {
  Statement* st = db_.statement(sql);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, id);
  return q->step() == SQLITE_DONE ? kSuccess : kStoreFailed;
}

// Does not look for subkeys: they would be left with a parent that is gone, so the caller has to
// rule them out first, for which has_children() serves.
std::int32_t KeyStore::remove_key(KeyId id) {
  if (const std::int32_t rc = run(kRemoveValues, id); rc != kSuccess) return rc;
  return run(kRemoveKey, id);
}

std::int32_t KeyStore::remove_tree(KeyId id) {
  if (const std::int32_t rc = run(kRemoveTreeValues, id); rc != kSuccess) return rc;
  return run(kRemoveTreeKeys, id);
}

std::int32_t KeyStore::get_value(KeyId key, std::u16string_view name, StoredValue* value) {
  Statement* st = db_.statement(kGetValue);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, key);
  q->bind(2, fold_name(name));
  return read_value(*st, kNotFound, value);
}

std::int32_t KeyStore::put_value(KeyId key, std::u16string_view name, std::uint32_t type,
                                 std::span<const std::uint8_t> data) {
  Statement* st = db_.statement(kPutValue);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, key);
  q->bind(2, name);
  q->bind(3, fold_name(name));
  // The unsigned type is stored as a 64-bit number, so 0xFFFFFFFF is kept as 4294967295 rather
  // than -1, and read_value() narrows it back.
  q->bind(4, std::int64_t{type});
  q->bind(5, data);
  return q->step() == SQLITE_DONE ? kSuccess : kStoreFailed;
}

std::int32_t KeyStore::remove_value(KeyId key, std::u16string_view name) {
  Statement* st = db_.statement(kRemoveValue);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, key);
  q->bind(2, fold_name(name));
  if (q->step() != SQLITE_DONE) return kStoreFailed;
  // The DELETE finishes the same way whether or not a row matched; only the change count tells. It
  // refers to the latest statement, so nothing may run in between.
  return db_.changes() > 0 ? kSuccess : kNotFound;
}

std::int32_t KeyStore::value_at(KeyId key, std::uint32_t index, StoredValue* value) {
  Statement* st = db_.statement(kValueAt);
  if (!st) return kStoreFailed;
  Query q(*st);
  q->bind(1, key);
  q->bind(2, std::int64_t{index});
  return read_value(*st, kNoMoreItems, value);
}

}  // namespace rz::reg::detail
