#pragma once
// Open devices, their connection handles, and who holds the driver.
//
// Each open device (client socket) gets one nonzero handle at its first
// connect; later connects of the same device answer the same handle, and
// the handle stays valid until the device is closed. Holding: a connect
// takes the driver unless another open device (or the control interface)
// holds it, in which case it answers 68; a disconnect or closing the device
// releases it. Requests other than connect work on any handle the device
// was given, held or not; any other handle answers 70.

#include <cstdint>
#include <map>
#include <optional>

namespace rz::emu {

using ClientId = std::uint64_t;
inline constexpr ClientId kControlHolder = 0;  // the control interface ("ctl hold")

class Sessions {
 public:
  void opened(ClientId id);
  void closed(ClientId id);
  void reset();  // the driver unloaded: every device and hold gone (the control hold stays)

  // Status of a connect; *handle receives the device's handle on success.
  std::uint16_t connect(ClientId id, std::uint32_t* handle);
  std::uint16_t disconnect(ClientId id, std::uint32_t handle);
  bool owns(ClientId id, std::uint32_t handle) const;

  // The control interface holds the driver like a client; false when a
  // device holds it already.
  bool hold_for_control();
  bool release_for_control();

  std::optional<ClientId> holder() const { return holder_; }
  std::size_t open_count() const { return handles_.size(); }
  // 0 while the device has not connected.
  std::uint32_t handle_of(ClientId id) const;

 private:
  std::uint32_t next_handle();

  std::map<ClientId, std::uint32_t> handles_;  // 0: opened, never connected
  std::optional<ClientId> holder_;
  std::uint32_t last_handle_ = 0x1000;
};

}  // namespace rz::emu
