#pragma once
// The package: which of its files go where on the device, and where each is
// found below the package prefix (an installed prefix first, a build tree
// second).

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/result.h"

// The prefix's library folder as installed (lib, or lib/<multiarch> on a
// /usr prefix); a build tree keeps its libraries in lib.
#ifndef RZ_INSTALL_LIBDIR
#define RZ_INSTALL_LIBDIR "lib"
#endif

namespace rzinstall {

struct PackageFile {
  std::u16string_view device_path;
  std::array<std::string_view, 2> sources;  // relative to the prefix; empty: unused
};

// The station monitor, the library it and programs use, the profile editor
// applet the monitor loads by name, and the handheld shell library. The
// library goes to the device under its SONAME, the name the applet's
// loader asks for.
inline constexpr PackageFile kPackageFiles[] = {
    {u"\\Windows\\rzmon", {"bin/rzmon", ""}},
    {u"\\Windows\\librzapi.so.1", {RZ_INSTALL_LIBDIR "/librzapi.so.1", "lib/librzapi.so.1"}},
    {u"\\Windows\\RPZEB52.CPL", {"share/rz/device/Windows/RPZEB52.CPL", "lib/RPZEB52.CPL"}},
    {u"\\Windows\\aygshell.dll", {"share/rz/device/Windows/aygshell.dll", "lib/aygshell.dll"}},
};

// The monitor's start-menu entry, written rather than copied.
inline constexpr std::u16string_view kShortcutPath =
    u"\\Windows\\Start Menu\\Programs\\Wireless LAN Monitor.lnk";
inline constexpr std::u16string_view kShortcutTarget = u"\\Windows\\rzmon";

// The setup library, loaded by the installer from a copy on the device for
// the time of the hooks, as the device's installer does. Installed, it is in
// the package's private library folder (LIBDIR/rz).
inline constexpr PackageFile kSetupLibrary = {
    u"\\Temp\\librzsetup.so", {RZ_INSTALL_LIBDIR "/rz/librzsetup.so", "lib/librzsetup.so"}};
inline constexpr char16_t kInstallDir[] = u"\\Windows";

// The first source of f that exists below prefix; the error names the places
// looked at.
rz::Result<std::filesystem::path> find_source(const std::filesystem::path& prefix, const PackageFile& f);

// Copies the file to its device path (creating folders, replacing an older
// copy); the error names the file.
rz::Status copy_to_device(const std::filesystem::path& source, std::u16string_view device_path);
// Writes the text file.
rz::Status write_device_file(std::u16string_view device_path, std::string_view content);
// Deletes a file of the device; a missing file is not an error.
rz::Status delete_device_file(std::u16string_view device_path);

}  // namespace rzinstall
