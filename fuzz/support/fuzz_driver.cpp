#include "fuzz/support/fuzz_driver.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/device/device.h"
#include "wire/request_block.h"

namespace rz::fuzz {
namespace {

constexpr std::uint32_t kHandle = 0x00C0FFEE;

class Handler final : public rz::device::Handler {
 public:
  explicit Handler(FuzzDriver* driver) : driver_(driver) { ++driver_->open_devices; }
  ~Handler() override { --driver_->open_devices; }
  bool control(std::uint32_t, std::span<const std::uint8_t>, std::span<std::uint8_t> out,
               std::uint32_t* returned) override {
    return driver_->answer(out.data(), static_cast<std::uint32_t>(out.size()), returned);
  }

 private:
  FuzzDriver* driver_;
};

void well_behaved(rz::wire::RequestBlock& b) {
  b.status = 0;
  if (b.command == rz::wire::kCmdConnect) b.handle = kHandle;
  if (b.command == rz::wire::kCmdGetRecord && b.type == 0x0827) {
    const std::uint16_t words[5] = {0, 5, 48, 1, 10};
    // The length counts words after itself: the type word and the five data words make 6.
    b.length = 6;
    std::memcpy(b.data, words, sizeof words);
  }
}

}  // namespace

FuzzDriver::FuzzDriver() {
  rz::device::route(u"UIL0:", [this]() -> std::unique_ptr<rz::device::Handler> {
    if (!present) return nullptr;
    return std::make_unique<Handler>(this);
  });
}

FuzzDriver::~FuzzDriver() { rz::device::unroute(u"UIL0:"); }

bool FuzzDriver::answer(std::uint8_t* out, std::uint32_t size, std::uint32_t* returned) {
  if (size < rz::wire::kBlockSize) return false;
  rz::wire::RequestBlock b;
  std::memcpy(&b, out, sizeof b);
  FuzzInput* in = input_ && !input_->done() ? input_ : nullptr;
  const std::uint8_t selector = in ? in->byte() : 0;
  // A failed call leaves the buffer and the returned count untouched.
  if (selector & 0x80) return false;
  switch (selector & 3) {
    case 0:
      well_behaved(b);
      break;
    case 1:
      b.status = in->byte();
      break;
    case 3:
      // The type is taken before the length and data, so a selector of 3 uses two more input bytes
      // than a selector of 2.
      b.type = in->word();
      [[fallthrough]];
    case 2: {
      b.status = 0;
      if (b.command == rz::wire::kCmdConnect) b.handle = kHandle;
      b.length = in->word();
      const auto data = in->piece(true);
      std::memcpy(b.data, data.data(), std::min(data.size(), sizeof b.data));
      break;
    }
  }
  std::memcpy(out, &b, sizeof b);
  *returned = size;
  return true;
}

}  // namespace rz::fuzz
