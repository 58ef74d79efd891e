#include "platform/os/file.h"

#include <string>

#include "platform/os/device_root.h"
#include "platform/text/wide_string.h"

namespace rz::os {

std::FILE* open_file(std::u16string_view platform_path, const char* mode) {
  if (mode == nullptr) return nullptr;
  return std::fopen(map_path(platform_path).c_str(), mode);
}

bool write_wide_text(std::FILE* f, std::u16string_view text) {
  if (f == nullptr) return false;
  const std::string bytes = text::to_utf8(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::ferror(f) == 0;
}

}  // namespace rz::os
