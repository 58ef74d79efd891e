#include "tools/rzctl/station_names.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>

#include "rzapi.h"

namespace rzctl {
namespace {

// The link-test frame: destination, source (the card's own address), then
// the fixed bytes that make a station answer; 78 bytes as the library sends.
constexpr std::size_t kFrameBytes = 78;
constexpr std::uint8_t kFrameHeader[] = {0x00, 0x42, 0xAA, 0xAA, 0x03,
                                         0x00, 0x60, 0x1D, 0x00, 0x01};
constexpr std::size_t kFrameHeaderOffset = 12;

// The answer record, offsets from the record's start (length word at 0).
constexpr std::uint16_t kMailbox = 0x0820;
constexpr std::uint16_t kAnswer = 0x0822;
constexpr std::uint16_t kAnswerWords = 64;       // the length offered for a read
constexpr std::uint16_t kShortestAnswer = 53;    // reaches the name's last byte
constexpr std::size_t kAnswerSourceOffset = 56;  // the answering station
constexpr std::size_t kAnswerNameOffset = 76;
constexpr std::size_t kAnswerNameBytes = 31;     // byte 107 is always the end
constexpr auto kPoll = std::chrono::milliseconds(10);

using Frame = std::array<std::uint8_t, kFrameBytes>;

Frame test_frame(const Mac& to, const Mac& from) {
  Frame f{};
  std::copy(to.begin(), to.end(), f.begin());
  std::copy(from.begin(), from.end(), f.begin() + 6);
  std::copy(std::begin(kFrameHeader), std::end(kFrameHeader), f.begin() + kFrameHeaderOffset);
  return f;
}

// One mailbox read: the record as bytes, or empty when nothing is pending
// or the read failed.
struct MailboxRecord {
  std::uint16_t length = 0;
  std::uint16_t type = 0;
  std::array<std::uint8_t, 2 * (kAnswerWords + 1)> bytes{};
};

// RZLtv declares one data word; the rest of the record's room follows it.
struct AnswerRoom {
  RZLtv ltv;
  std::uint16_t more[kAnswerWords - 2];
};
static_assert(sizeof(AnswerRoom) == sizeof(MailboxRecord::bytes));

bool read_mailbox(MailboxRecord* out) {
  AnswerRoom room{};
  room.ltv.len = kAnswerWords;
  room.ltv.type = kMailbox;
  if (RZGenericGet(&room.ltv) != RZ_SUCCESS || room.ltv.type == kMailbox) return false;
  out->length = room.ltv.len;
  out->type = room.ltv.type;
  std::memcpy(out->bytes.data(), &room, sizeof room);
  return true;
}

// The name in an answer from one of the stations asked, 8-bit text.
bool take_answer(const MailboxRecord& r, std::span<const Mac> asked, Mac* who, std::string* name) {
  if (r.type != kAnswer || r.length < kShortestAnswer) return false;
  std::copy_n(r.bytes.begin() + kAnswerSourceOffset, who->size(), who->begin());
  if (std::find(asked.begin(), asked.end(), *who) == asked.end()) return false;
  const auto* text = r.bytes.data() + kAnswerNameOffset;
  const std::size_t n = std::find(text, text + kAnswerNameBytes, 0) - text;
  name->assign(reinterpret_cast<const char*>(text), n);
  return true;
}

}  // namespace

std::map<Mac, std::string> ask_station_names(std::span<const Mac> stations,
                                             std::chrono::milliseconds wait) {
  std::map<Mac, std::string> names;
  Mac own{};
  if (stations.empty() || RZOwnMACAddressGet(own.data()) != RZ_SUCCESS) return names;
  std::size_t sent = 0;
  for (const Mac& to : stations) {
    const Frame f = test_frame(to, own);
    if (RZGenericSendDiagMsg(f.data(), static_cast<std::uint32_t>(f.size())) == RZ_SUCCESS) ++sent;
  }
  if (sent == 0) return names;
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (names.size() < stations.size() && std::chrono::steady_clock::now() < deadline) {
    MailboxRecord r;
    if (!read_mailbox(&r)) {
      std::this_thread::sleep_for(kPoll);
      continue;
    }
    Mac who{};
    std::string name;
    // Other notifications (scan results, answers to someone else) are not
    // ours to keep: the mailbox hands each out once, as to the library.
    if (take_answer(r, stations, &who, &name)) names[who] = name;
  }
  return names;
}

}  // namespace rzctl
