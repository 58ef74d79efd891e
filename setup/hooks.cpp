// The installer's hooks. Nothing that goes wrong in them may stop the
// installer, so each returns its "continue"/"done" code whatever happened,
// and no exception leaves the library.

#include "setup/old_shortcuts.h"
#include "setup/prepare.h"
#include "setup/setup_hooks.h"

#define RZSETUP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template <typename Work>
void guarded(Work work) noexcept {
  try {
    work();
  } catch (...) {
  }
}

}  // namespace

RZSETUP_EXPORT int Install_Init(RZSETUP_HWND parent, int /*first_call*/,
                                int /*previously_installed*/, const RZSETUP_CHAR* /*install_dir*/) {
  guarded([&] {
    rz::setup::prepare(parent);
    rz::setup::delete_old_shortcuts();
  });
  return RZSETUP_INIT_CONTINUE;
}

RZSETUP_EXPORT int Install_Exit(RZSETUP_HWND /*parent*/, const RZSETUP_CHAR* /*install_dir*/,
                                uint16_t /*failed_dirs*/, uint16_t /*failed_files*/,
                                uint16_t /*failed_reg_keys*/, uint16_t /*failed_reg_values*/,
                                uint16_t /*failed_shortcuts*/) {
  return RZSETUP_EXIT_DONE;
}

RZSETUP_EXPORT int Uninstall_Init(RZSETUP_HWND parent, const RZSETUP_CHAR* /*install_dir*/) {
  guarded([&] { rz::setup::prepare(parent); });
  return RZSETUP_INIT_CONTINUE;
}

RZSETUP_EXPORT int Uninstall_Exit(RZSETUP_HWND /*parent*/) { return RZSETUP_EXIT_DONE; }
