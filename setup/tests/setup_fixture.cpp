/*
 * Prepares a process in which a test can call the setup library's hooks directly. SetUp() installs
 * the clock, copies the library below the device root, opens the headless session and only then
 * loads the library and looks up its five hooks. TearDown() goes the other way, ending with the
 * clock. Tests call attach() and insert_card() themselves, so they can also cover a library that
 * was not told of its load or a card that is absent.
 */
#include "setup/tests/setup_fixture.h"

#include <cstdlib>
#include <filesystem>

#include "platform/device/device.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace rz::setup::testing {
namespace {

// A driver that is there: every call fails, which the library never makes.
class PresentDriver : public rz::device::Handler {
 public:
  bool control(std::uint32_t, std::span<const std::uint8_t>, std::span<std::uint8_t>,
               std::uint32_t* returned) override {
    if (returned) *returned = 0;
    return false;
  }
};

// The cast is unchecked: Fn must be the exported function's real signature, since only the name is
// looked up.
template <typename Fn>
Fn hook(rz::loader::Module m, const char* name) {
  return reinterpret_cast<Fn>(rz::loader::get_proc(m, name));
}

}  // namespace

void SetupTest::SetUp() {
  ::setenv("RZ_HEADLESS", "1", 1);
  rz::os::install_clock(&clock_);
  std::filesystem::create_directories(root_.path() / "Windows");
  // This is the host side of the device path that load_library() gets below.
  std::filesystem::copy_file(RZ_SETUP_LIBRARY, root_.path() / "Windows" / "librzsetup.so");
  rz::ui::SessionOptions o;
  o.backend = rz::ui::BackendKind::kHeadless;
  o.screen = rz::ui::Size{240, 320};
  ui_ = std::make_unique<rz::ui::Session>(o);
  ASSERT_TRUE(ui_->ok()) << ui_->error();
  module_ = rz::loader::load_library(u"\\Windows\\librzsetup.so");
  ASSERT_NE(module_, nullptr) << rz::loader::last_load_error();
  dll_main_ = hook<RzDllMainFn>(module_, "DllMain");
  install_init_ = hook<RzInstallInitFn>(module_, "Install_Init");
  install_exit_ = hook<RzInstallExitFn>(module_, "Install_Exit");
  uninstall_init_ = hook<RzUninstallInitFn>(module_, "Uninstall_Init");
  uninstall_exit_ = hook<RzUninstallExitFn>(module_, "Uninstall_Exit");
  ASSERT_TRUE(dll_main_ && install_init_ && install_exit_ && uninstall_init_ && uninstall_exit_);
}

void SetupTest::TearDown() {
  if (module_) {
    // Detach is sent only after a successful attach(). TearDown() also runs when an assertion
    // stopped SetUp(), hence the test of module_ too.
    if (attached_) dll_main_(module_, RZSETUP_PROCESS_DETACH, nullptr);
    rz::loader::free_library(module_);
  }
  rz::device::unroute(u"UIL0:");
  ui_.reset();
  // The installed pointer is to a member, so it must be withdrawn before the fixture is destroyed.
  rz::os::install_clock(nullptr);
}

void SetupTest::attach() {
  ASSERT_EQ(dll_main_(module_, RZSETUP_PROCESS_ATTACH, nullptr), 1);
  attached_ = true;
}

void SetupTest::insert_card() {
  rz::device::route(u"UIL0:", [] { return std::make_unique<PresentDriver>(); });
}

rz::ui::Hwnd SetupTest::make_window(std::u16string_view title, bool visible) {
  rz::ui::WindowParams params;
  params.text = title;
  params.style = visible ? rz::ui::style::kVisible | rz::ui::style::kCaption : 0;
  params.rect = {20, 40, 220, 100};
  return rz::ui::create_window(params);
}

}  // namespace rz::setup::testing
