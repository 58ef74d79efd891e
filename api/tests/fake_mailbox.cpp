/*
 * Stands in front of a card's responder: mailbox reads are served from a queue, and other requests
 * go on to the saved responder. Prepared answers wait in a second queue and join the first once an
 * action or diagnostic request succeeds. A helper packs numbered scan entries into notification
 * words.
 */
#include "api/tests/fake_mailbox.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace rz::api::testing {

// card_reply_ keeps the card's responder before the body replaces it; taken afterwards, it would
// lead back into reply. The lambda holds this, so the object must stay in place.
FakeMailbox::FakeMailbox(FakeCard& card) : card_(card), card_reply_(card.driver.responder) {
  card_.driver.responder = [this](rz::wire::RequestBlock& block) { return reply(block); };
}

bool FakeMailbox::reply(rz::wire::RequestBlock& block) {
  if (block.command == rz::wire::kCmdGetRecord && block.type == kMailbox) return read(block);
  const bool handled = card_reply_(block);
  const bool request =
      block.command == rz::wire::kCmdAction || block.command == rz::wire::kCmdSendDiag;
  if (handled && request && block.status == 0) {
    queue_.insert(queue_.end(), answers_.begin(), answers_.end());
    answers_.clear();
  }
  return handled;
}

bool FakeMailbox::read(rz::wire::RequestBlock& block) {
  block.status = 0;
  if (queue_.empty()) {
    block.length = 1;
    return true;
  }
  const Notification n = std::move(queue_.front());
  queue_.pop_front();
  const std::size_t words = std::min(n.data.size(), rz::wire::kBlockDataSize / 2);
  if (words > 0) std::memcpy(block.data, n.data.data(), words * 2);
  block.type = n.type;
  // Counts the type word too: 3 data words give 4. A preset length may claim more than was copied.
  block.length = n.length.value_or(static_cast<std::uint16_t>(words + 1));
  return true;
}

std::vector<std::uint16_t> scan_entries(std::size_t n) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t e[50] = {};
    const auto put16 = [&e](std::size_t at, std::uint16_t v) {
      e[at] = static_cast<std::uint8_t>(v);
      e[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    put16(0, static_cast<std::uint16_t>(i + 1));
    put16(2, 50);
    put16(4, static_cast<std::uint16_t>(100 + i));
    const std::uint8_t bssid[6] = {0x02, 0, 0, 0, 0, static_cast<std::uint8_t>(i + 1)};
    std::memcpy(e + 6, bssid, 6);
    put16(12, 100);
    put16(14, 1);
    const std::string ssid = "net" + std::to_string(i);
    // Bytes 18 to 49 hold the name, so at most 32 fit; entry 0 stores length 4 and net0.
    put16(16, static_cast<std::uint16_t>(ssid.size()));
    std::memcpy(e + 18, ssid.data(), ssid.size());
    bytes.insert(bytes.end(), e, e + 50);
  }
  std::vector<std::uint16_t> words((bytes.size() + 1) / 2);
  if (!bytes.empty()) std::memcpy(words.data(), bytes.data(), bytes.size());
  return words;
}

}  // namespace rz::api::testing
