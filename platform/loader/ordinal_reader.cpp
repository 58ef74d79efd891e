#include "platform/loader/ordinal_reader.h"

#include <algorithm>
#include <cstring>

#include "platform/loader/elf_section.h"
#include "platform/loader/ordinal_table.h"

namespace rz::loader {

namespace {

// Every ordinal a 16-bit number can hold, each in one 64-byte record.
constexpr std::size_t kMaxSection = 65536 * sizeof(rz_ordinal_entry);

bool fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what;
  return false;
}

}  // namespace

bool parse_ordinal_section(std::string_view bytes, OrdinalTable* table, std::string* error) {
  table->clear();
  if (bytes.size() % sizeof(rz_ordinal_entry) != 0) {
    return fail(error, "ordinal table size is not a whole number of records");
  }
  OrdinalTable parsed;
  for (std::size_t off = 0; off < bytes.size(); off += sizeof(rz_ordinal_entry)) {
    rz_ordinal_entry e;
    std::memcpy(&e, bytes.data() + off, sizeof e);
    const std::string at = "ordinal record " + std::to_string(off / sizeof e);
    if (e.magic == 0) continue;  // padding between the records of two files
    if (e.magic != RZ_ORDINAL_MAGIC) return fail(error, at + ": bad magic");
    const std::size_t len = strnlen(e.name, sizeof e.name);
    if (len == 0 || len == sizeof e.name) return fail(error, at + ": bad name");
    parsed.emplace_back(e.ordinal, std::string(e.name, len));
  }
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto dup =
      std::adjacent_find(parsed.begin(), parsed.end(),
                         [](const auto& a, const auto& b) { return a.first == b.first; });
  if (dup != parsed.end())
    return fail(error, "ordinal " + std::to_string(dup->first) + " listed twice");
  *table = std::move(parsed);
  return true;
}

OrdinalTable read_ordinal_table(const std::filesystem::path& path, std::string* error) {
  ElfSection section;
  std::string why;
  OrdinalTable table;
  if (!read_elf_section(path, RZ_ORDINAL_SECTION, kMaxSection, &section, &why)) {
    fail(error, why);
  } else if (section.found && !parse_ordinal_section(section.data, &table, &why)) {
    fail(error, path.string() + ": " + why);
  }
  return table;
}

}  // namespace rz::loader
