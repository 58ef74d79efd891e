#pragma once
// The message layout of one device-control call on the device socket. Both
// sides (the client in device.cpp and any program that serves a device, such
// as the card emulator) use these; all integers little-endian.
//
// request:  u32 control code | u32 input size n | n input bytes |
//           u32 output size m | m bytes: current contents of the output buffer
// reply:    u32 ok (1 succeeded, 0 failed) | u32 bytes returned | m bytes:
//           the output buffer after the call

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rz::device::wire {

// Largest message either side accepts (input and output each below 64 KiB).
inline constexpr std::size_t kMaxMessage = 2 * 65536 + 16;

struct RequestView {
  std::uint32_t code = 0;
  std::span<const std::uint8_t> input;
  std::span<const std::uint8_t> output;  // the output buffer as sent
};

struct ReplyView {
  bool ok = false;
  std::uint32_t returned = 0;
  std::span<const std::uint8_t> output;
};

// The words of a request around its two buffers: code and input size before
// the input, output size between input and output. A sender may send these
// and the caller's buffers as they are (one gathered message) instead of
// encoding a copy.
struct RequestWords {
  std::array<std::uint8_t, 8> head;
  std::array<std::uint8_t, 4> middle;
};
RequestWords request_words(std::uint32_t code, std::uint32_t input_size, std::uint32_t output_size);
inline constexpr std::size_t kRequestWordBytes = 12;
inline constexpr std::size_t kReplyHeaderBytes = 8;  // ok word, bytes returned

// Appends the encoded message to msg (cleared first).
void encode_request(std::vector<std::uint8_t>& msg, std::uint32_t code,
                    std::span<const std::uint8_t> input, std::span<const std::uint8_t> output);
void encode_reply(std::vector<std::uint8_t>& msg, bool ok, std::uint32_t returned,
                  std::span<const std::uint8_t> output);

// nullopt for a short or inconsistent message. The views point into msg.
std::optional<RequestView> decode_request(std::span<const std::uint8_t> msg);
std::optional<ReplyView> decode_reply(std::span<const std::uint8_t> msg);

}  // namespace rz::device::wire
