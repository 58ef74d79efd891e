#pragma once
// The whole emulated card and driver, without sockets: the driver model, the
// radio environment, emulated time with its scheduled work, the transport's
// faults and the scenario's timeline. The server drives it from its event
// loop; tests can drive it directly. Not thread-safe: one thread owns it.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "emulator/device_driver.h"
#include "emulator/device_endpoint.h"
#include "emulator/driver_model.h"
#include "emulator/emulated_time.h"
#include "emulator/radio.h"
#include "emulator/reply_faults.h"
#include "emulator/scenario.h"
#include "emulator/scheduler.h"
#include "platform/base/result.h"

namespace rz::emu {

// The port steps in fixed increments of emulated time, so that every run of a
// scenario takes the same turns.
inline constexpr std::uint64_t kStepMs = 100;

enum class Incompatibility : std::uint8_t {
  kDriverRange = 1,     // driver supplier range variant 47 (the channel refuses the driver)
  kDriverIdentity = 2,  // driver identity minor one lower (the library's check fails)
  kStation = 4,         // radio status flag: station firmware incompatible
  kPrimary = 8,         // radio status flag: primary firmware incompatible
};

class Emulator : public DeviceDriver {
 public:
  Emulator(Scenario scenario, std::unique_ptr<EmulatedTime> time);

  // Registers the driver instance in the registry and loads the driver with
  // the card inserted. An error when registering failed (the emulator still
  // runs).
  Status start();

  // Brings the model up to the clock and returns the time.
  std::uint64_t sync() override;
  // Emulated time of the next scheduled work; nullopt in virtual-time mode
  // (nothing happens until advanced) or when nothing is scheduled.
  std::optional<std::uint64_t> next_wakeup() override;
  bool is_virtual() const { return time_->is_virtual(); }
  bool advance(std::uint32_t ms);

  // The management device exists while the driver is loaded. The generation
  // changes at every unload, so the server drops the devices opened before.
  bool device_available() const override { return loaded_; }
  std::uint64_t device_generation() const override { return generation_; }
  void device_opened(ClientId id) override;
  void device_closed(ClientId id) override;
  void device_message(ClientId id, std::span<const std::uint8_t> message,
                      DeviceReply& reply) override;

  ControlResult control(const std::vector<std::string>& argv) override;
  bool stop_requested() const override { return stop_requested_; }
  void request_stop() { stop_requested_ = true; }

  // Life of card and driver, for the control commands. An error when the
  // change makes no sense in the current state.
  Status eject();
  Status insert();
  Status unload();
  Status load();
  void set_incompatible(std::uint8_t mask);  // Incompatibility bits; 0: all compatible
  std::uint8_t incompatible() const { return incompatible_; }

  DriverModel& driver() { return *driver_; }
  Radio& radio() { return radio_; }
  ReplyFaults& reply_faults() { return reply_faults_; }
  const Scenario& scenario() const { return scenario_; }
  std::uint64_t now() const { return model_now_; }

 private:
  void advance_model(std::uint64_t target);
  void schedule_timeline();
  void apply_incompatibilities();
  void do_load();
  void do_unload();

  Scenario scenario_;
  std::unique_ptr<EmulatedTime> time_;
  Scheduler scheduler_;
  Radio radio_;
  std::unique_ptr<DriverModel> driver_;
  ReplyFaults reply_faults_;
  std::uint64_t model_now_ = 0;
  std::uint64_t last_step_ = 0;
  std::uint64_t generation_ = 0;
  std::uint8_t incompatible_ = 0;
  bool loaded_ = false;
  bool stop_requested_ = false;
};

}  // namespace rz::emu
