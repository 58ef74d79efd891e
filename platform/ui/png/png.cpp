// PNG files of pictures, through libpng.

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/ui/png.h"

namespace rz::ui {
Status write_png(const Bitmap& picture, const std::filesystem::path& file) {
  if (picture.empty()) return Error{"no picture to write to " + file.string()};
  png_image image{};
  // libpng checks the version field before anything else, so it must be set before the call.
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width());
  image.height = static_cast<png_uint_32>(picture.height());
  image.format = PNG_FORMAT_RGBA;
  // The zero stride means rows follow each other without gaps, four bytes per pixel, as the
  // Painter also lays them out.
  if (!png_image_write_to_file(&image, file.c_str(), 0, picture.data(), 0, nullptr)) {
    Error error{"cannot write " + file.string() + ": " + image.message};
    png_image_free(&image);
    return error;
  }
  return {};
}

Result<Bitmap> read_png(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    return Error{"cannot read " + file.string() + ": " + image.message};
  }
  // Set after the header is read, since that call fills in the file's own format. Asking for RGBA
  // makes libpng convert, so the data fits b whatever the file stores.
  image.format = PNG_FORMAT_RGBA;
  Bitmap b(static_cast<int>(image.width), static_cast<int>(image.height));
  if (!png_image_finish_read(&image, nullptr, b.data(), 0, nullptr)) {
    Error error{"cannot decode " + file.string() + ": " + image.message};
    png_image_free(&image);
    return error;
  }
  return b;
}

}  // namespace rz::ui
