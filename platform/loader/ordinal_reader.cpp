/*
 * Extracts the ordinal table from a library's ELF file and checks it before it is used. The reader
 * fetches the section under a size limit, and the parser turns its bytes into pairs sorted by
 * ordinal without duplicates, which the loader's binary search relies on. One malformed record
 * rejects the whole table.
 */
#include "platform/loader/ordinal_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/loader/elf_section.h"
#include "platform/loader/ordinal_table.h"

namespace rz::loader {

namespace {

// Every ordinal a 16-bit number can hold, each in one 64-byte record.
constexpr std::size_t kMaxSection = 65536 * sizeof(rz_ordinal_entry);

}  // namespace

Result<OrdinalTable> parse_ordinal_section(std::string_view bytes) {
  if (bytes.size() % sizeof(rz_ordinal_entry) != 0) {
    return Error{"ordinal table size is not a whole number of records"};
  }
  OrdinalTable parsed;
  for (std::size_t off = 0; off < bytes.size(); off += sizeof(rz_ordinal_entry)) {
    rz_ordinal_entry e;
    // Copied out, not cast, because the bytes need not be aligned for the struct.
    std::memcpy(&e, bytes.data() + off, sizeof e);
    const std::string at = "ordinal record " + std::to_string(off / sizeof e);
    if (e.magic == 0) continue;  // padding between the records of two files
    if (e.magic != RZ_ORDINAL_MAGIC) return Error{at + ": bad magic"};
    // Without a terminator strnlen returns the full 56, so the longest accepted name has 55
    // characters.
    const std::size_t len = strnlen(e.name, sizeof e.name);
    if (len == 0 || len == sizeof e.name) return Error{at + ": bad name"};
    parsed.emplace_back(e.ordinal, std::string(e.name, len));
  }
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Equal ordinals are neighbours only once sorted, so this must follow the sort.
  const auto dup =
      std::adjacent_find(parsed.begin(), parsed.end(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
  if (dup != parsed.end())
    return Error{"ordinal " + std::to_string(dup->first) + " listed twice"};
  return parsed;
}

Result<OrdinalTable> read_ordinal_table(const std::filesystem::path& path) {
  RZ_TRY_ASSIGN(const ElfSection section, read_elf_section(path, RZ_ORDINAL_SECTION, kMaxSection));
  if (!section.found) return OrdinalTable{};
  Result<OrdinalTable> table = parse_ordinal_section(section.data);
  // The parser sees bytes only, so the path is added here.
  if (!table) return Error{path.string() + ": " + table.message()};
  return table;
}

}  // namespace rz::loader
