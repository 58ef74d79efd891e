#pragma once
// The last lines of a log that may be very large: read backwards from its
// end in blocks, only as far as those lines reach, so showing the last 20
// lines of a 100 MB log reads one block.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace rzctl {

// The last n lines of the file as it is when opened (lines the writer
// appends meanwhile are not read), without their line feeds and a carriage
// return before them; a last line without a line feed counts. Empty when
// the file cannot be read.
std::vector<std::string> last_lines(const std::filesystem::path& path, std::size_t n);

}  // namespace rzctl
