#pragma once
// The notification mailbox of an in-process card: reads of record 0x0820
// hand out the pending notifications oldest first, then answer with type
// 0x0820 and no data, as the driver does. Everything else goes to the card;
// the answers a test gives for the next request become pending when the
// card accepts that request.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "api/tests/fake_card.h"
#include "wire/record_types.h"

namespace rz::api::testing {

inline constexpr std::uint16_t kMailbox = rz::wire::rec::kMailbox;
inline constexpr std::uint16_t kScanResults = rz::wire::rec::kScanResults;
inline constexpr std::uint16_t kLinkTestAnswer = rz::wire::rec::kLinkTestAnswer;
inline constexpr Exchange kMailboxRead{rz::wire::kCmdGetRecord, kMailbox};
inline constexpr Exchange kScanAction{rz::wire::kCmdAction, 6};
inline constexpr Exchange kDiagMessage{rz::wire::kCmdSendDiag, 0};

struct Notification {
  std::uint16_t type;
  std::vector<std::uint16_t> data;
  // The length word the driver reports; default: the data words + 1.
  std::optional<std::uint16_t> length;
};

class FakeMailbox {
 public:
  // Takes over the mailbox reads of card for its lifetime (which must not
  // outlast the card).
  explicit FakeMailbox(FakeCard& card);

  // The card's answer to the next request: pending from the moment the
  // card accepts a scan action or a diagnostic message.
  void answer(Notification n) { answers_.push_back(std::move(n)); }
  // Pending already: left over from an earlier request.
  void post(Notification n) { queue_.push_back(std::move(n)); }
  std::size_t pending() const { return queue_.size(); }

 private:
  bool reply(rz::wire::RequestBlock& block);
  bool read(rz::wire::RequestBlock& block);

  FakeCard& card_;
  rz::driver::testing::Responder card_reply_;
  std::deque<Notification> queue_;
  std::deque<Notification> answers_;
};

// Scan results of n entries: entry i (from 0) on channel i + 1, noise 50,
// signal 100 + i, BSSID 02:00:00:00:00:i+1, beacon interval 100,
// capability 1, SSID "net<i>".
std::vector<std::uint16_t> scan_entries(std::size_t n);

}  // namespace rz::api::testing
