#pragma once
// The status page: the modal dialog the tray icon opens. It shows the
// driver's state, the network name, the connection quality, the access
// point's name, the channel and the encryption state, all from items of
// the status bus, and steps small radio waves between the device and its
// partner while the card reports a port status.
//
// One object lives inside the MonitorWindow and is reused for every
// opening; the page's window exists only while run() runs.

#include <cstdint>
#include <optional>
#include <string>

#include "monitor/model/ap_name_provider.h"
#include "monitor/model/ref.h"
#include "monitor/ui/monitor_timing.h"
#include "monitor/ui/page_frame.h"
#include "monitor/ui/sink_relay.h"
#include "monitor/ui/tool_commands.h"
#include "platform/ui/types.h"
#include "platform/ui/window.h"

namespace rz::monitor {

class StatusPage {
 public:
  static constexpr std::uintptr_t kWaveTimer = 1;

  StatusPage(const MonitorTiming& timing, const ToolCommands& tools);
  ~StatusPage();
  StatusPage(const StatusPage&) = delete;
  StatusPage& operator=(const StatusPage&) = delete;

  // Runs the page (template 123 or 101) modally with owner; returns 1
  // (Done), 2 (closed) or 3 (Exit), or kDialogFailed.
  rz::ui::LResult run(rz::ui::Hwnd owner);

  // The page's window while it is shown, else 0.
  rz::ui::Hwnd hwnd() const { return hwnd_; }
  int wave_frame() const { return wave_frame_; }
  const PageFrame& frame() const { return frame_; }
  PageFrame& frame() { return frame_; }
  // The access-point-name provider of the last opening (null before).
  rz::model::ApNameProvider* ap_name_provider() const { return ap_name_.get(); }

  // The tool dialogs the page's commands open.
  const ToolCommands& tools() const { return tools_; }
  // Whether one of the page's tool dialogs runs.
  bool tool_running() const { return tool_running_; }
  void set_tool_running(bool running) { tool_running_ = running; }

  // What the page does with an item (the page's sink calls it).
  void on_item(rz::model::StatusItem* item);

 private:
  std::optional<rz::ui::LResult> handle(const rz::ui::Message& m);
  void open(rz::ui::Hwnd page);
  void close();
  void clear();
  void on_adapter_info(rz::model::StatusItem* item);
  void refill();
  void on_port_info(rz::model::StatusItem* item);
  void on_network_name(rz::model::StatusItem* item);
  void on_ap_name(rz::model::StatusItem* item);
  void on_quality(rz::model::StatusItem* item);
  void apply_port_status(std::uint16_t status);
  void step_waves();

  void set_text(int id, std::u16string_view text);
  void set_string(int id, int string_id);
  void show(int id, bool shown);

  MonitorTiming timing_;
  ToolCommands tools_;
  rz::ui::Hwnd hwnd_ = 0;
  rz::model::Ref<SinkRelay> sink_;
  int wave_frame_ = 0;
  // The last AdapterInfo said ready (true until the first one arrives).
  bool adapter_ready_ = true;
  bool tool_running_ = false;
  PageFrame frame_;
  rz::model::Ref<rz::model::ApNameProvider> ap_name_;
};

}  // namespace rz::monitor
