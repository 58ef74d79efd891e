#pragma once
// Test helpers: an emulator served from this process on its own thread
// (virtual time, the test's device root), and a client of its management
// device that speaks request blocks through the platform's device calls.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "emulator/control_protocol.h"
#include "emulator/record_words.h"
#include "platform/device/device.h"
#include "wire/request_block.h"

namespace rz::emu {

class Emulator;
class Server;

namespace testing {

inline constexpr std::uint32_t kSentinel = 0xdeadbeef;

class EmulatorHarness {
 public:
  // scenario: the text of a scenario file; the emulator runs in virtual time.
  explicit EmulatorHarness(std::string_view scenario = "{}");
  ~EmulatorHarness();
  EmulatorHarness(const EmulatorHarness&) = delete;
  EmulatorHarness& operator=(const EmulatorHarness&) = delete;

  ControlReply ctl(const std::vector<std::string>& argv);
  // A command that must succeed; returns its text.
  std::string ok(const std::vector<std::string>& argv);
  void advance(std::uint32_t ms);

 private:
  std::unique_ptr<Emulator> emu_;
  std::unique_ptr<Server> server_;
  std::thread thread_;
};

struct ReadResult {
  std::uint16_t status = 0;
  std::uint16_t type = 0;
  std::uint16_t length = 0;
  Words data;  // the data words the reply filled (min(offered, length) - 1)
};

// One open management device ("UIL0:").
class DeviceClient {
 public:
  DeviceClient();
  ~DeviceClient();
  DeviceClient(const DeviceClient&) = delete;
  DeviceClient& operator=(const DeviceClient&) = delete;

  bool is_open() const { return device_ != rz::device::kInvalidHandle; }
  void close();

  // One exchange of a block; false when the device call failed.
  bool exchange(wire::RequestBlock& block);
  // A block for a command, with the connection handle filled in.
  wire::RequestBlock block(std::uint16_t command, std::uint16_t length, std::uint16_t type) const;

  std::uint16_t connect();  // remembers the handle it got
  std::uint16_t disconnect();
  std::uint16_t action(std::uint16_t code);
  ReadResult get(std::uint16_t type, std::uint16_t length);
  std::uint16_t put(std::uint16_t type, const Words& data);
  std::uint16_t diag(std::span<const std::uint8_t> message, std::uint16_t type = 0);

  std::uint32_t handle() const { return handle_; }
  void set_handle(std::uint32_t h) { handle_ = h; }

 private:
  rz::device::Handle device_;
  std::uint32_t handle_ = 0;
};

// A device that connects at once (the usual start of a test).
std::unique_ptr<DeviceClient> connected_client();

// The 66-byte test frame of the station monitor.
std::vector<std::uint8_t> test_frame(const MacAddress& to, const MacAddress& from,
                                     std::uint8_t tag = 0);

}  // namespace testing
}  // namespace rz::emu
