#pragma once
// The request block's commands as the driver carries them out, whatever
// holds the records behind it: connect and disconnect through the open
// devices' sessions, then actions, diagnostic messages and record reads and
// writes for a handle the device was given. Backends deal in data words;
// here they are framed into and out of the block.

#include <cstdint>
#include <span>

#include "emulator/record_service.h"
#include "emulator/sessions.h"
#include "wire/request_block.h"

namespace rz::emu {

class DriverBackend {
 public:
  // false: the driver is loaded without a card (every request answers 5).
  virtual bool card_present() const = 0;
  virtual std::uint16_t action(std::uint16_t code, std::uint64_t now_ms) = 0;
  virtual std::uint16_t send_diag(const wire::RequestBlock& block, std::uint64_t now_ms) = 0;
  virtual ReadReply read_record(std::uint16_t type, std::uint16_t offered_length,
                                std::uint64_t now_ms) = 0;
  virtual std::uint16_t write_record(std::uint16_t type, std::span<const std::uint16_t> data) = 0;

 public:
  virtual ~DriverBackend() = default;
};

// Writes the status (and what the command returns) into the block.
void carry_out_request(Sessions& sessions, DriverBackend& backend, ClientId id,
                       wire::RequestBlock& block, std::uint64_t now_ms);

}  // namespace rz::emu
