#pragma once
// What makes a SQLite file the registry's, and what a process does with the
// file when it opens it:
//
// - Our files carry kApplicationId and user_version 1. A new or empty file
//   becomes one; a file of this project from before the mark (user_version
//   1, tables keys and vals only, no application id) is ours by its schema
//   and gets the mark. Anything else is another program's file and is
//   refused without a byte of it changed.
// - The full consistency check (store_check.h) reads the whole file, so it
//   runs only when the file may hold what the registry's calls did not
//   write. The table `verified` says when that is: triggers on keys and vals
//   set its outside_writes for every row another program (any connection
//   but the registry's, which runs with triggers off) inserts, changes or
//   deletes, and its schema_version is the schema's version when the file
//   last passed: any change to the schema by anyone (a table or trigger
//   dropped or made) moves it. A file that passed and has neither since is
//   used at once.
// - Opening an existing file only reads it, so another program's write lock
//   does not stop a reader. Marking a file and recording a check it passed
//   are writes done when the write lock is free at once, else left to a
//   later process. A new file is made in one write transaction.

#include <cstdint>

#include "platform/base/result.h"
#include "platform/registry/database.h"

namespace rz::reg::detail {

inline constexpr std::int32_t kApplicationId = 0x525A5247;  // "RZRG"
inline constexpr std::int32_t kSchemaVersion = 1;           // user_version

// Makes the file of a new connection ready for the registry's calls, or
// refuses it with a message naming it and why.
rz::Status prepare_store(Database& db);

}  // namespace rz::reg::detail
