// The device transport's message decoding: replies as the client takes them
// from a driver, requests as a serving program takes them from a client.
// A decoded view must lie inside the message, a reply never claims more
// bytes returned than it carries, and encoding a view again must give a
// message that decodes to the same view.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "platform/device/wire.h"

namespace {

bool inside(std::span<const std::uint8_t> part, std::span<const std::uint8_t> msg) {
  if (part.empty()) return true;
  return part.data() >= msg.data() && part.data() + part.size() <= msg.data() + msg.size();
}

bool same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace wire = rz::device::wire;
  const std::span<const std::uint8_t> msg(data, size);
  std::vector<std::uint8_t> again;

  if (const auto reply = wire::decode_reply(msg)) {
    if (!inside(reply->output, msg)) std::abort();
    // The client hands "returned" to its caller as bytes of the buffer.
    if (reply->returned > reply->output.size()) std::abort();
    wire::encode_reply(again, reply->ok, reply->returned, reply->output);
    const auto back = wire::decode_reply(again);
    if (!back || back->ok != reply->ok || back->returned != reply->returned ||
        !same(back->output, reply->output))
      std::abort();
  }
  if (const auto request = wire::decode_request(msg)) {
    if (!inside(request->input, msg) || !inside(request->output, msg)) std::abort();
    wire::encode_request(again, request->code, request->input, request->output);
    const auto back = wire::decode_request(again);
    if (!back || back->code != request->code || !same(back->input, request->input) ||
        !same(back->output, request->output))
      std::abort();
  }
  return 0;
}
