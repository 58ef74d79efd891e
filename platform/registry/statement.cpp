#include "platform/registry/statement.h"

namespace rz::reg::detail {

void Statement::bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }

void Statement::bind(int i, std::u16string_view text) {
  // An empty name (the default value) is still text, not NULL.
  const char16_t* p = text.empty() ? u"" : text.data();
  // The length is in bytes, two per unit, so the view needs no terminator.
  sqlite3_bind_text16(stmt_, i, p, static_cast<int>(text.size() * 2), SQLITE_TRANSIENT);
}

void Statement::bind(int i, std::span<const std::uint8_t> blob) {
  // An empty blob is still a blob, not NULL.
  if (blob.empty()) {
    sqlite3_bind_zeroblob(stmt_, i, 0);
  } else {
    sqlite3_bind_blob(stmt_, i, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
  }
}

int Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) *failure_ = {rc, sqlite3_errmsg(sqlite3_db_handle(stmt_))};
  return rc;
}

std::int64_t Statement::column_int(int c) { return sqlite3_column_int64(stmt_, c); }

std::u16string Statement::column_text(int c) {
  const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(stmt_, c));
  // Asked after the text call, which may convert the column to UTF-16 and so change its size.
  const int bytes = sqlite3_column_bytes16(stmt_, c);
  return p ? std::u16string(p, static_cast<std::size_t>(bytes) / 2) : std::u16string();
}

std::vector<std::uint8_t> Statement::column_blob(int c) {
  const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, c));
  const int bytes = sqlite3_column_bytes(stmt_, c);
  return p ? std::vector<std::uint8_t>(p, p + bytes) : std::vector<std::uint8_t>();
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // A reset alone keeps the old parameters; clearing them drops SQLite's copies.
  sqlite3_clear_bindings(stmt_);
}

}  // namespace rz::reg::detail
