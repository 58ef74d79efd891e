/*
 * Runs the hooks of a package's setup library from a copy placed on the device. load() copies the
 * library there, loads that copy and sends the attach notice; the constructor looks up the entry
 * points, and each hook method calls its pointer only when the lookup gave one. Hook results are
 * at most printed, so they never stop the caller. The destructor undoes load() in reverse: detach
 * notice, unload, then deletion of the copy.
 */
#include "tools/rzinstall/setup_library.h"

#include <cstdio>

#include "tools/rzinstall/package.h"

namespace rzinstall {
namespace {

template <typename Fn>
Fn hook(rz::loader::Module m, const char* name) {
  return reinterpret_cast<Fn>(rz::loader::get_proc(m, name));
}

// The installer reports a hook's result but goes on whatever it was: the
// hooks of this package always answer "continue".
void report(const char* hook, int code) {
  if (code != RZSETUP_INIT_CONTINUE)
    std::fprintf(stderr, "rzinstall: %s returned %d\n", hook, code);
}

}  // namespace

rz::Result<std::unique_ptr<SetupLibrary>> SetupLibrary::load(const std::filesystem::path& prefix) {
  RZ_TRY_ASSIGN(const std::filesystem::path source, find_source(prefix, kSetupLibrary));
  RZ_TRY(copy_to_device(source, kSetupLibrary.device_path));
  rz::loader::Module m = rz::loader::load_library(kSetupLibrary.device_path);
  if (m == nullptr) {
    // Built before the copy is deleted, so that the deletion cannot disturb the loader's last
    // error.
    rz::Error error{"cannot load the setup library: " + rz::loader::last_load_error()};
    (void)delete_device_file(kSetupLibrary.device_path);  // the load's error is the one to report
    return error;
  }
  // The constructor is private, so make_unique cannot reach it. From here on the destructor sees
  // to the unloading and to the copy.
  std::unique_ptr<SetupLibrary> lib(new SetupLibrary(m));
  if (lib->dll_main_) lib->dll_main_(m, RZSETUP_PROCESS_ATTACH, nullptr);
  return lib;
}

SetupLibrary::SetupLibrary(rz::loader::Module module)
    : module_(module),
      dll_main_(hook<RzDllMainFn>(module, "DllMain")),
      install_init_(hook<RzInstallInitFn>(module, "Install_Init")),
      install_exit_(hook<RzInstallExitFn>(module, "Install_Exit")),
      uninstall_init_(hook<RzUninstallInitFn>(module, "Uninstall_Init")),
      uninstall_exit_(hook<RzUninstallExitFn>(module, "Uninstall_Exit")) {}

SetupLibrary::~SetupLibrary() {
  // dll_main_ points into the loaded module, so this call must come before free_library().
  if (dll_main_) dll_main_(module_, RZSETUP_PROCESS_DETACH, nullptr);
  rz::loader::free_library(module_);
  // A destructor has no way to return a status, so a failed deletion is only printed.
  const rz::Status deleted = delete_device_file(kSetupLibrary.device_path);
  if (!deleted) std::fprintf(stderr, "rzinstall: %s\n", deleted.message().c_str());
}

void SetupLibrary::install_init(rz::ui::Hwnd parent, bool previously_installed) {
  if (install_init_)
    report("Install_Init", install_init_(parent, 1, previously_installed ? 1 : 0, kInstallDir));
}

void SetupLibrary::install_exit(rz::ui::Hwnd parent, std::uint16_t failed_dirs,
                                std::uint16_t failed_files, std::uint16_t failed_shortcuts) {
  if (install_exit_) {
    report("Install_Exit",
           install_exit_(parent, kInstallDir, failed_dirs, failed_files, 0, 0, failed_shortcuts));
  }
}

void SetupLibrary::uninstall_init(rz::ui::Hwnd parent) {
  if (uninstall_init_) report("Uninstall_Init", uninstall_init_(parent, kInstallDir));
}

void SetupLibrary::uninstall_exit(rz::ui::Hwnd parent) {
  if (uninstall_exit_) report("Uninstall_Exit", uninstall_exit_(parent));
}

}  // namespace rzinstall
