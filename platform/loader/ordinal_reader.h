#pragma once
// Reading a library's ordinal table (see ordinal_table.h) from its file, for
// the loader and for tools and tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rz::loader {

using OrdinalTable = std::vector<std::pair<std::uint16_t, std::string>>;

// The table of the library file at path, sorted by ordinal. A library without
// the section has an empty table (no error). An unreadable file, a file that
// is not a well-formed ELF64 file, or a malformed table gives an empty table
// and, when error is given, a message naming the file and what is wrong.
OrdinalTable read_ordinal_table(const std::filesystem::path& path, std::string* error = nullptr);

// Decodes the bytes of the section itself. Malformed records (bad magic, a
// name without terminator, an empty name) and an ordinal listed twice make
// it fail: false with a message.
bool parse_ordinal_section(std::string_view bytes, OrdinalTable* table, std::string* error);

}  // namespace rz::loader
