#pragma once
// PNG files of pictures.

#include <filesystem>
#include "platform/base/result.h"
#include "platform/ui/bitmap.h"

namespace rz::ui {

// Writes an RGBA PNG; an error names the file and the fault.
Status write_png(const Bitmap& picture, const std::filesystem::path& file);
// Reads one back (tests).
Result<Bitmap> read_png(const std::filesystem::path& file);

}  // namespace rz::ui
