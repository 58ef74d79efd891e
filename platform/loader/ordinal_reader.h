#pragma once
// Reading a library's ordinal table (see ordinal_table.h) from its file, for
// the loader and for tools and tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/result.h"

namespace rz::loader {

using OrdinalTable = std::vector<std::pair<std::uint16_t, std::string>>;

// The table of the library file at path, sorted by ordinal. A library without
// the section has an empty table (no error). An unreadable file, a file that
// is not a well-formed ELF64 file, or a malformed table fails with a message
// naming the file and what is wrong.
Result<OrdinalTable> read_ordinal_table(const std::filesystem::path& path);

// Decodes the bytes of the section itself. Malformed records (bad magic, a
// name without terminator, an empty name) and an ordinal listed twice make
// it fail with a message.
Result<OrdinalTable> parse_ordinal_section(std::string_view bytes);

}  // namespace rz::loader
