#pragma once
// A prepared SQLite statement, kept for the life of the connection.

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rz::reg::detail {

// What the last failed step said: SQLite's code and text, kept before a
// reset clears them.
struct StepFailure {
  int code = SQLITE_OK;
  std::string text;
};

class Statement {
 public:
  // failure receives the code and text whenever a step fails.
  Statement(sqlite3_stmt* stmt, StepFailure* failure) : stmt_(stmt), failure_(failure) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Parameters count from 1.
  void bind(int i, std::int64_t v);
  void bind(int i, std::u16string_view text);
  void bind(int i, std::span<const std::uint8_t> blob);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  std::int64_t column_int(int c);
  std::u16string column_text(int c);
  std::vector<std::uint8_t> column_blob(int c);
  // Ends the statement's use, so it holds no read snapshot open.
  void reset();

 private:
  sqlite3_stmt* stmt_;
  StepFailure* failure_;
};

// One use of a statement; resets it when the scope ends.
class Query {
 public:
  explicit Query(Statement& st) : st_(st) {}
  ~Query() { st_.reset(); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  Statement* operator->() { return &st_; }

 private:
  Statement& st_;
};

}  // namespace rz::reg::detail
