#pragma once
// Finds one named section in an ELF64 file by its section headers, checking
// every offset and size against the file, so a damaged or hostile file can
// only fail the read.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace rz::loader {

struct ElfSection {
  bool found = false;
  std::string data;
};

// Fails with a message naming the file when it cannot be read or is not a
// well-formed ELF64 file in this machine's byte order. A file without the
// section is not an error (found stays false). Sections larger than max_size
// are refused.
Result<ElfSection> read_elf_section(const std::filesystem::path& path, std::string_view name,
                                    std::size_t max_size);

}  // namespace rz::loader
