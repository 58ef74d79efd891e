#pragma once
// A package's setup library, loaded the way the device's installer loads
// it: from a copy on the device, DllMain told of the load and of the unload,
// the hooks looked up by name. A hook the library does not export is not
// called.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/result.h"
#include "platform/loader/loader.h"
#include "platform/ui/types.h"
#include "setup/setup_hooks.h"

namespace rzinstall {

class SetupLibrary {
 public:
  // Fails when the library cannot be found, copied or loaded.
  static rz::Result<std::unique_ptr<SetupLibrary>> load(const std::filesystem::path& prefix);
  ~SetupLibrary();
  SetupLibrary(const SetupLibrary&) = delete;
  SetupLibrary& operator=(const SetupLibrary&) = delete;

  void install_init(rz::ui::Hwnd parent, bool previously_installed);
  void install_exit(rz::ui::Hwnd parent, std::uint16_t failed_dirs, std::uint16_t failed_files,
                    std::uint16_t failed_shortcuts);
  void uninstall_init(rz::ui::Hwnd parent);
  void uninstall_exit(rz::ui::Hwnd parent);

 private:
  explicit SetupLibrary(rz::loader::Module module);

  rz::loader::Module module_;
  RzDllMainFn dll_main_ = nullptr;
  RzInstallInitFn install_init_ = nullptr;
  RzInstallExitFn install_exit_ = nullptr;
  RzUninstallInitFn uninstall_init_ = nullptr;
  RzUninstallExitFn uninstall_exit_ = nullptr;
};

}  // namespace rzinstall
