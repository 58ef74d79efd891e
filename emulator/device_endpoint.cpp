/*
 * Turns one raw device message into a reply. handle_device_message decodes it, carry_out checks it
 * and runs the request block, and the reply faults act last, on the finished bytes. A request
 * whose reply is then dropped or garbled has therefore already taken effect.
 */
#include "emulator/device_endpoint.h"

#include <cstring>

#include "platform/device/wire.h"

namespace rz::emu {
namespace {

std::vector<std::uint8_t> reply(bool ok, std::uint32_t returned,
                                std::span<const std::uint8_t> output) {
  std::vector<std::uint8_t> msg;
  rz::device::wire::encode_reply(msg, ok, returned, output);
  return msg;
}

bool header_ok(std::span<const std::uint8_t> input) {
  if (input.size() != 4) return false;
  // Joined low byte first whatever the host's byte order: 01 04 02 FF gives 0xFF020401.
  const std::uint32_t word = std::uint32_t{input[0]} | (std::uint32_t{input[1]} << 8) |
                             (std::uint32_t{input[2]} << 16) | (std::uint32_t{input[3]} << 24);
  return word == wire::kHeaderWord;
}

std::vector<std::uint8_t> carry_out(Sessions& sessions, DriverBackend& backend, ClientId id,
                                    const rz::device::wire::RequestView& req, std::uint64_t now) {
  if (req.code != wire::kControlCode || !header_ok(req.input) ||
      req.output.size() < wire::kBlockSize) {
    return reply(false, 0, req.output);
  }
  wire::RequestBlock block;
  std::memcpy(&block, req.output.data(), sizeof block);
  carry_out_request(sessions, backend, id, block, now);
  // Starts from the caller's whole buffer so that bytes behind the block survive: a 9000-byte
  // buffer is passed on at full length, with 8204 as the returned count.
  std::vector<std::uint8_t> out(req.output.begin(), req.output.end());
  std::memcpy(out.data(), &block, sizeof block);
  return reply(true, wire::kBlockSize, out);
}

}  // namespace

DeviceReply handle_device_message(Sessions& sessions, DriverBackend& backend, ReplyFaults& faults,
                                  ClientId id, std::span<const std::uint8_t> message,
                                  std::uint64_t now) {
  DeviceReply r;
  const auto req = rz::device::wire::decode_request(message);
  r.bytes = req ? carry_out(sessions, backend, id, *req, now) : reply(false, 0, {});
  r.delay_ms = faults.delay_ms;
  // One message uses up at most one fault, dropping first: with both counters at 1, the first
  // reply is lost and the second garbled.
  if (faults.drop_next > 0) {
    --faults.drop_next;
    ++faults.dropped;
    r.send = false;
  } else if (faults.malformed_next > 0) {
    --faults.malformed_next;
    ++faults.malformed;
    r.bytes = garble(faults.malformed_kind, r.bytes);
  }
  return r;
}

}  // namespace rz::emu
