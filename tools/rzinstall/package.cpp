#include "tools/rzinstall/package.h"

#include <fstream>
#include <system_error>

#include "platform/os/device_root.h"
#include "platform/text/wide_string.h"

namespace rzinstall {
namespace fs = std::filesystem;

namespace {

std::string device_text(std::u16string_view p) { return rz::text::to_utf8(p); }

bool make_parent(const fs::path& target, std::string* error) {
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    *error = "cannot create " + target.parent_path().string() + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

std::optional<fs::path> find_source(const fs::path& prefix, const PackageFile& f,
                                    std::string* error) {
  std::string looked;
  for (std::string_view rel : f.sources) {
    if (rel.empty()) continue;
    fs::path p = prefix / rel;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p;
    looked += (looked.empty() ? "" : " or ") + p.string();
  }
  *error = "package file for " + device_text(f.device_path) + " not found at " + looked;
  return std::nullopt;
}

bool copy_to_device(const fs::path& source, std::u16string_view device_path, std::string* error) {
  const fs::path target = rz::os::map_path(device_path);
  if (!make_parent(target, error)) return false;
  std::error_code ec;
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    *error =
        "cannot copy " + source.string() + " to " + device_text(device_path) + ": " + ec.message();
    return false;
  }
  return true;
}

bool write_device_file(std::u16string_view device_path, std::string_view content,
                       std::string* error) {
  const fs::path target = rz::os::map_path(device_path);
  if (!make_parent(target, error)) return false;
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.close();
  if (!out) {
    *error = "cannot write " + device_text(device_path) + " (" + target.string() + ")";
    return false;
  }
  return true;
}

bool delete_device_file(std::u16string_view device_path, std::string* error) {
  std::error_code ec;
  fs::remove(rz::os::map_path(device_path), ec);
  if (ec) {
    *error = "cannot delete " + device_text(device_path) + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace rzinstall
