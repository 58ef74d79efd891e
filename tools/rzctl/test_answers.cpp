#include "tools/rzctl/test_answers.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

#include "rzapi.h"
#include "wire/record_types.h"

namespace rzctl {
namespace {

// The link-test frame: destination, source (the card's own address), then
// the fixed bytes that make a station answer, and the run's tag, which the
// station copies into its answer; 78 bytes as the library sends.
constexpr std::size_t kFrameBytes = 78;
constexpr std::uint8_t kFrameHeader[] = {0x00, 0x42, 0xAA, 0xAA, 0x03,
                                         0x00, 0x60, 0x1D, 0x00, 0x01};
constexpr std::size_t kFrameHeaderOffset = 12;
constexpr std::size_t kFrameTag = 23;

// The answer record, offsets from the record's start (length word at 0).
constexpr std::uint16_t kMailbox = rz::wire::rec::kMailbox;
constexpr std::uint16_t kAnswer = rz::wire::rec::kLinkTestAnswer;
constexpr std::uint16_t kAnswerWords = 64;     // the length offered for a read
constexpr std::uint16_t kShortestAnswer = 53;  // reaches the name's last byte
constexpr std::uint16_t kWholeAnswer = 64;     // holds the whole answer frame
constexpr std::size_t kLocalNoise = 10;
constexpr std::size_t kLocalSignal = 11;
constexpr std::size_t kLocalRate = 12;
constexpr std::size_t kSource = 56;  // the answering station
constexpr std::size_t kTag = 73;     // copied from the frame answered
constexpr std::size_t kName = 76;
constexpr std::size_t kNameBytes = 31;  // byte 107 is always the end
constexpr std::size_t kPartnerSignal = 108;
constexpr std::size_t kPartnerNoise = 109;
constexpr std::size_t kPartnerRate = 111;

// Records read before a run's first frame, at most: a card that keeps
// posting cannot hold the run.
constexpr int kMaxQueuedAtStart = 64;

// RZLtv declares one data word; the rest of the record's room follows it.
struct AnswerRoom {
  RZLtv ltv;
  std::uint16_t more[kAnswerWords - 2];
};
static_assert(sizeof(AnswerRoom) == 2 * (kAnswerWords + 1));
static_assert(kPartnerRate < sizeof(AnswerRoom) && kTag < sizeof(AnswerRoom));

// A tag for a run: never 0, and most unlikely the one of the run before.
std::uint8_t run_tag() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::uint64_t mixed =
      (static_cast<std::uint64_t>(now) ^ (static_cast<std::uint64_t>(::getpid()) << 32)) *
      0x9E3779B97F4A7C15ull;
  return static_cast<std::uint8_t>(1 + (mixed >> 56) % 255);
}

bool read_record(AnswerRoom* room) {
  room->ltv.len = kAnswerWords;
  room->ltv.type = kMailbox;
  return RZGenericGet(&room->ltv) == RZ_SUCCESS && room->ltv.type != kMailbox;
}

}  // namespace

std::optional<Mac> own_address() {
  Mac own{};
  if (RZOwnMACAddressGet(own.data()) != RZ_SUCCESS) return std::nullopt;
  return own;
}

TestRun::TestRun() : tag_(run_tag()) {
  AnswerRoom room{};
  for (int n = 0; n < kMaxQueuedAtStart; ++n) {
    if (!read_record(&room)) break;
  }
}

bool TestRun::send(const Mac& to, const Mac& own) const {
  std::array<std::uint8_t, kFrameBytes> f{};
  std::copy(to.begin(), to.end(), f.begin());
  std::copy(own.begin(), own.end(), f.begin() + 6);
  std::copy(std::begin(kFrameHeader), std::end(kFrameHeader), f.begin() + kFrameHeaderOffset);
  f[kFrameTag] = tag_;
  return RZGenericSendDiagMsg(f.data(), static_cast<std::uint32_t>(f.size())) == RZ_SUCCESS;
}

MailboxRead TestRun::read(TestAnswer* out) const {
  AnswerRoom room{};
  if (!read_record(&room)) return MailboxRead::kEmpty;
  if (room.ltv.type != kAnswer || room.ltv.len < kShortestAnswer) return MailboxRead::kOther;
  std::uint8_t bytes[sizeof room];
  std::memcpy(bytes, &room, sizeof room);
  if (bytes[kTag] != tag_) return MailboxRead::kOther;
  *out = TestAnswer{};
  std::copy_n(bytes + kSource, out->from.size(), out->from.begin());
  const auto* text = bytes + kName;
  out->name.assign(reinterpret_cast<const char*>(text),
                   static_cast<std::size_t>(std::find(text, text + kNameBytes, 0) - text));
  out->has_levels = room.ltv.len >= kWholeAnswer;
  if (out->has_levels) {
    out->local_signal = bytes[kLocalSignal];
    out->local_noise = bytes[kLocalNoise];
    out->local_rate = bytes[kLocalRate];
    out->partner_signal = bytes[kPartnerSignal];
    out->partner_noise = bytes[kPartnerNoise];
    out->partner_rate = bytes[kPartnerRate];
  }
  return MailboxRead::kAnswer;
}

}  // namespace rzctl
