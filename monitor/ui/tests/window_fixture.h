#pragma once
// The monitor window in this process: a fresh device root, the test clock,
// a headless screen, and a bus whose agent is scripted. The window's real
// providers and tickers run on the window system's timers; Tick() moves the
// clock by one fast period and dispatches what came due.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monitor/model/tests/scripted_agent.h"
#include "monitor/ui/dialogs/tool_set.h"
#include "monitor/ui/monitor_bus.h"
#include "monitor/ui/monitor_window.h"
#include "monitor/ui/resources/program_resources.h"
#include "platform/os/clock.h"
#include "platform/text/wide_string.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/resources.h"
#include "platform/ui/session.h"
#include "tests/support/temp_device_root.h"

namespace rz::monitor::testing {

using rz::model::testing::ScriptedAgent;

inline rz::ui::SessionOptions headless_screen(int width = 240, int height = 320) {
  rz::ui::SessionOptions o;
  o.screen = rz::ui::Size{width, height};
  o.backend = rz::ui::BackendKind::kHeadless;
  o.endpoint = false;
  return o;
}

class WindowFixture : public ::testing::Test {
 protected:
  explicit WindowFixture(rz::ui::Size screen = {240, 320}) : ui_(headless_screen(screen.width, screen.height)) {}

  void SetUp() override {
    ASSERT_TRUE(ui_.ok()) << ui_.error();
    set_monitor_bus(rz::model::testing::BusWith(agent_));
  }
  void TearDown() override {
    window_.reset();
    if (rz::model::StatusBus* bus = monitor_bus()) bus->Stop();
    set_monitor_bus(nullptr);
  }

  // A card connected to an access point with this quality.
  void Connected(std::int16_t quality) {
    agent_->driver_ready(true);
    agent_->port(4);
    agent_->network("RZNET");
    agent_->quality(quality);
  }
  void Create() {
    ASSERT_TRUE(window_->create());
    rz::ui::pump_messages();
  }
  // One fast period of the clock (the slow ticker fires on its own period).
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      clock_->advance(1500);
      rz::ui::pump_messages();
    }
  }
  int Picture() const { return window_->tray().index(); }
  std::string PictureLabel() const {
    return rz::text::to_utf8(rz::ui::icon_label(window_->tray().shown()));
  }
  // Runs the status page modally and, from inside its loop, the steps in
  // order (each after everything the previous one caused was handled);
  // then ends the page with end_result unless a step ended it. Returns the
  // page's result.
  using Step = std::function<void()>;
  rz::ui::LResult RunPage(std::vector<Step> steps, rz::ui::LResult end_result = 1);
  rz::ui::Hwnd Page() { return window_->page().hwnd(); }
  std::string ItemText(int id) { return rz::text::to_utf8(rz::ui::get_item_text(Page(), id)); }
  bool Shown(int id) { return rz::ui::is_visible(rz::ui::get_item(Page(), id)); }
  // Moves the clock and handles what came due, from inside a step.
  void Advance(std::uint32_t ms) {
    clock_->advance(ms);
    rz::ui::pump_messages();
  }

  // Whether the quit message waits (after whatever was posted before it).
  bool QuitPosted() {
    rz::ui::pump_messages();
    rz::ui::Message m;
    return rz::ui::peek_message(&m, 0, rz::ui::msg::kQuit, rz::ui::msg::kQuit, rz::ui::kPeekKeep);
  }

  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_{1000};
  rz::ui::Session ui_;
  rz::model::Ref<ScriptedAgent> agent_ = ScriptedAgent::Create();
  // The tool dialogs' resources join the program's module at its first use.
  bool tools_merged_ = set_tool_resources(dialogs::tool_resources());
  std::unique_ptr<MonitorWindow> window_ =
      std::make_unique<MonitorWindow>(MonitorTiming{}, dialogs::tool_set().commands);
};

}  // namespace rz::monitor::testing
