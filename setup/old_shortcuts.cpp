/*
 * Pairs each of three folders with both link names, maps the six resulting device paths through
 * map_path and deletes the file at each. Errors from the file system calls are dropped, so one
 * failed delete does not hold up the rest.
 */
#include "setup/old_shortcuts.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/os/device_root.h"

namespace rz::setup {
namespace {

constexpr std::u16string_view kFolders[] = {
    u"\\Windows\\Programs",
    u"\\Windows\\Start Menu\\Programs",
    u"\\Windows\\Start Menu",
};
constexpr std::u16string_view kStem = u"Wireless LAN";
constexpr std::u16string_view kEndings[] = {u" Client.lnk", u" Wireless Client.lnk"};

// A file delete: a folder of that name stays, as it would on the device.
void delete_file(std::u16string_view platform_path) {
  const std::filesystem::path p = rz::os::map_path(platform_path);
  std::error_code ec;
  // symlink_status does not follow links, so a link that points to a folder is itself removed.
  if (std::filesystem::is_directory(std::filesystem::symlink_status(p, ec))) return;
  std::filesystem::remove(p, ec);
}

}  // namespace

void delete_old_shortcuts() {
  for (std::u16string_view folder : kFolders) {
    for (std::u16string_view ending : kEndings) {
      std::u16string path(folder);
      path += u'\\';
      path += kStem;
      path += ending;
      delete_file(path);
    }
  }
}

}  // namespace rz::setup
