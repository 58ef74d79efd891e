#pragma once
// C-runtime style file access on the device: fopen of a platform path, and
// the wide-text output of the platform (lines stored as UTF-8).

#include <cstdio>
#include <string_view>

namespace rz::os {

// fopen() of the mapped platform path; nullptr when it does not open.
std::FILE* open_file(std::u16string_view platform_path, const char* mode);

// Writes UTF-16 text to a file opened in text mode, stored as UTF-8.
// Returns false when the write failed.
bool write_wide_text(std::FILE* f, std::u16string_view text);

}  // namespace rz::os
