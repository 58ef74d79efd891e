/*
 * Tests the ordinal table at three levels: decoding section bytes, reading the section from a
 * library file, and resolving ordinals through a loaded library. Good input comes from the built
 * test libraries or from records assembled in memory, and bad input from damaged copies or
 * malformed records. The levels treat damage differently: the reader reports an error, while the
 * loader still loads the library and loses only its ordinals.
 */
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/loader/loader.h"
#include "platform/loader/ordinal_reader.h"
#include "platform/loader/ordinal_table.h"
#include "tests/support/temp_device_root.h"

namespace rz::loader {
namespace {

namespace fs = std::filesystem;

// The records of both source files of the test library in ordinal order, as the reader returns
// them. 300 does not fit in one byte, and 65535 is the largest value of the 16-bit field.
const OrdinalTable kExpected = {
    {1, "rz_test_which"}, {2, "rz_test_add"}, {300, "rz_test_name"}, {65535, "rz_test_last"}};

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// An existing file is overwritten, which lets the damage loop use one path for all its cases.
void spill(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// Builds the 64 bytes of one record. The copy is clamped to the name field: a shorter name is
// followed by zeros from the initializer, while one of 56 characters fills the field and leaves no
// terminator.
std::string record(std::uint32_t magic, std::uint16_t ordinal, std::string_view name) {
  rz_ordinal_entry e{};
  e.magic = magic;
  e.ordinal = ordinal;
  std::memcpy(e.name, name.data(), std::min(name.size(), sizeof e.name));
  return std::string(reinterpret_cast<const char*>(&e), sizeof e);
}

TEST(LoaderOrdinals, TableOfTheBuiltLibrary) {
  const Result<OrdinalTable> table = read_ordinal_table(RZ_LOADER_TESTLIB);
  ASSERT_TRUE(table) << table.message();
  EXPECT_EQ(*table, kExpected);
}

TEST(LoaderOrdinals, LibraryWithoutTableIsEmptyAndNoError) {
  const Result<OrdinalTable> table = read_ordinal_table(RZ_LOADER_TESTLIB_ALT);
  ASSERT_TRUE(table) << table.message();
  EXPECT_TRUE(table->empty());
}

TEST(LoaderOrdinals, ExportByOrdinalResolvesThroughItsName) {
  rz::testing::TempDeviceRoot root;
  Module m = load_library(u"RzLoaderTest.dll");
  ASSERT_NE(m, nullptr) << last_load_error();
  for (const auto& [ordinal, name] : kExpected) {
    SCOPED_TRACE(ordinal);
    void* by_ordinal = get_proc_by_ordinal(m, ordinal);
    EXPECT_NE(by_ordinal, nullptr);
    EXPECT_EQ(by_ordinal, get_proc(m, name.c_str()));
  }
  // Calling through the pointer shows that ordinal 2 leads to the adding function itself.
  EXPECT_EQ(reinterpret_cast<int (*)(int, int)>(get_proc_by_ordinal(m, 2))(40, 2), 42);
  // These lie in the gaps: below the first ordinal, on both edges of the gap between 2 and 300,
  // and just below the last. A lookup that took the nearest entry would return the export of 300
  // for 299.
  for (std::uint16_t missing : std::initializer_list<std::uint16_t>{0, 3, 299, 65534}) {
    EXPECT_EQ(get_proc_by_ordinal(m, missing), nullptr) << missing;
    EXPECT_NE(last_load_error().find(std::to_string(missing)), std::string::npos);
  }
  // The records are file-local: the table adds nothing a program could import.
  EXPECT_EQ(get_proc(m, "rz_ordinal_entry_1"), nullptr);
  EXPECT_TRUE(free_library(m));
}

TEST(LoaderOrdinals, LibraryWithoutTableHasNoOrdinals) {
  rz::testing::TempDeviceRoot root;
  fs::create_directories(root / "Windows");
  fs::copy_file(RZ_LOADER_TESTLIB_ALT, root / "Windows/Alt.dll");
  Module m = load_library(u"alt.dll");
  ASSERT_NE(m, nullptr) << last_load_error();
  EXPECT_NE(get_proc(m, "rz_test_which"), nullptr);
  // An empty table needs no special case: the binary search ends at end() and the lookup fails.
  EXPECT_EQ(get_proc_by_ordinal(m, 1), nullptr);
  EXPECT_TRUE(free_library(m));
}

// Damaged copies of the built library: the read fails with the file's name
// and never reads outside the file.
TEST(LoaderOrdinals, DamagedFilesFailCleanly) {
  rz::testing::TempDeviceRoot root;
  const std::string good = slurp(RZ_LOADER_TESTLIB);
  ASSERT_GT(good.size(), sizeof(Elf64_Ehdr));
  Elf64_Ehdr eh;
  std::memcpy(&eh, good.data(), sizeof eh);
  // Searching for the whole record gives the file offset of its first byte. The damage cases below
  // rely on the layout from there: the magic at 0 and the name at 8.
  const std::size_t first_record = good.find(record(RZ_ORDINAL_MAGIC, 1, "rz_test_which"));
  ASSERT_NE(first_record, std::string::npos);

  // The type of value decides how many bytes are overwritten, so the casts at the calls matter:
  // Elf64_Half writes two bytes and Elf64_Off eight.
  auto put = [](std::string& s, std::size_t off, auto value) {
    std::memcpy(s.data() + off, &value, sizeof value);
  };
  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
  };
  // Most cases damage one field or cut the file at one place. In the overflow case the offset is 8
  // below the largest 64-bit number, so adding the size of the header table wraps round to a small
  // value, and a plain test of offset plus size against the file size would let it pass.
  const Case kCases[] = {
      {"empty", [](std::string& s) { s.clear(); }},
      {"cut in the file header", [](std::string& s) { s.resize(40); }},
      {"plain text", [](std::string& s) { s = "#!/bin/sh\necho not a library\n"; }},
      {"32-bit class", [](std::string& s) { s[EI_CLASS] = ELFCLASS32; }},
      {"other byte order", [](std::string& s) { s[EI_DATA] = ELFDATA2MSB; }},
      {"headers past the end",
       [&](std::string& s) { put(s, offsetof(Elf64_Ehdr, e_shoff), Elf64_Off(s.size())); }},
      {"headers offset overflows",
       [&](std::string& s) { put(s, offsetof(Elf64_Ehdr, e_shoff), Elf64_Off(~0ull - 8)); }},
      {"header size",
       [&](std::string& s) { put(s, offsetof(Elf64_Ehdr, e_shentsize), Elf64_Half(32)); }},
      {"name table index",
       [&](std::string& s) {
         // Valid indexes run from 0 to e_shnum - 1, so this one is out of range whatever the count
         // in the built library.
         put(s, offsetof(Elf64_Ehdr, e_shstrndx), Elf64_Half(eh.e_shnum + 3));
       }},
      {"cut in the section headers", [&](std::string& s) { s.resize(eh.e_shoff + 100); }},
      {"record magic", [&](std::string& s) { s[first_record] = 'X'; }},
      {"record name unterminated",
       [&](std::string& s) { std::memset(s.data() + first_record + 8, 'A', 56); }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so that damage does not add up.
    std::string bytes = good;
    c.damage(bytes);
    const fs::path p = root / "damaged.dll";
    spill(p, bytes);
    const Result<OrdinalTable> table = read_ordinal_table(p);
    ASSERT_FALSE(table);
    EXPECT_NE(table.message().find(p.string()), std::string::npos) << table.message();
  }
  // Here the system's own reason has to reach the message.
  const Result<OrdinalTable> missing = read_ordinal_table(root / "missing.dll");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.message().find("No such file"), std::string::npos) << missing.message();
  EXPECT_FALSE(read_ordinal_table(root.path()));  // a folder
}

TEST(LoaderOrdinals, DamagedSectionHeadersStillLoadByName) {
  // The dynamic loader does not need section headers; only the table is lost.
  rz::testing::TempDeviceRoot root;
  std::string bytes = slurp(RZ_LOADER_TESTLIB);
  // The offset equals the file size, so the section headers would start exactly where the file
  // ends.
  const Elf64_Off past_end = bytes.size();
  std::memcpy(bytes.data() + offsetof(Elf64_Ehdr, e_shoff), &past_end, sizeof past_end);
  spill(root / "Windows/Damaged.dll", bytes);
  Module m = load_library(u"damaged.dll");
  ASSERT_NE(m, nullptr) << last_load_error();
  EXPECT_NE(get_proc(m, "rz_test_which"), nullptr);
  // The table could not be read, so load_library stored an empty one and no ordinal is found.
  EXPECT_EQ(get_proc_by_ordinal(m, 1), nullptr);
  EXPECT_TRUE(free_library(m));
}

TEST(LoaderOrdinals, SectionRecordsTable) {
  // One record of zeros; its zero magic marks it as padding, which the parser skips.
  const std::string pad(sizeof(rz_ordinal_entry), '\0');
  struct Case {
    const char* what;
    std::string bytes;
    bool ok;
    // Compared only when ok is true.
    OrdinalTable table;
  };
  // The name cases sit on both sides of the limit: 55 characters and a terminator fill the 56-byte
  // field, while 56 characters leave no room for one. The partial record is 63 bytes, one short of
  // a whole record.
  const Case kCases[] = {
      {"empty", "", true, {}},
      {"sorted by ordinal",
       record(RZ_ORDINAL_MAGIC, 9, "b") + record(RZ_ORDINAL_MAGIC, 4, "a"),
       true,
       {{4, "a"}, {9, "b"}}},
      {"padding skipped", pad + record(RZ_ORDINAL_MAGIC, 1, "x") + pad, true, {{1, "x"}}},
      {"longest name",
       record(RZ_ORDINAL_MAGIC, 1, std::string(55, 'n')),
       true,
       {{1, std::string(55, 'n')}}},
      {"partial record", record(RZ_ORDINAL_MAGIC, 1, "x").substr(0, 63), false, {}},
      {"bad magic", record(0x12345678, 1, "x"), false, {}},
      {"empty name", record(RZ_ORDINAL_MAGIC, 1, ""), false, {}},
      {"name without terminator", record(RZ_ORDINAL_MAGIC, 1, std::string(56, 'n')), false, {}},
      {"ordinal twice",
       record(RZ_ORDINAL_MAGIC, 7, "a") + record(RZ_ORDINAL_MAGIC, 7, "b"),
       false,
       {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Result<OrdinalTable> table = parse_ordinal_section(c.bytes);
    // A mismatch must end the test here, because the branch below goes by c.ok when it chooses
    // between the value and the message.
    ASSERT_EQ(table.ok(), c.ok);
    if (c.ok) {
      EXPECT_EQ(*table, c.table);
    } else {
      EXPECT_FALSE(table.message().empty());
    }
  }
}

}  // namespace
}  // namespace rz::loader
