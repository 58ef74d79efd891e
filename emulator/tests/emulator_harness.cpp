/*
 * Runs an emulator inside the test process and reaches it as a separate program would, through the
 * control interface and the management device. The harness starts the emulator, opens the server
 * and then serves it from a second thread, so tests change its state by commands and not by direct
 * calls. A client fills request blocks, exchanges them and turns a failed device call into 0xFFFF.
 * The handle from a successful connect goes into the blocks built after it, so connecting comes
 * first.
 */
#include "emulator/tests/emulator_harness.h"

#include <gtest/gtest.h>

#include <cstring>

#include "emulator/control_client.h"
#include "emulator/emulator.h"
#include "emulator/link_test_frame.h"
#include "emulator/scenario_loader.h"
#include "emulator/server.h"

namespace rz::emu::testing {

// Errors are recorded as test failures and construction goes on. A scenario that does not parse is
// replaced by a default one, so the later steps still have an emulator to work with.
EmulatorHarness::EmulatorHarness(std::string_view scenario) {
  Result<Scenario> s = parse_scenario(scenario, "test.json");
  if (!s) ADD_FAILURE() << s.message();
  emu_ = std::make_unique<Emulator>(s ? std::move(s).value() : Scenario{},
                                    EmulatedTime::make_virtual());
  const Status started = emu_->start();
  EXPECT_TRUE(started) << started.message();
  server_ = std::make_unique<Server>(*emu_);
  const Status opened = server_->open();
  EXPECT_TRUE(opened) << opened.message();
  // The thread starts last: the sockets are open by now, so a test can connect as soon as the
  // constructor returns.
  thread_ = std::thread([this] { server_->run(); });
}

EmulatorHarness::~EmulatorHarness() {
  // The order matters: run() has to be told to stop before the join can return, and the sockets
  // are closed once the thread no longer uses them.
  server_->request_stop();
  thread_.join();
  server_->close();
}

// An exchange that breaks down is a test failure at once, while a refused command comes back with
// ok false for the caller to judge.
ControlReply EmulatorHarness::ctl(const std::vector<std::string>& argv) {
  const Result<ControlReply> r = send_control(argv);
  if (!r) {
    ADD_FAILURE() << r.message();
    return {false, r.message()};
  }
  return *r;
}

std::string EmulatorHarness::ok(const std::vector<std::string>& argv) {
  const ControlReply r = ctl(argv);
  EXPECT_TRUE(r.ok) << argv[0] << ": " << r.text;
  return r.text;
}

// Time moves by a control command, so the test's thread does not touch the emulator that the
// server thread is using.
void EmulatorHarness::advance(std::uint32_t ms) { ok({"advance", std::to_string(ms)}); }

DeviceClient::DeviceClient()
    : device_(rz::device::open(u"UIL0:", rz::device::kGenericRead,
                               rz::device::kShareRead | rz::device::kShareWrite,
                               rz::device::kOpenExisting)) {}

DeviceClient::~DeviceClient() { close(); }

void DeviceClient::close() {
  // A second close does nothing, so a test may close early and leave the rest to the destructor.
  if (is_open()) rz::device::close(device_);
  device_ = rz::device::kInvalidHandle;
}

bool DeviceClient::exchange(wire::RequestBlock& b) {
  const std::uint32_t header = wire::kHeaderWord;
  // Preset to a value that is no block size, so a call that reports success without setting the
  // count still fails the comparison.
  std::uint32_t returned = kSentinel;
  return rz::device::io_control(device_, wire::kControlCode, &header, sizeof header, &b, sizeof b,
                                &returned) &&
         returned == sizeof b;
}

wire::RequestBlock DeviceClient::block(std::uint16_t command, std::uint16_t length,
                                       std::uint16_t type) const {
  wire::RequestBlock b;
  std::memset(&b, 0xA5, sizeof b);  // what the driver does not write stays visible
  b.handle = handle_;
  // Not 0, so a status the driver left alone cannot pass for success.
  b.status = 69;
  b.command = command;
  b.length = length;
  b.type = type;
  return b;
}

std::uint16_t DeviceClient::connect() {
  wire::RequestBlock b = block(wire::kCmdConnect, 2, 0);
  if (!exchange(b)) return 0xFFFF;
  // A refused connect keeps the handle held before it.
  if (b.status == 0) handle_ = b.handle;
  return b.status;
}

std::uint16_t DeviceClient::disconnect() {
  wire::RequestBlock b = block(wire::kCmdDisconnect, 0, 0);
  return exchange(b) ? b.status : 0xFFFF;
}

std::uint16_t DeviceClient::action(std::uint16_t code) {
  wire::RequestBlock b = block(wire::kCmdAction, wire::kActionLength, code);
  return exchange(b) ? b.status : 0xFFFF;
}

ReadResult DeviceClient::get(std::uint16_t type, std::uint16_t length) {
  wire::RequestBlock b = block(wire::kCmdGetRecord, length, type);
  ReadResult r;
  if (!exchange(b)) {
    r.status = 0xFFFF;
    return r;
  }
  r.status = b.status;
  r.type = b.type;
  r.length = b.length;
  // The length word counts the type word, hence one data word fewer. 64 offered against a length
  // of 126 gives 63 data words, while r.length still says 126.
  const std::size_t words = length == 0 ? 0 : std::min(length, b.length);
  for (std::size_t i = 0; i + 1 < words; ++i) {
    r.data.push_back(static_cast<std::uint16_t>(b.data[2 * i] | (b.data[2 * i + 1] << 8)));
  }
  return r;
}

std::uint16_t DeviceClient::put(std::uint16_t type, const Words& data) {
  wire::RequestBlock b =
      block(wire::kCmdPutRecord, static_cast<std::uint16_t>(data.size() + 1), type);
  for (std::size_t i = 0; i < data.size(); ++i) {
    b.data[2 * i] = static_cast<std::uint8_t>(data[i]);
    b.data[2 * i + 1] = static_cast<std::uint8_t>(data[i] >> 8);
  }
  return exchange(b) ? b.status : 0xFFFF;
}

std::uint16_t DeviceClient::diag(std::span<const std::uint8_t> message, std::uint16_t type) {
  wire::RequestBlock b =
      block(wire::kCmdSendDiag, static_cast<std::uint16_t>(message.size()), type);
  std::copy(message.begin(), message.end(), b.data);
  return exchange(b) ? b.status : 0xFFFF;
}

std::unique_ptr<DeviceClient> connected_client() {
  auto c = std::make_unique<DeviceClient>();
  EXPECT_TRUE(c->is_open());
  EXPECT_EQ(c->connect(), 0);
  return c;
}

std::vector<std::uint8_t> test_frame(const MacAddress& to, const MacAddress& from,
                                     std::uint8_t tag) {
  std::vector<std::uint8_t> f(66, 0);
  std::copy(to.begin(), to.end(), f.begin());
  std::copy(from.begin(), from.end(), f.begin() + 6);
  std::copy(std::begin(kTestFrameHeader), std::end(kTestFrameHeader), f.begin() + 12);
  f[23] = tag;
  // The counting pattern 0 to 39 starts at 26 and fills the frame to its end, 26 + 40 = 66.
  for (int i = 0; i < 40; ++i) f[26 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return f;
}

}  // namespace rz::emu::testing
