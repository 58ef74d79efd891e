#include "tools/rzinstall/installer.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/device/device.h"
#include "platform/os/device_root.h"
#include "platform/text/wide_string.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/remote.h"
#include "platform/ui/session.h"
#include "tools/rzinstall/installer_window.h"
#include "tools/rzinstall/package.h"
#include "tools/rzinstall/setup_library.h"
#include "tools/rzinstall/shortcut.h"

namespace rzinstall {
namespace fs = std::filesystem;

namespace {

int fail(const std::string& why) {
  std::fprintf(stderr, "rzinstall: %s\n", why.c_str());
  return 1;
}

// Two levels up from the executable: /opt/rz/bin/rzinstall gives /opt/rz. If the link cannot be
// read the prefix is empty, and the sources are then looked for relative to the current directory.
fs::path default_prefix() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path().parent_path();
}

// A handle (0x... or decimal; 0 for none) or the title of a top-level window.
rz::Result<rz::ui::Hwnd> resolve_parent(const std::optional<std::string>& parent, rz::ui::Hwnd own) {
  if (!parent) return own;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(parent->c_str(), &end, 0);
  // Only text that is a number to its last character counts as a handle: "0x1F" is 31, while "2nd
  // window" stops at the 'n' and is looked up as a title. A title made of digits alone is
  // therefore taken as a handle.
  if (!parent->empty() && end && *end == '\0') return static_cast<rz::ui::Hwnd>(v);
  const rz::ui::Hwnd h = rz::ui::find_window(rz::text::from_utf8(*parent));
  if (h == 0) return rz::Error{"no window titled \"" + *parent + "\" for --parent"};
  return h;
}

// The setup library's hooks stop at a message box while the card is in
// (its driver's device opens) until the box is answered; the box is on the
// device's screen, so the terminal is told what the wait is for.
void say_what_the_hooks_wait_for() {
  namespace dev = rz::device;
  const dev::Handle h = dev::open(u"UIL0:", dev::kGenericRead, dev::kShareRead | dev::kShareWrite,
                                  dev::kOpenExisting);
  if (h == dev::kInvalidHandle) return;
  dev::close(h);
  std::fputs(
      "rzinstall: the card is in: waiting until the box \"Please remove the wireless card\" on "
      "the device's screen is answered (OK there, or with rzui)\n",
      stderr);
}

// file points into kPackageFiles, which lives as long as the program, so a Source can be moved
// freely.
struct Source {
  const PackageFile* file;
  fs::path path;
};

// Every file of the package, or an error naming the first one missing: an
// incomplete package is refused before any hook runs.
rz::Result<std::vector<Source>> package_sources(const fs::path& prefix) {
  std::vector<Source> out;
  for (const PackageFile& f : kPackageFiles) {
    RZ_TRY_ASSIGN(fs::path p, find_source(prefix, f));
    out.push_back({&f, std::move(p)});
  }
  return out;
}

int install_package(SetupLibrary& setup, rz::ui::Hwnd parent, const std::vector<Source>& sources) {
  const bool previously = fs::exists(rz::os::map_path(kPackageFiles[0].device_path));
  say_what_the_hooks_wait_for();
  setup.install_init(parent, previously);
  rz::ui::pump_messages();
  std::uint16_t failed_files = 0, failed_shortcuts = 0;
  for (const Source& s : sources) {
    const rz::Status copied = copy_to_device(s.path, s.file->device_path);
    if (!copied) {
      std::fprintf(stderr, "rzinstall: %s\n", copied.message().c_str());
      ++failed_files;
    }
  }
  const rz::Status shortcut = write_device_file(kShortcutPath, shortcut_text(kShortcutTarget));
  if (!shortcut) {
    std::fprintf(stderr, "rzinstall: %s\n", shortcut.message().c_str());
    ++failed_shortcuts;
  }
  setup.install_exit(parent, 0, failed_files, failed_shortcuts);
  if (failed_files || failed_shortcuts) return 1;
  std::printf("rzinstall: installed %zu files and the start menu shortcut into %s\n",
              sources.size(), rz::os::device_root().c_str());
  return 0;
}

int remove_package(SetupLibrary& setup, rz::ui::Hwnd parent) {
  say_what_the_hooks_wait_for();
  setup.uninstall_init(parent);
  rz::ui::pump_messages();
  int failed = 0;
  std::vector<std::u16string_view> paths;
  for (const PackageFile& f : kPackageFiles) paths.push_back(f.device_path);
  paths.push_back(kShortcutPath);
  for (std::u16string_view p : paths) {
    const rz::Status deleted = delete_device_file(p);
    if (!deleted) {
      std::fprintf(stderr, "rzinstall: %s\n", deleted.message().c_str());
      ++failed;
    }
  }
  setup.uninstall_exit(parent);
  if (failed) return 1;
  std::printf("rzinstall: removed the package from %s\n", rz::os::device_root().c_str());
  return 0;
}

}  // namespace

int run_installer(const Options& o) {
  const fs::path prefix = o.prefix ? *o.prefix : default_prefix();
  std::vector<Source> sources;
  // Removal copies nothing from the prefix, so missing package files do not stop it.
  if (o.action == Action::kInstall) {
    rz::Result<std::vector<Source>> found = package_sources(prefix);
    if (!found) return fail(found.message());
    sources = std::move(found).value();
  }
  // Declared before the window and the setup library, so it is destroyed after both and the window
  // can still be taken down.
  rz::ui::Session ui;
  if (!ui.ok()) return fail(ui.error());
  InstallerWindow window(o.action == Action::kInstall ? u"Installing Wireless LAN..."
                                                      : u"Removing Wireless LAN...");
  const rz::Result<rz::ui::Hwnd> parent = resolve_parent(o.parent, window.handle());
  if (!parent) return fail(parent.message());
  rz::ui::pump_messages();
  rz::Result<std::unique_ptr<SetupLibrary>> setup = SetupLibrary::load(prefix);
  if (!setup) return fail(setup.message());
  return o.action == Action::kInstall ? install_package(**setup, *parent, sources)
                                      : remove_package(**setup, *parent);
}

}  // namespace rzinstall
