#include "platform/registry/store_check.h"

#include <sqlite3.h>

#include <string>

namespace rz::reg::detail {
namespace {

// Each query counts the rows that break one rule. SQLite's lower() folds
// ASCII letters only, as the registry's names fold.
struct Rule {
  const char* what;
  // Must give one row whose first column is 0 when the rule holds.
  const char* count_sql;
};

// In the reachability query, UNION drops repeated ids, so a cycle cannot make it run forever.
// reach also holds the root, which has no row in keys, hence the + 1: with 3 keys of which 2 are
// reachable, 3 - 3 + 1 gives 1 bad row.
constexpr Rule kRules[] = {
    {"the file is damaged (its pages or indexes)",
     "SELECT integrity_check != 'ok' FROM pragma_integrity_check LIMIT 1"},
    {"key rows with an id of 0 or below, or a parent that is not a number",
     "SELECT count(*) FROM keys WHERE typeof(id) != 'integer' OR id <= 0 "
     "OR typeof(parent) != 'integer'"},
    {"key rows whose name is not text, is empty, holds a backslash or a NUL, or is not folded "
     "as stored",
     "SELECT count(*) FROM keys WHERE typeof(name) != 'text' OR typeof(folded) != 'text' "
     "OR name = '' OR instr(name, char(92)) > 0 OR instr(CAST(name AS BLOB), x'00') > 0 "
     "OR folded != lower(name)"},
    {"key rows that cannot be reached from the root (a missing parent or a cycle)",
     "WITH RECURSIVE reach(id) AS (SELECT 0 UNION "
     "SELECT keys.id FROM keys JOIN reach ON keys.parent = reach.id AND keys.id > 0) "
     "SELECT (SELECT count(*) FROM keys) - (SELECT count(*) FROM reach) + 1"},
    {"keys with two subkeys of the same name",
     "SELECT count(*) FROM (SELECT 1 FROM keys GROUP BY parent, folded HAVING count(*) > 1)"},
    {"value rows of a key that does not exist",
     "SELECT count(*) FROM vals WHERE typeof(key) != 'integer' "
     "OR (key != 0 AND key NOT IN (SELECT id FROM keys))"},
    {"value rows whose name is not text, holds a NUL or is not folded as stored, whose type is "
     "not a 32-bit number or whose data is not a blob",
     "SELECT count(*) FROM vals WHERE typeof(name) != 'text' OR typeof(folded) != 'text' "
     "OR instr(CAST(name AS BLOB), x'00') > 0 OR folded != lower(name) "
     "OR typeof(type) != 'integer' OR type < 0 OR type > 4294967295 OR typeof(data) != 'blob'"},
    {"keys with two values of the same name",
     "SELECT count(*) FROM (SELECT 1 FROM vals GROUP BY key, folded HAVING count(*) > 1)"},
};

}  // namespace

rz::Status check_store(Database& db) {
  for (const Rule& rule : kRules) {
    Statement* st = db.statement(rule.count_sql);
    if (!st) return rz::Error{"its tables are not a registry's (" + db.message() + ")"};
    Query q(*st);
    if (q->step() != SQLITE_ROW) return rz::Error{"it cannot be read (" + db.message() + ")"};
    if (const std::int64_t bad = q->column_int(0); bad != 0) {
      std::string problem = rule.what;
      if (bad > 1) problem += " (" + std::to_string(bad) + ")";
      return rz::Error{std::move(problem)};
    }
  }
  return {};
}

}  // namespace rz::reg::detail
