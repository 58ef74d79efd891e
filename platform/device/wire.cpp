#include "platform/device/wire.h"

namespace rz::device::wire {
namespace {

constexpr std::size_t kWord = 4;

// Low byte first whatever the host's byte order: 0x170002 becomes 02 00 17 00.
void put_u32(std::vector<std::uint8_t>& msg, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) msg.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void store_u32(std::uint8_t* at, std::uint32_t v) {
  for (std::size_t i = 0; i < kWord; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Does no bounds check: the caller must have made sure that at + 4 bytes exist.
std::uint32_t get_u32(std::span<const std::uint8_t> msg, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < kWord; ++i) v |= std::uint32_t{msg[at + i]} << (8 * i);
  return v;
}

void put_bytes(std::vector<std::uint8_t>& msg, std::span<const std::uint8_t> bytes) {
  msg.insert(msg.end(), bytes.begin(), bytes.end());
}

}  // namespace

RequestWords request_words(std::uint32_t code, std::uint32_t input_size,
                           std::uint32_t output_size) {
  RequestWords w;
  store_u32(w.head.data(), code);
  store_u32(w.head.data() + kWord, input_size);
  store_u32(w.middle.data(), output_size);
  return w;
}

void encode_request(std::vector<std::uint8_t>& msg, std::uint32_t code,
                    std::span<const std::uint8_t> input, std::span<const std::uint8_t> output) {
  const RequestWords w = request_words(code, static_cast<std::uint32_t>(input.size()),
                                       static_cast<std::uint32_t>(output.size()));
  msg.clear();
  msg.reserve(kRequestWordBytes + input.size() + output.size());
  put_bytes(msg, w.head);
  put_bytes(msg, input);
  put_bytes(msg, w.middle);
  put_bytes(msg, output);
}

void encode_reply(std::vector<std::uint8_t>& msg, bool ok, std::uint32_t returned,
                  std::span<const std::uint8_t> output) {
  msg.clear();
  msg.reserve(2 * kWord + output.size());
  put_u32(msg, ok ? 1u : 0u);
  put_u32(msg, returned);
  put_bytes(msg, output);
}

std::optional<RequestView> decode_request(std::span<const std::uint8_t> msg) {
  // Sizes are checked against what is left, never added up first, so no
  // size field can make an offset wrap.
  if (msg.size() > kMaxMessage || msg.size() < 3 * kWord) return std::nullopt;
  RequestView view;
  view.code = get_u32(msg, 0);
  const std::size_t n = get_u32(msg, kWord);
  std::size_t at = 2 * kWord;
  // Keeps 4 bytes back for the output size, so the read of m below is in bounds. The subtraction
  // cannot wrap, as the message has at least 12 bytes.
  if (n > msg.size() - at - kWord) return std::nullopt;
  view.input = msg.subspan(at, n);
  at += n;
  const std::size_t m = get_u32(msg, at);
  at += kWord;
  // Equality also refuses trailing bytes. In a 21-byte message with n = 4, at is 16 here and m
  // must be 5.
  if (m != msg.size() - at) return std::nullopt;
  view.output = msg.subspan(at, m);
  return view;
}

std::optional<ReplyView> decode_reply(std::span<const std::uint8_t> msg) {
  if (msg.size() > kMaxMessage || msg.size() < 2 * kWord) return std::nullopt;
  const std::uint32_t ok = get_u32(msg, 0);
  if (ok > 1) return std::nullopt;
  ReplyView view;
  view.ok = ok == 1;
  view.returned = get_u32(msg, kWord);
  // A reply has no output size field; whatever follows the first 8 bytes is the output.
  view.output = msg.subspan(2 * kWord);
  if (view.returned > view.output.size()) return std::nullopt;
  return view;
}

}  // namespace rz::device::wire
