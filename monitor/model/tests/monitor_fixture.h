#pragma once
// The station monitor's model against the card emulator: a fresh device
// root, the emulator in virtual time, the adapter list, and the monitor's
// bus with its tickers driven by hand.

#include <gtest/gtest.h>

#include <string>

#include "monitor/model/adapter_agent.h"
#include "monitor/model/tests/emulator_control.h"
#include "monitor/model/ticker.h"
#include "platform/os/clock.h"
#include "profiles/adapter_list.h"
#include "api/profiles/registry_layout.h"
#include "tests/support/temp_device_root.h"

namespace rz::model::testing {

class MonitorFixture : public ::testing::Test {
 protected:
  // Starts the emulator; the caller then loads the list and the bus.
  void StartEmulator(const std::string& scenario = "") {
    if (!Emulator::available()) GTEST_SKIP() << "rzcardd is not built";
    std::string error;
    ASSERT_TRUE(emulator_.start(root_.path(), scenario, &error)) << error;
  }
  void LoadAdapters() {
    ASSERT_GE(rz::adapters::AdapterListLoad(rz::profiles::kProfileBaseKey, u"ZEB"), 1u);
  }
  // The bus with the agent and the two tickers (and what the test added
  // before).
  void StartBus() {
    bus_->AddProvider(fast_.get());
    bus_->AddProvider(slow_.get());
    bus_->Start();
    ASSERT_EQ(bus_->GetAgent(access_.put()), S_OK);
    agent_ = dynamic_cast<AdapterAgent*>(access_.get());
  }
  void TearDown() override {
    if (bus_) bus_->Stop();
    access_.reset();
    bus_.reset();
    rz::adapters::AdapterListFree();
    emulator_.stop();
  }

  void TickFast(int n = 1) {
    for (int i = 0; i < n; ++i) fast_->Tick();
  }
  void TickSlow() { slow_->Tick(); }
  std::int32_t LastError() {
    std::int32_t code = 0x5eed;
    access_->GetConnectionError(&code);
    return code;
  }

  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_;
  Emulator emulator_;
  Ref<StatusBus> bus_ = CreateMonitorBus();
  Ref<Ticker> fast_ = Ticker::Create(kTickFast, kTickFastMs, [](TimerTarget*) { return nullptr; });
  Ref<Ticker> slow_ = Ticker::Create(kTickSlow, kTickSlowMs, [](TimerTarget*) { return nullptr; });
  Ref<AdapterAccess> access_;
  AdapterAgent* agent_ = nullptr;
};

}  // namespace rz::model::testing
