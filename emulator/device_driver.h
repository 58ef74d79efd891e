#pragma once
// What the event loop serves: a driver behind the management device, with
// the control socket beside it. The card emulator is one such driver, the
// host's Wi-Fi interface another. One thread owns it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "emulator/device_endpoint.h"

namespace rz::emu {

struct ControlResult {
  bool ok = true;
  std::string text;
};

class DeviceDriver {
 public:
  virtual ~DeviceDriver() = default;

  // Brings the driver up to its clock; its time in ms.
  virtual std::uint64_t sync() = 0;
  // Time of the next scheduled work (same clock as sync); nullopt: none.
  virtual std::optional<std::uint64_t> next_wakeup() = 0;

  // The management device exists while the driver is loaded. The generation
  // changes at every unload, so the server drops the devices opened before.
  virtual bool device_available() const = 0;
  virtual std::uint64_t device_generation() const = 0;
  virtual void device_opened(ClientId id) = 0;
  virtual void device_closed(ClientId id) = 0;
  // Answers one message into reply, whose bytes are replaced (their storage
  // is reused from message to message).
  virtual void device_message(ClientId id, std::span<const std::uint8_t> message,
                              DeviceReply& reply) = 0;

  virtual ControlResult control(const std::vector<std::string>& argv) = 0;
  virtual bool stop_requested() const = 0;

  // Descriptors of the driver's own (events from the host) that the loop
  // also waits on; when one is readable the loop calls sync().
  virtual std::span<const int> event_fds() { return {}; }
};

}  // namespace rz::emu
