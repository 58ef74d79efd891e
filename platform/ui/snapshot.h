#pragma once
// Pictures of the screen or of one window, and PNG files of them.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ui/bitmap.h"
#include "platform/ui/types.h"

namespace rz::ui {

// The whole screen as it is shown now (task bar included).
Bitmap snapshot_screen();
// One top-level window (or control) drawn alone at its size; nullopt when h
// is not a window.
std::optional<Bitmap> snapshot_window(Hwnd h);

// Writes an RGBA PNG; false with a message naming the file and the fault.
bool write_png(const Bitmap& picture, const std::filesystem::path& file, std::string* error);
// Reads one back (tests); nullopt with a message.
std::optional<Bitmap> read_png(const std::filesystem::path& file, std::string* error);

}  // namespace rz::ui
