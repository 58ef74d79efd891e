#pragma once
// The output of a reading command for scripts. Each command builds one JSON
// document (its documented schema); --json prints it with the schema
// version, --terse and --fields print its rows as lines of fields:
//
//   --terse             values only, ':' between them (a ':' or '\' in a
//                       value is escaped with '\'), one line per row
//   --fields a,b,c      only these fields, in this order; without --terse
//                       a table with a header (or "field: value" lines
//                       for a command that reads one thing); "all" is
//                       every field, "common" the command's usual few
//   --get-values a,b,c  --terse --fields a,b,c in one
//
// Scripts have them short, as other network tools spell them: -j, -t,
// -f, -g.
//
// A field is a member of a row, nested members joined with '.'
// ("quality.signal_dbm", "card.identities.driver.major").

#include <optional>

#include "tools/rzctl/cli.h"
#include "tools/rzctl/json_output.h"

namespace rzctl {

// The version of every reading command's JSON schema; it grows when a
// field changes meaning or goes (adding a field keeps it).
inline constexpr int kSchemaVersion = 3;
inline constexpr const char* kSchemaKey = "schema_version";

inline constexpr Option kJsonOption = {"--json", "-j", "",
                                       "print JSON (its schema: docs/user-guide.md)"};
inline constexpr Option kTerseOption = {"--terse", "-t", "",
                                        "values only, ':' between fields, one line per row"};
inline constexpr Option kFieldsOption = {
    "--fields", "-f", "A,B,...",
    "only these fields, in this order (names as in --json); all: every field, common: the usual "
    "few",
    "words:all common"};
inline constexpr Option kValuesOption = {"--get-values", "-g", "A,B,...",
                                         "the values of these fields only (--terse --fields)",
                                         "words:all common"};

// Prints doc as the options ask: JSON, terse or chosen fields. rows names the
// member that holds the rows (nullptr: the document is one row); common
// lists the fields "--fields common" means (empty: every field). Returns
// nullopt when none of the options was given (the command prints its own
// text), else the exit code (bad usage for an unknown field).
std::optional<int> print_reading(const Invocation& call, Json doc, const char* rows,
                                 std::string_view common = {});

}  // namespace rzctl
