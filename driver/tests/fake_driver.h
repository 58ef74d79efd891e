#pragma once
// An in-process stand-in for the driver behind "UIL0:" that records every
// exchange, so tests can compare the exact sequence with a table. Routes the
// device for its lifetime.

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

#include "wire/request_block.h"

namespace rz::driver::testing {

inline constexpr std::uint32_t kConnectionHandle = 0x00C0FFEE;

// One exchange as the driver received it.
struct Seen {
  std::uint16_t command;
  std::uint16_t length;
  std::uint16_t type;
  std::uint32_t handle;
  std::uint16_t status;  // what the host preset
  int device;            // which open carried it, from 1
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os);

// Decides the reply to one request; returns whether the call succeeds. The
// block holds the request and becomes the reply.
using Responder = std::function<bool(rz::wire::RequestBlock& block)>;

class FakeDriver {
 public:
  FakeDriver();
  ~FakeDriver();
  FakeDriver(const FakeDriver&) = delete;
  FakeDriver& operator=(const FakeDriver&) = delete;

  // A well-behaved driver: connects with kConnectionHandle, reports the
  // supplier range below, answers everything else with status 0.
  bool default_reply(rz::wire::RequestBlock& block) const;

  // Settings of the default reply.
  std::uint16_t range_variant = 52;
  std::uint16_t range_bottom = 1;
  std::uint16_t range_top = 99;

  bool device_present = true;  // false: "UIL0:" does not open
  Responder responder;         // empty: default_reply

  std::vector<Seen> seen;
  std::vector<rz::wire::RequestBlock> blocks;  // each request block as received
  int opens = 0;
  int closes = 0;
  int malformed = 0;  // calls whose code, header word or sizes were wrong

  int open_devices() const { return opens - closes; }
  bool respond(int device, std::uint32_t code, const std::uint8_t* in, std::uint32_t in_size,
               rz::wire::RequestBlock& block, std::uint32_t out_size);
};

}  // namespace rz::driver::testing
