/*
 * Carries out one request block: request picks the command and returns a status, which
 * carry_out_request stores in the block. Connect and disconnect go to the sessions; the other
 * commands need a handle owned by the client and a card before they reach the backend. get and put
 * translate between the block's bytes and the backend's words.
 */
#include "emulator/request_dispatch.h"

#include "emulator/uil_status.h"

namespace rz::emu {
namespace {

std::uint16_t get(DriverBackend& backend, wire::RequestBlock& b, std::uint64_t now) {
  if (b.length > wire::kMaxRecordLength) return status::kLength;
  const ReadReply r = backend.read_record(b.type, b.length, now);
  // Type and length are written back whatever the status is, so the caller sees the backend's
  // values even when the read did not succeed.
  b.type = r.type;
  b.length = r.length;
  for (std::size_t i = 0; i < r.fill.size(); ++i) {
    b.data[2 * i] = static_cast<std::uint8_t>(r.fill[i]);
    b.data[2 * i + 1] = static_cast<std::uint8_t>(r.fill[i] >> 8);
  }
  return r.status;
}

std::uint16_t put(DriverBackend& backend, const wire::RequestBlock& b) {
  // The length counts the type word, so 3 means two data words. Zero must be refused here, since
  // subtracting 1 below would wrap to a huge size.
  if (b.length == 0 || b.length > wire::kMaxRecordLength) return status::kLength;
  Words data(b.length - 1u);
  for (std::size_t i = 0; i < data.size(); ++i) {
    data[i] = static_cast<std::uint16_t>(b.data[2 * i] | (b.data[2 * i + 1] << 8));
  }
  return backend.write_record(b.type, data);
}

std::uint16_t send_diag(DriverBackend& backend, const wire::RequestBlock& b, std::uint64_t now) {
  if (b.length > wire::kBlockDataSize) return status::kLength;
  return backend.send_diag(b, now);
}

std::uint16_t request(Sessions& sessions, DriverBackend& backend, ClientId id,
                      wire::RequestBlock& b, std::uint64_t now) {
  switch (b.command) {
    case wire::kCmdConnect: {
      if (!backend.card_present()) return status::kNoNic;
      std::uint32_t handle = 0;
      const std::uint16_t s = sessions.connect(id, &handle);
      // The block's handle is left alone when the connect fails.
      if (s == status::kSuccess) b.handle = handle;
      return s;
    }
    case wire::kCmdDisconnect:
      // Passed on without asking for a card, so a session can also be ended when none is present.
      return sessions.disconnect(id, b.handle);
    case wire::kCmdAction:
    case wire::kCmdSendDiag:
    case wire::kCmdGetRecord:
    case wire::kCmdPutRecord:
      break;
    default:
      return status::kFailure;
  }
  // The first switch lets only the four handle commands get this far. Ownership is tested before
  // the card, so a foreign handle answers kWrongBlock even with no card present.
  if (!sessions.owns(id, b.handle)) return status::kWrongBlock;
  if (!backend.card_present()) return status::kNoNic;
  switch (b.command) {
    case wire::kCmdAction:
      return backend.action(b.type, now);
    case wire::kCmdSendDiag:
      return send_diag(backend, b, now);
    case wire::kCmdGetRecord:
      return get(backend, b, now);
    // Only kCmdPutRecord can arrive here; a command newly let through by the first switch needs
    // its own case, or it would be treated as a write.
    default:
      return put(backend, b);
  }
}

}  // namespace

void carry_out_request(Sessions& sessions, DriverBackend& backend, ClientId id,
                       wire::RequestBlock& b, std::uint64_t now) {
  b.status = request(sessions, backend, id, b, now);
}

}  // namespace rz::emu
