/*
 * Finds the package's files below the prefix and writes or deletes files on the device. Device
 * paths go through map_path to become host paths, and both writers create the parent folder first.
 * Failures come back as an error text naming the file, for the caller to print or count.
 */
#include "tools/rzinstall/package.h"

#include <fstream>
#include <system_error>

#include "platform/os/device_root.h"
#include "platform/text/wide_string.h"

namespace rzinstall {
namespace fs = std::filesystem;

namespace {

std::string device_text(std::u16string_view p) { return rz::text::to_utf8(p); }

rz::Status make_parent(const fs::path& target) {
  std::error_code ec;
  // Folders that already exist are not an error.
  fs::create_directories(target.parent_path(), ec);
  if (ec) return rz::Error{"cannot create " + target.parent_path().string() + ": " + ec.message()};
  return {};
}

}  // namespace

rz::Result<fs::path> find_source(const fs::path& prefix, const PackageFile& f) {
  std::string looked;
  for (std::string_view rel : f.sources) {
    // An unused slot; joined to the prefix it would only add the prefix itself to the places named
    // in the error.
    if (rel.empty()) continue;
    fs::path p = prefix / rel;
    std::error_code ec;
    // A path that cannot be examined counts as not found, and the next source is tried.
    if (fs::is_regular_file(p, ec)) return p;
    looked += (looked.empty() ? "" : " or ") + p.string();
  }
  return rz::Error{"package file for " + device_text(f.device_path) + " not found at " + looked};
}

rz::Status copy_to_device(const fs::path& source, std::u16string_view device_path) {
  const fs::path target = rz::os::map_path(device_path);
  RZ_TRY(make_parent(target));
  std::error_code ec;
  fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    return rz::Error{"cannot copy " + source.string() + " to " + device_text(device_path) + ": " +
                     ec.message()};
  }
  return {};
}

rz::Status write_device_file(std::u16string_view device_path, std::string_view content) {
  const fs::path target = rz::os::map_path(device_path);
  RZ_TRY(make_parent(target));
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Closing flushes the buffer, so the check below also catches a write that fails only now, as
  // well as a failed open.
  out.close();
  if (!out) return rz::Error{"cannot write " + device_text(device_path) + " (" + target.string() + ")"};
  return {};
}

rz::Status delete_device_file(std::u16string_view device_path) {
  std::error_code ec;
  // For a missing file remove returns false but leaves ec clear, which is success here.
  fs::remove(rz::os::map_path(device_path), ec);
  if (ec) return rz::Error{"cannot delete " + device_text(device_path) + ": " + ec.message()};
  return {};
}

}  // namespace rzinstall
