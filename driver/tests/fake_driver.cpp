#include "driver/tests/fake_driver.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "wire/record_types.h"

namespace rz::driver::testing {
namespace {

class FakeHandler : public rz::device::Handler {
 public:
  FakeHandler(FakeDriver* driver, int device) : driver_(driver), device_(device) {}
  ~FakeHandler() override { ++driver_->closes; }

  bool control(std::uint32_t code, std::span<const std::uint8_t> in, std::span<std::uint8_t> out,
               std::uint32_t* returned) override {
    rz::wire::RequestBlock block{};
    // out carries the request in and the reply back; the copy is clipped to the smaller of buffer
    // and block.
    std::memcpy(&block, out.data(), std::min(out.size(), sizeof block));
    const bool ok = driver_->respond(device_, code, in.data(), static_cast<std::uint32_t>(in.size()),
                                     block, static_cast<std::uint32_t>(out.size()));
    // A failed call here is one that never reached the driver: nothing
    // comes back.
    if (!ok) return false;
    std::memcpy(out.data(), &block, std::min(out.size(), sizeof block));
    *returned = static_cast<std::uint32_t>(out.size());
    return true;
  }

 private:
  FakeDriver* driver_;
  int device_;
};

}  // namespace

void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{cmd " << s.command << ", len " << s.length << ", type 0x" << std::hex << s.type
      << ", handle 0x" << s.handle << std::dec << ", status " << s.status << ", device "
      << s.device << "}";
}

FakeDriver::FakeDriver() {
  rz::device::route(u"UIL0:", [this]() -> std::unique_ptr<rz::device::Handler> {
    // An absent device does not raise opens, so device numbers count successful opens from 1.
    if (!device_present) return nullptr;
    return std::make_unique<FakeHandler>(this, ++opens);
  });
}

FakeDriver::~FakeDriver() {
  rz::device::unroute(u"UIL0:");
  EXPECT_EQ(open_devices(), 0) << "a test left a device open";
}

bool FakeDriver::default_reply(rz::wire::RequestBlock& block) const {
  block.status = 0;
  switch (block.command) {
    case rz::wire::kCmdConnect:
      block.handle = kConnectionHandle;
      break;
    case rz::wire::kCmdGetRecord:
      if (block.type == rz::wire::rec::kDriverSupRange) {
        const std::uint16_t words[5] = {1, 2, range_variant, range_bottom, range_top};
        block.length = 6;
        std::memcpy(block.data, words, sizeof words);
      }
      break;
    default:
      break;
  }
  return true;
}

bool FakeDriver::respond(int device, std::uint32_t code, const std::uint8_t* in,
                         std::uint32_t in_size, rz::wire::RequestBlock& block,
                         std::uint32_t out_size) {
  static constexpr std::uint8_t kHeader[4] = {0x01, 0x04, 0x02, 0xFF};
  // A malformed call is counted but still recorded and answered, so a test must check malformed to
  // notice it.
  if (code != rz::wire::kControlCode || in_size != 4 || std::memcmp(in, kHeader, 4) != 0 ||
      out_size != rz::wire::kBlockSize) {
    ++malformed;
  }
  // Recorded before the reply is made, as the responder overwrites the same block.
  seen.push_back({block.command, block.length, block.type, block.handle, block.status, device});
  blocks.push_back(block);
  return responder ? responder(block) : default_reply(block);
}

}  // namespace rz::driver::testing
