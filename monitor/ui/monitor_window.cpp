/*
 * Turns bus items and window messages into tray pictures, the status page and the end of the
 * program. Creating the window runs on_create(), which adds the providers, shows the icon, starts
 * the bus and subscribes the relay; from then on items arrive through the relay in on_item(),
 * which hands them on by type. Adapter, port and quality items share the last quality picture, the
 * searching flag and the readiness flag, so what one shows depends on those before it. The status
 * page runs in a nested loop, during which messages still reach this window.
 */
#include "monitor/ui/monitor_window.h"

#include "monitor/model/adapter_status_provider.h"
#include "monitor/model/comms_quality.h"
#include "monitor/model/network_provider.h"
#include "monitor/model/port_info.h"
#include "monitor/model/quality_provider.h"
#include "monitor/model/ticker.h"
#include "monitor/ui/monitor_bus.h"
#include "monitor/ui/profile_editor.h"
#include "monitor/ui/resources/ids.h"
#include "monitor/ui/resources/program_resources.h"
#include "monitor/ui/settings.h"
#include "monitor/ui/tray_pictures_order.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_map.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/screen.h"

namespace rz::monitor {

using rz::model::ItemState;
using rz::model::ItemTypeId;
using rz::model::StatusItem;
using rz::ui::Hwnd;
using rz::ui::LResult;
using rz::ui::Message;
namespace msg = rz::ui::msg;

namespace {

// The slow ticker is added by this window too, but is not among its own subscriptions.
constexpr ItemTypeId kSubscriptions[] = {rz::model::kCommsQuality, rz::model::kPortInfo,
                                         rz::model::kAdapterInfo, rz::model::kTickFast};
constexpr LResult kExitCommand = 3;
constexpr int kPageFailed = 1;

ItemState state_of(StatusItem* item) {
  ItemState s = rz::model::kStateNoAccess;
  item->GetState(&s);
  return s;
}

}  // namespace

MonitorWindow::MonitorWindow(const MonitorTiming& timing, const ToolCommands& tools)
    : timing_(timing),
      sink_(SinkRelay::Create([this](StatusItem* item) { on_item(item); })),
      page_(timing, tools) {}

MonitorWindow::~MonitorWindow() {
  // The relay's lambda holds a bare this pointer, so it is cut before the members go.
  sink_->cut();
  // hwnd_ is not cleared when the window goes, so it may name a window already destroyed.
  if (hwnd_ && rz::ui::is_window(hwnd_)) rz::ui::destroy_window(hwnd_);
  tray_.remove();
}

bool MonitorWindow::create() {
  rz::ui::WindowParams window;
  window.kind = rz::ui::WindowKind::kWindow;
  window.text = kWindowTitle;
  window.style = 0;  // hidden, and never shown
  window.handler = [this](const Message& m) { return handle(m); };
  // hwnd_ is not set from this result but by on_create(), while the window is being created.
  return rz::ui::create_window(window) != 0;
}

std::optional<LResult> MonitorWindow::handle(const Message& m) {
  switch (m.msg) {
    case msg::kCreate:
      on_create(m.hwnd);
      return 0;
    case msg::kDestroy:
      on_destroy();
      return 0;
    case kMsgTrayNotify:
      if (m.wparam == TrayIcon::kIconId && m.lparam == msg::kLButtonDown) open_status_page();
      return 0;
    case kMsgShowStatus:
      open_status_page();
      return 0;
    case kMsgOpenProfiles:
      open_profile_editor();
      return 0;
    case kMsgSettingsChanged:
      read_settings();
      return 0;
    default:
      return std::nullopt;
  }
}

void MonitorWindow::on_create(Hwnd hwnd) {
  hwnd_ = hwnd;
  read_settings();
  rz::model::StatusBus* bus = monitor_bus();
  if (bus) {
    bus->AddProvider(rz::model::NetworkProvider::Create().get());
    bus->AddProvider(rz::model::QualityProvider::Create().get());
    bus->AddProvider(rz::model::AdapterStatusProvider::Create().get());
    bus->AddProvider(rz::model::Ticker::Create(rz::model::kTickFast, timing_.fast_tick_ms).get());
    bus->AddProvider(rz::model::Ticker::Create(rz::model::kTickSlow, timing_.slow_tick_ms).get());
  }
  tray_.attach(hwnd, u"");
  tray_.load(program_module(), kTrayIconOrder);
  tray_.show(kPictureNotReady);
  // Without a bus the icon stays at not ready, and no tick comes to end the program.
  if (!bus) return;
  bus->Start();
  for (ItemTypeId t : kSubscriptions) bus->Subscribe(sink_.get(), t);
}

void MonitorWindow::on_destroy() {
  tray_.remove();
  // The entry function drops the bus before it deletes this object, so the pointer is null when
  // the destructor destroys the window.
  if (rz::model::StatusBus* bus = monitor_bus()) bus->Unsubscribe(sink_.get(), rz::model::kAllItemTypes);
}

void MonitorWindow::read_settings() {
  read_setting(kSuspendWhileConnected);  // read as the device does; only the page shows it
  auto_unload_ = read_setting(kLoadUnload) != 0;
}

void MonitorWindow::on_item(StatusItem* item) {
  if (!item) return;
  ItemTypeId type = -1;
  item->GetType(&type);
  switch (type) {
    case rz::model::kTickFast: on_fast_tick(); break;
    case rz::model::kAdapterInfo: on_adapter_info(item); break;
    case rz::model::kPortInfo: on_port_info(item); break;
    case rz::model::kCommsQuality: on_quality(item); break;
    default: break;
  }
}

void MonitorWindow::on_fast_tick() {
  if (searching_) tray_.animation_step(kPictureSearchFirst, kPictureSearchLast);
  if (!auto_unload_ || not_ready_ticks_ == 0) return;
  // The count starts at 1 and is compared before the addition: five ticks read 1 to 5 and pass,
  // the sixth reads 6 and ends the program. A new not-ready item starts it again at 1.
  if (not_ready_ticks_++ > kNotReadyTicks) {
    rz::ui::send_message(hwnd_, msg::kClose, 0, 0);
    rz::ui::post_quit_message(0);
  }
}

void MonitorWindow::on_adapter_info(StatusItem* item) {
  adapter_ready_ = state_of(item) == rz::model::kStateValid;
  if (!adapter_ready_) {
    // Forgetting the last quality picture makes the next quality item draw again, even when it
    // picks the same one.
    last_quality_icon_ = -1;
    tray_.show(kPictureNotReady);
    not_ready_ticks_ = 1;
  } else {
    not_ready_ticks_ = 0;
  }
}

void MonitorWindow::on_port_info(StatusItem* item) {
  last_quality_icon_ = -1;
  // Any port item stops the search animation; only status 2 or 5 starts it again.
  searching_ = false;
  if (state_of(item) != rz::model::kStateValid) {
    tray_.show(kPictureNotReady);
    return;
  }
  auto* port = dynamic_cast<rz::model::PortInfo*>(item);
  if (!port) return;
  std::uint16_t status = 0;
  port->GetPortStatus(&status);
  switch (status) {
    case 0:
    case 1:
      tray_.show(kPictureNotReady);
      break;
    case 2:
    case 5:
      tray_.animation_step(kPictureSearchFirst, kPictureSearchLast);
      searching_ = true;
      break;
    case 3:
      tray_.show(kPicturePeerToPeer);
      break;
    default:
      break;
  }
}

void MonitorWindow::on_quality(StatusItem* item) {
  // A link measured through a driver that is not ready or does not fit the
  // firmware does not replace the not-ready picture.
  if (!adapter_ready_ || state_of(item) != rz::model::kStateValid) return;
  auto* comms = dynamic_cast<rz::model::CommsQuality*>(item);
  if (!comms) return;
  std::int32_t quality = 0;
  comms->GetQuality(&quality);
  const int picture = quality_picture(quality);
  if (picture == last_quality_icon_) return;
  last_quality_icon_ = picture;
  tray_.show(picture);
}

void MonitorWindow::open_status_page() {
  if (page_open_ > 0) {
    // The request came through the open page's own loop: bring that page,
    // with whatever pop-up it runs, to the front.
    if (rz::ui::set_foreground(page_.hwnd() | 1)) return;
    // This ends the page with a code other than kExitCommand, so the outer call still waiting in
    // run() does not end the program.
    rz::ui::end_dialog(page_.hwnd(), kPageFailed);
    page_open_ = 0;
  }
  page_open_ = 1;
  const LResult result = page_.run(hwnd_);
  if (result == kExitCommand) {
    if (rz::ui::is_window(hwnd_)) rz::ui::destroy_window(hwnd_);
    rz::ui::post_quit_message(0);
  }
  page_open_ = 0;
  // The page can toggle the settings, so the cached auto_unload_ is read again.
  read_settings();
}

}  // namespace rz::monitor
