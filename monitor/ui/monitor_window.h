#pragma once
// MonitorWindow: the program's hidden top-level window ("Wireless LAN PC
// Card"). It owns the notification icon and keeps its picture in step with
// the card (the tray rules), opens the status page when the icon is tapped
// or another instance asks, re-reads the settings, and ends the program by
// itself when "Load/Unload Automatically" is on and the driver has been gone
// for six fast ticks.
//
// One object, owned by the entry function for the whole run; the window is
// created once and never shown.

#include <cstdint>
#include <optional>

#include "monitor/model/ref.h"
#include "monitor/model/status_item.h"
#include "monitor/ui/monitor_timing.h"
#include "monitor/ui/sink_relay.h"
#include "monitor/ui/status_page.h"
#include "monitor/ui/tray_icon.h"
#include "platform/ui/types.h"
#include "platform/ui/window.h"

namespace rz::monitor {

class MonitorWindow {
 public:
  // The fast tick on which the program ends: it ends when the counter read
  // before the tick's addition is above this.
  static constexpr int kNotReadyTicks = 5;

  // tools: what the status page's tool commands open (none by default).
  explicit MonitorWindow(const MonitorTiming& timing = {}, const ToolCommands& tools = {});
  ~MonitorWindow();
  MonitorWindow(const MonitorWindow&) = delete;
  MonitorWindow& operator=(const MonitorWindow&) = delete;

  // Creates the hidden window, its providers and tickers, the icon, starts
  // the bus and subscribes. false when the window could not be created.
  bool create();
  rz::ui::Hwnd hwnd() const { return hwnd_; }

  // The tray rules: what the window does with an item of the bus.
  void on_item(rz::model::StatusItem* item);
  // A tap on the icon or MSG_SHOW_STATUS: opens the status page, or brings
  // the open one to the front.
  void open_status_page();
  void read_settings();

  const TrayIcon& tray() const { return tray_; }
  StatusPage& page() { return page_; }
  bool searching() const { return searching_; }
  bool auto_unload() const { return auto_unload_; }
  int not_ready_ticks() const { return not_ready_ticks_; }
  int last_quality_icon() const { return last_quality_icon_; }
  int page_open() const { return page_open_; }

 private:
  std::optional<rz::ui::LResult> handle(const rz::ui::Message& m);
  void on_create(rz::ui::Hwnd hwnd);
  void on_destroy();
  void on_fast_tick();
  void on_adapter_info(rz::model::StatusItem* item);
  void on_port_info(rz::model::StatusItem* item);
  void on_quality(rz::model::StatusItem* item);

  MonitorTiming timing_;
  rz::ui::Hwnd hwnd_ = 0;
  rz::model::Ref<SinkRelay> sink_;
  bool auto_unload_ = true;
  bool searching_ = false;
  int page_open_ = 0;
  int not_ready_ticks_ = 0;
  int last_quality_icon_ = -1;
  bool adapter_ready_ = true;  // the last AdapterInfo said ready (none yet: true)
  TrayIcon tray_;
  StatusPage page_;
};

}  // namespace rz::monitor
