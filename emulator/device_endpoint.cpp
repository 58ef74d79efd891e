/*
 * Answers one device message in two stages: the request is decoded and carried out into the reply,
 * then any pending reply fault acts on the finished bytes. The request has therefore taken effect
 * in the driver even when its reply is dropped or garbled. A message that can't be decoded passes
 * through the fault stage too, and uses up a fault like any other.
 */
#include "emulator/device_endpoint.h"

#include <cstring>

#include "platform/device/wire.h"

namespace rz::emu {
namespace {

bool header_ok(std::span<const std::uint8_t> input) {
  // The size test comes first so that the four indexes below stay in range. The bytes are joined
  // lowest first whatever the host's byte order: 01 04 02 FF gives 0xFF020401.
  if (input.size() != 4) return false;
  const std::uint32_t word = std::uint32_t{input[0]} | (std::uint32_t{input[1]} << 8) |
                             (std::uint32_t{input[2]} << 16) | (std::uint32_t{input[3]} << 24);
  return word == wire::kHeaderWord;
}

// The reply is the buffer as sent with the carried-out block over its start,
// so a buffer longer than a block keeps its tail.
void carry_out(Sessions& sessions, DriverBackend& backend, ClientId id,
               const rz::device::wire::RequestView& req, std::uint64_t now,
               std::vector<std::uint8_t>& reply) {
  const bool good = req.code == wire::kControlCode && header_ok(req.input) &&
                    req.output.size() >= wire::kBlockSize;
  rz::device::wire::encode_reply(reply, good, good ? wire::kBlockSize : 0, req.output);
  if (!good) return;
  // The block is worked on as a local copy, because the request's output is a read-only view. The
  // size test in good covers both copies.
  wire::RequestBlock block;
  std::memcpy(&block, req.output.data(), sizeof block);
  carry_out_request(sessions, backend, id, block, now);
  std::memcpy(reply.data() + rz::device::wire::kReplyHeaderBytes, &block, sizeof block);
}

}  // namespace

void handle_device_message(Sessions& sessions, DriverBackend& backend, ReplyFaults& faults,
                           ClientId id, std::span<const std::uint8_t> message, std::uint64_t now,
                           DeviceReply& r) {
  const auto req = rz::device::wire::decode_request(message);
  if (req) {
    carry_out(sessions, backend, id, *req, now, r.bytes);
  } else {
    rz::device::wire::encode_reply(r.bytes, false, 0, {});
  }
  r.send = true;
  r.delay_ms = faults.delay_ms;
  // A drop goes before a garble and one message uses up one fault: with both counters at 1, the
  // first reply is dropped and the second garbled.
  if (faults.drop_next > 0) {
    --faults.drop_next;
    ++faults.dropped;
    r.send = false;
  } else if (faults.malformed_next > 0) {
    --faults.malformed_next;
    ++faults.malformed;
    r.bytes = garble(faults.malformed_kind, r.bytes);
  }
}

}  // namespace rz::emu
