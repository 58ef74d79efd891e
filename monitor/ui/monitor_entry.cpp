#include "monitor/ui/monitor_entry.h"

#include <cstdio>
#include <memory>

#include "driver/driver_param_key.h"
#include "driver/os_type.h"
#include "monitor/model/adapter_agent.h"
#include "monitor/ui/handheld_shell.h"
#include "monitor/ui/instance_lock.h"
#include "monitor/ui/monitor_bus.h"
#include "monitor/ui/monitor_window.h"
#include "monitor/ui/resources/ids.h"
#include "monitor/ui/resources/program_resources.h"
#include "monitor/ui/settings.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/remote.h"
#include "profiles/adapter_list.h"

namespace rz::monitor {
namespace {

// The plug-and-play identifiers of the cards this monitor serves.
constexpr const char16_t* kSupportedCards[] = {u"RZ-ZEB52-WLAN-PCCARD", nullptr};

// The lock decides; only where no lock can be taken at all (an unusable
// device root) does the window search decide instead.
bool is_second_instance(InstanceLock& lock) {
  switch (lock.acquire()) {
    case InstanceLock::Result::kHeld: return false;
    case InstanceLock::Result::kOtherRunning: return true;
    case InstanceLock::Result::kUnavailable: break;
  }
  std::fprintf(stderr, "rzmon: %s\n", lock.error().c_str());
  return rz::ui::find_window(kWindowTitle) != 0;
}

void shut_down() {
  if (rz::model::StatusBus* bus = monitor_bus()) bus->Stop();
  set_monitor_bus(nullptr);
  rz::adapters::AdapterListFree();
  release_handheld_shell();
}

}  // namespace

int monitor_entry(std::u16string_view command_line, const MonitorTiming& timing, const ToolSet& tools) {
  set_tool_resources(tools.resources);
  bind_handheld_shell();
  rz::adapters::AdapterListLoad(kDriverSettingsKey, kOemCode);
  set_monitor_bus(rz::model::CreateMonitorBus());
  char16_t os_name[rz::driver::kOsNameUnits] = {};
  rz::driver::GetOSType(os_name);
  rz::driver::is_supported_card(kSupportedCards);

  auto window = std::make_unique<MonitorWindow>(timing, tools.commands);
  InstanceLock lock;
  if (is_second_instance(lock)) {
    if (command_line.empty()) {
      // Best effort: a first instance that cannot be reached shows nothing,
      // but this one still ends.
      if (const rz::ui::Hwnd running = rz::ui::find_window(kWindowTitle))
        rz::ui::post_message(running, kMsgShowStatus, 0, 0);
    }
  } else if (window->create()) {
    rz::ui::run_message_loop();
    shut_down();
  }
  window.reset();
  return 0;
}

}  // namespace rz::monitor
