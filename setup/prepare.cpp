#include "setup/prepare.h"

#include "platform/device/device.h"
#include "platform/os/clock.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/remote.h"
#include "setup/setup_strings.h"

namespace rz::setup {

bool card_inserted() {
  namespace dev = rz::device;
  const dev::Handle h = dev::open(kDeviceName, dev::kGenericRead,
                                  dev::kShareRead | dev::kShareWrite, dev::kOpenExisting);
  if (h == dev::kInvalidHandle) return false;
  dev::close(h);
  return true;
}

void warn_card_inserted(rz::ui::Hwnd parent) {
  const CardWarning w = load_card_warning();
  // Whether the card was taken out meanwhile is not looked at again: the
  // user was told, and the installation goes on either way.
  rz::ui::message_box(parent, w.text, w.caption, rz::ui::mb::kOk);
}

void close_monitor() {
  const rz::ui::Hwnd monitor = rz::ui::find_window(kMonitorTitle);
  if (monitor == 0) return;
  rz::ui::post_message(monitor, rz::ui::msg::kQuit, 0, 0);
  for (int i = 0; i < kMonitorWaits; ++i) {
    rz::os::sleep_ms(kMonitorWaitMs);
    if (rz::ui::find_window(kMonitorTitle) == 0) return;
  }
}

void prepare(rz::ui::Hwnd parent) {
  if (card_inserted()) warn_card_inserted(parent);
  close_monitor();
}

}  // namespace rz::setup
