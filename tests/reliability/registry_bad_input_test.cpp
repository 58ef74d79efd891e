// rzreg and the registry on bad input: arguments, .reg files and hand-edited
// registry.db files. Every bad input gets one clear error and a non-zero
// exit, within a bound (never a hang), and leaves the store as it was; a
// store that fails its consistency checks is refused by name.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/reliability/tool_run.h"
#include "tests/support/temp_device_root.h"

namespace rz::reliability {
namespace {

namespace fs = std::filesystem;

// Reads as raw bytes, so two results can be compared for an unchanged file. A file that cannot be
// opened yields an empty string, not an error.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test gets a new fixture, and with it its own root_ and freshly filled store. Rzreg works on
// that store as a user would, while Edit and Rows go around the tool and open registry.db under
// root_ directly.
class RegistryBadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    // The cases below rely on these names: Keep has a subkey, so a wrongly accepted delete would
    // take a tree with it, and the hand edits look up value "a" and key "Other".
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"set", "HKLM\\Keep", "a", "dword", "1"},
             {"set", "HKLM\\Keep\\Below", "b", "sz", "text"},
             {"set", "HKLM\\Other", "c", "dword", "3"}}) {
      // A fatal failure in SetUp keeps the test body from running on a half-filled store.
      ASSERT_EQ(Rzreg(args).code, 0);
    }
    before_ = Rzreg({"export"}).out;
    // A failed export could give the same empty text before and after a case and make "unchanged"
    // pass for nothing; finding the deepest key rules that out.
    ASSERT_NE(before_.find("Below"), std::string::npos);
  }

  // rzreg with a bound of 10 s; a run that takes longer is killed.
  ToolResult Rzreg(const std::vector<std::string>& args, const std::string& in = "") {
    return run_tool("rzreg", args, in);
  }

  // SQL straight into the registry file, as a hand edit.
  void Edit(const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves only this helper; the calling test is marked failed but carries on.
    ASSERT_EQ(sqlite3_open((root_ / "registry.db").c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    // sqlite3_exec runs all statements in the string, which the edits made of two statements need.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
    sqlite3_free(msg);
    sqlite3_close(db);
  }

  // Every row of both tables, for a store rzreg refuses to read.
  std::string Rows() {
    sqlite3* db = nullptr;
    std::string out;
    // Read-only, so that looking at the store neither creates a missing file nor alters its rows.
    if (sqlite3_open_v2((root_ / "registry.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
      // quote() keeps the storage type visible: the blob x'41' and the text 'A' come out
      // differently. The rowid order makes two calls comparable as strings. The result code is not
      // checked: where an edit has replaced vals with a table lacking these columns, the second
      // SELECT fails and out holds the key rows alone.
      sqlite3_exec(
          db,
          "SELECT quote(id), quote(parent), quote(name), quote(folded) FROM keys ORDER BY rowid; "
          "SELECT quote(key), quote(name), quote(type), quote(data) FROM vals ORDER BY rowid",
          [](void* o, int n, char** cols, char**) {
            // o is the &out handed to sqlite3_exec; a lambda without captures is needed to pass as
            // a C callback.
            auto& rows = *static_cast<std::string*>(o);
            for (int i = 0; i < n; ++i) rows += std::string(cols[i] ? cols[i] : "") + "|";
            rows += "\n";
            return 0;
          },
          &out, nullptr);
    }
    // SQLite usually hands back a handle even when opening fails, so it is closed on both paths;
    // closing a null handle does nothing.
    sqlite3_close(db);
    return out;
  }

  // Binary mode and a std::string keep carriage returns and NULs in the text as given. The
  // temporary stream closes at the end of its statement, so the file is complete before rzreg
  // reads it. The same name again overwrites the earlier file.
  std::string RegFile(const std::string& name, const std::string& text) {
    const fs::path p = root_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  rz::testing::TempDeviceRoot root_;
  std::string before_;
};

// A case is either a command line in args or, with args empty, a .reg text that the test writes
// out and imports.
struct BadInput {
  const char* surface;
  std::vector<std::string> args;
  std::string file;  // .reg text for "import FILE" when args is empty
  int code;
  const char* message;  // part of the one error line
};

// Kept outside the fixture because gtest builds a new one for each test, while these totals run
// over the whole program.
int g_tried = 0, g_clear = 0;

// Only counts and prints; the EXPECTs beside each call decide whether the test passes.
void Tally(const char* surface, bool clear) {
  ++g_tried;
  g_clear += clear ? 1 : 0;
  std::printf("bad-input-figures: surface=%s clear=%d\n", surface, clear ? 1 : 0);
}

TEST_F(RegistryBadInput, ArgumentsAndRegFilesGetOneClearErrorAndChangeNothing) {
  using namespace std::string_literals;
  // In this table exit code 2 goes with malformed arguments, and 1 with a well-formed request that
  // is refused (missing key, deleting the root) and with every .reg text. The s suffix matters
  // where a text holds \0: a plain literal would end at the NUL. "\r" puts a real carriage return
  // in the file, "\\n" a backslash and an n. Both number cases are one hex digit too long:
  // 0x1ffffffff needs 33 bits, and 123456789 has nine digits.
  const BadInput kCases[] = {
      {"arguments", {"query", "HKCU\\Keep"}, "", 2, "unknown root \"HKCU\""},
      {"arguments", {"query", "HKLM\\Keep\\\\Below"}, "", 2, "empty key name"},
      {"arguments", {"query", "HKLM\\Nope"}, "", 1, "no such key HKLM\\Nope"},
      {"arguments", {"set", "HKLM\\Keep", "a\nb", "dword", "1"}, "", 2,
       "VALUE holds a NUL or a line break"},
      {"arguments", {"set", "HKLM\\Keep\nx", "a", "dword", "1"}, "", 2,
       "key name holds a NUL or a line break"},
      {"arguments", {"set", "HKLM\\Keep", "a", "dword", "0x1ffffffff"}, "", 2,
       "is not a 32-bit number"},
      {"arguments", {"set", "HKLM\\Keep", "a", "sz", "\xff\xfe"}, "", 2, "not valid UTF-8"},
      {"arguments", {"delete", "HKLM"}, "", 1, "the root key cannot be deleted"},
      {"arguments", {"delete", "HKLM\\Keep", "a\rb"}, "", 2, "VALUE holds a NUL or a line break"},
      {"arguments", {"export", "HKLM\\Keep", "more"}, "", 2, "usage: rzreg export [KEY]"},
      {".reg file", {}, "REGEDIT4\n[-HKLM\\Keep\0x]\n"s, 1, "key name holds a NUL or a line break"},
      {".reg file", {}, "REGEDIT4\n[HKLM\\Keep]\n\"a\0x\"=dword:00000002\n"s, 1,
       "value name holds a NUL or a line break"},
      {".reg file", {}, "REGEDIT4\n[HKLM\\Keep]\n\"a\rx\"=dword:00000002\n", 1,
       "value name holds a NUL or a line break"},
      {".reg file", {}, "REGEDIT4\n[HKLM\\Keep]\n\"a\\nx\"=dword:00000002\n", 1,
       "escaped NUL or line break"},
      {".reg file", {}, "REGEDIT4\n[-HKLM\\Keep\\\\nx]\n", 1, "escaped NUL or line break"},
      {".reg file", {}, "REGEDIT4\n[HKLM\\Keep]\n\"a\"=dword:123456789\n", 1,
       "dword needs 1 to 8 hex digits"},
      {".reg file", {}, "REGEDIT4\n[HKLM\\Keep]\n\"a\\q\"=dword:1\n", 1, "unknown escape"},
      {".reg file", {}, "REGEDIT4\n[-HKLM]\n", 1, "the root key cannot be deleted"},
      {".reg file", {}, "REGEDIT4\n\"a\"=dword:1\n", 1, "value before the first [KEY] line"},
      {".reg file", {}, "REGEDIT5\n", 1, "not a REGEDIT4 file"},
      {".reg file", {}, "REGEDIT4\n[HKLM\\Keep]\n\"a\"=hex:1,2\n", 1, "bad byte"},
  };
  for (const BadInput& c : kCases) {
    std::vector<std::string> args = c.args;
    if (args.empty()) args = {"import", RegFile("bad.reg", c.file)};
    SCOPED_TRACE(args.back());
    const ToolResult r = Rzreg(args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // One newline in all means one error line, with no usage text or second message after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
    // The store is not reset between cases, so each is compared with the text from SetUp, and a
    // change would also show in the cases after it.
    const bool unchanged = Rzreg({"export"}).out == before_;
    EXPECT_TRUE(unchanged);
    Tally(c.surface, r.code == c.code && r.err.find(c.message) != std::string::npos && unchanged);
  }
}

// The root has no values of its own here, so only its header and a blank line appear; the subkeys
// Keep and Other are not listed.
TEST_F(RegistryBadInput, TheRootKeyCanBeQueried) {
  const ToolResult r = Rzreg({"query", "HKLM"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "[HKEY_LOCAL_MACHINE]\n\n");
}

// Hand edits that break the rows the registry's calls rely on.
TEST_F(RegistryBadInput, AStoreThatFailsItsChecksIsRefusedByName) {
  struct Case {
    const char* edit;
    const char* problem;
  };
  // Top-level keys have parent 0, the root. Rows 100 and 101 name each other as parent, so no walk
  // down from 0 meets them; 999 is an id no key has. 4294967296 is 2^32, one more than 32 bits can
  // hold.
  const Case kCases[] = {
      {"INSERT INTO keys(id, parent, name, folded) VALUES(0, 0, 'Loop', 'loop')",
       "key rows with an id of 0 or below"},
      {"INSERT INTO keys(parent, name, folded) VALUES(999, 'Orphan', 'orphan')",
       "cannot be reached from the root"},
      {"INSERT INTO keys(id, parent, name, folded) VALUES(100, 101, 'A', 'a');"
       "INSERT INTO keys(id, parent, name, folded) VALUES(101, 100, 'B', 'b')",
       "cannot be reached from the root"},
      {"INSERT INTO keys(parent, name, folded) VALUES(0, x'41', 'a')", "name is not text"},
      {"UPDATE keys SET folded = 'elsewhere' WHERE name = 'Other'", "not folded as stored"},
      {"INSERT INTO keys(parent, name, folded) VALUES(0, 'A\\B', 'a\\b')", "holds a backslash"},
      {"INSERT INTO keys(parent, name, folded) VALUES(0, 'N' || char(0) || 'ul', 'n' || char(0) || "
       "'ul')",
       "holds a backslash or a NUL"},
      {"INSERT INTO vals(key, name, folded, type, data) VALUES(0, 'v' || char(0), 'v' || char(0), "
       "4, x'01000000')",
       "holds a NUL"},
      {"INSERT INTO vals(key, name, folded, type, data) VALUES(999, 'v', 'v', 4, x'01000000')",
       "value rows of a key that does not exist"},
      {"UPDATE vals SET data = 'text' WHERE name = 'a'", "data is not a blob"},
      {"UPDATE vals SET type = 4294967296 WHERE name = 'a'", "type is not a 32-bit number"},
      {"DROP TABLE vals; CREATE TABLE vals(x)", "its tables are not a registry's"},
  };
  const std::string file = (root_ / "registry.db").string();
  // Taken before the first edit and written back after each case, so that every edit starts from
  // the same store and only its own problem is reported.
  const std::string good = read_file(root_ / "registry.db");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.edit);
    Edit(c.edit);
    // Taken after the edit and before rzreg runs; export cannot serve for the comparison, since it
    // is one of the refused commands.
    const std::string rows = Rows();
    // Reading and writing commands alike must be refused, and the writing ones before they touch a
    // row.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"export"}, {"delete", "HKLM\\Keep"}, {"query", "HKLM\\Keep"},
             {"set", "HKLM\\Keep", "z", "dword", "1"}}) {
      SCOPED_TRACE(args.front());
      const ToolResult r = Rzreg(args);
      EXPECT_EQ(r.code, 1);
      EXPECT_NE(r.err.find(file + " fails its consistency check"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(Rows(), rows) << "the refused store was changed";
      Tally("registry.db", r.code == 1 && r.err.find(c.problem) != std::string::npos &&
                               Rows() == rows);
    }
    // Back to the good file for the next case.
    fs::remove(root_ / "registry.db-wal");
    // SQLite could replay a leftover write-ahead log into the restored file, so the side files go
    // first. Removing a file that is not there is no error.
    fs::remove(root_ / "registry.db-shm");
    std::ofstream(root_ / "registry.db", std::ios::binary | std::ios::trunc) << good;
  }
}

TEST_F(RegistryBadInput, AFileThatIsNoDatabaseIsRefusedByName) {
  fs::remove(root_ / "registry.db-wal");
  fs::remove(root_ / "registry.db-shm");
  // Not left empty, because SQLite takes an empty file for a new database.
  const std::string junk(4096, 'x');
  std::ofstream(root_ / "registry.db", std::ios::binary | std::ios::trunc) << junk;
  const ToolResult r = Rzreg({"export"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find((root_ / "registry.db").string()), std::string::npos) << r.err;
  // EXPECT_TRUE on the comparison keeps a failure from printing both files in full.
  EXPECT_TRUE(read_file(root_ / "registry.db") == junk);
  Tally("registry.db", r.code == 1 && read_file(root_ / "registry.db") == junk);
}

// A file found by fuzzing: its key index lacks a row, which made the
// delete of a key tree fail half way with no word about the file.
TEST_F(RegistryBadInput, AFileWithADamagedIndexIsRefusedByName) {
  fs::remove(root_ / "registry.db-wal");
  fs::remove(root_ / "registry.db-shm");
  // Works on a copy, so the stored sample stays as it is; overwriting is needed because SetUp has
  // already made a registry.db.
  fs::copy_file(fs::path(RZ_SOURCE_DIR) / "tests/reliability/data/index-missing-a-row.db",
                root_ / "registry.db", fs::copy_options::overwrite_existing);
  const std::string damaged = read_file(root_ / "registry.db");
  for (const auto& args : std::vector<std::vector<std::string>>{{"export"},
                                                                {"delete", "HKLM\\Comm"}}) {
    SCOPED_TRACE(args.front());
    const ToolResult r = Rzreg(args);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find((root_ / "registry.db").string() + " fails its consistency check"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("damaged"), std::string::npos) << r.err;
    EXPECT_TRUE(read_file(root_ / "registry.db") == damaged) << "the damaged file was changed";
    Tally("registry.db", r.code == 1 && read_file(root_ / "registry.db") == damaged);
  }
}

// Names a hand edit put into the store that the text cannot carry: the
// export escapes them (one line each), and importing that text is refused.
TEST_F(RegistryBadInput, NamesWithLineBreaksExportEscapedAndAreRefusedOnImport) {
  // char(10) is a line feed and char(13) a carriage return. Unlike a NUL or a backslash in a name,
  // these pass the consistency check. The blob 05000000 is little-endian, hence dword:00000005 in
  // the export.
  Edit("INSERT INTO keys(parent, name, folded) VALUES(0, 'Two' || char(10) || 'Lines', "
       "'two' || char(10) || 'lines');"
       "INSERT INTO vals(key, name, folded, type, data) VALUES(0, 'v' || char(13) || 'w', "
       "'v' || char(13) || 'w', 4, x'05000000')");
  const ToolResult exported = Rzreg({"export"});
  ASSERT_EQ(exported.code, 0) << exported.err;
  // In a key line a single backslash separates keys, so the escape is written with two, giving
  // Two\\nLines; the value name below needs just one.
  EXPECT_NE(exported.out.find("[HKEY_LOCAL_MACHINE\\Two\\\\nLines]\n"), std::string::npos)
      << exported.out;
  EXPECT_NE(exported.out.find("\"v\\rw\"=dword:00000005\n"), std::string::npos) << exported.out;
  const std::string now = exported.out;
  const ToolResult r = Rzreg({"import", RegFile("again.reg", now)});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("escaped NUL or line break"), std::string::npos) << r.err;
  EXPECT_EQ(Rzreg({"export"}).out, now);
  Tally(".reg file", r.code == 1 && Rzreg({"export"}).out == now);
}

// gtest calls this TearDown once, after the last test. A full single pass counts 73 tries: 21
// arguments and .reg texts, 12 edits with 4 commands each, 1 junk file, 2 commands on the damaged
// file and 1 import.
class FiguresPrinter : public ::testing::Environment {
 public:
  void TearDown() override {
    std::printf("bad-input-figures: tried=%d clear-and-unchanged=%d\n", g_tried, g_clear);
  }
};
// The initializer registers the printer before main runs the tests; gtest then owns and deletes
// it, so nothing here may free it.
const auto* const kFigures = ::testing::AddGlobalTestEnvironment(new FiguresPrinter);

}  // namespace
}  // namespace rz::reliability
