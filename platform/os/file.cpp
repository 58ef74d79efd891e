#include "platform/os/file.h"

#include <cerrno>
#include <string>

#include "platform/os/device_root.h"
#include "platform/os/host_path.h"
#include "platform/text/wide_string.h"

namespace rz::os {

std::FILE* open_file(std::u16string_view platform_path, const char* mode) {
  if (mode == nullptr) return nullptr;
  if (mode[0] != 'r') return std::fopen(map_path(platform_path).c_str(), mode);
  // A mode that creates nothing tries the spelling as given first: when it
  // opens, every component exists in that spelling, which is what the
  // mapping gives. When it is missing, only another spelling of its last
  // component is left to look for, so a file that is not there (the trace
  // log while tracing is off) costs this one failed open and a look at the
  // folder's names.
  const std::string given = detail::given_host_path(platform_path);
  if (std::FILE* f = std::fopen(given.c_str(), mode)) return f;
  if (errno != ENOENT) return std::fopen(map_path(platform_path).c_str(), mode);
  const std::string mapped = detail::map_missing_host_path(platform_path);
  if (mapped == given) {
    errno = ENOENT;
    return nullptr;
  }
  return std::fopen(mapped.c_str(), mode);
}

bool write_wide_text(std::FILE* f, std::u16string_view text) {
  if (f == nullptr) return false;
  const std::string bytes = text::to_utf8(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::ferror(f) == 0;
}

}  // namespace rz::os
