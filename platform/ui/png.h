#pragma once
// PNG files of pictures.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/bitmap.h"

namespace rz::ui {

// Writes an RGBA PNG; false with a message naming the file and the fault.
bool write_png(const Bitmap& picture, const std::filesystem::path& file, std::string* error);
// Reads one back (tests); nullopt with a message.
std::optional<Bitmap> read_png(const std::filesystem::path& file, std::string* error);

}  // namespace rz::ui
