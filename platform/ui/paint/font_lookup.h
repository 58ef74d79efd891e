#pragma once
// Where a font file is on this machine.

#include <string>
#include <string_view>

namespace rz::ui::detail {

// The path of the font file named file_name (for example
// "DejaVuSansCondensed.ttf"): in dir_override when that is a non-empty
// folder name (RZ_FONT_DIR), else where fontconfig has a file of that name,
// else in the DejaVu folder of a Debian system.
std::string locate_font_file(std::string_view file_name, const char* dir_override);

}  // namespace rz::ui::detail
