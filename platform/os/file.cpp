#include "platform/os/file.h"

#include <string>

#include "platform/os/device_root.h"
#include "platform/os/host_path.h"
#include "platform/text/wide_string.h"

namespace rz::os {

std::FILE* open_file(std::u16string_view platform_path, const char* mode) {
  if (mode == nullptr) return nullptr;
  if (mode[0] != 'r') return std::fopen(map_path(platform_path).c_str(), mode);
  // A file that is not there (the trace log while tracing is off) costs one
  // failed open and a look at the folder's names.
  std::FILE* f = nullptr;
  detail::attempt_existing(platform_path, [&](const std::string& host) {
    f = std::fopen(host.c_str(), mode);
    return f != nullptr;
  });
  return f;
}

bool write_wide_text(std::FILE* f, std::u16string_view text) {
  if (f == nullptr) return false;
  const std::string bytes = text::to_utf8(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::ferror(f) == 0;
}

}  // namespace rz::os
