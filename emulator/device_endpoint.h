#pragma once
// One device-control message of the management device, as the driver's
// device answers it: the control code must be 0x170002, the input exactly
// the header word 0xFF020401, the output buffer at least one request block
// (8204 bytes); anything else fails the call (the reply's success word is 0
// and the buffer comes back unchanged). A message that does not even decode
// gets a failure reply without output. A good call carries out the request
// block and returns it, with 8204 bytes returned.

#include <cstdint>
#include <span>
#include <vector>

#include "emulator/reply_faults.h"
#include "emulator/request_dispatch.h"

namespace rz::emu {

struct DeviceReply {
  std::vector<std::uint8_t> bytes;
  bool send = true;            // false: the reply is dropped
  std::uint32_t delay_ms = 0;  // real milliseconds before it goes out
};

// The reply goes into r (every field set; the bytes' storage is reused).
void handle_device_message(Sessions& sessions, DriverBackend& backend, ReplyFaults& faults,
                           ClientId id, std::span<const std::uint8_t> message, std::uint64_t now_ms,
                           DeviceReply& r);

}  // namespace rz::emu
