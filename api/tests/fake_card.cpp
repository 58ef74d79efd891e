#include "api/tests/fake_card.h"

#include <algorithm>
#include <cstring>

#include "regaccess/reg_access.h"

namespace rz::api::testing {

void PrintTo(const Exchange& e, std::ostream* os) {
  *os << "{cmd " << e.command << ", type 0x" << std::hex << e.type << std::dec << "}";
}

FakeCard::FakeCard() {
  rz::regaccess::reg_write_number(rz::reg::kLocalMachine, u"Comm\\RZZEB521\\Parms", u"BusType", 8);
  // The lambda keeps the this pointer, so a FakeCard must stay where it was built; a copy would
  // still answer from the old object.
  driver.responder = [this](rz::wire::RequestBlock& block) { return reply(block); };
}

void FakeCard::set_record(std::uint16_t type, std::vector<std::uint16_t> data) {
  records_[type] = std::move(data);
}

void FakeCard::claim_length(std::uint16_t type, std::uint16_t length) {
  claimed_length_[type] = length;
}

std::vector<std::uint16_t> FakeCard::record(std::uint16_t type) const {
  auto it = records_.find(type);
  return it == records_.end() ? std::vector<std::uint16_t>{} : it->second;
}

std::vector<Exchange> FakeCard::exchanges() const {
  std::vector<Exchange> out;
  for (const auto& s : driver.seen) out.push_back({s.command, s.type});
  return out;
}

void FakeCard::clear_log() {
  driver.seen.clear();
  driver.blocks.clear();
}

bool FakeCard::reply(rz::wire::RequestBlock& block) {
  constexpr std::size_t kMaxWords = rz::wire::kBlockDataSize / 2;
  const auto status = record_status.find(block.type);
  switch (block.command) {
    case rz::wire::kCmdGetRecord: {
      // Checked before operator[] is used, which would insert an empty record and change later
      // answers from length 0 to length 1.
      if (!records_.contains(block.type)) {
        if (block.type == kSupplierRangeRead.type) return driver.default_reply(block);
        block.length = 0;
        block.status = status != record_status.end() ? status->second : 0;
        return true;
      }
      const auto& data = records_[block.type];
      const std::size_t words = std::min(data.size(), kMaxWords);
      std::memcpy(block.data, data.data(), words * 2);
      // Reached only when a record is stored, so a claimed length alone has no effect. Without a
      // claim the length is one more than the data words: 3 words answer 4.
      auto claimed = claimed_length_.find(block.type);
      block.length = claimed != claimed_length_.end() ? claimed->second
                                                      : static_cast<std::uint16_t>(words + 1);
      block.status = status != record_status.end() ? status->second : 0;
      return true;
    }
    case rz::wire::kCmdPutRecord: {
      const std::size_t words =
          block.length == 0 ? 0 : std::min<std::size_t>(block.length - 1, kMaxWords);
      std::vector<std::uint16_t>& stored = records_[block.type];
      stored.resize(words);
      std::memcpy(stored.data(), block.data, words * 2);
      // A failing status does not undo the put: the data is already stored.
      block.status = status != record_status.end() ? status->second : 0;
      return true;
    }
    case rz::wire::kCmdAction:
      block.status = action_status;
      return true;
    default:
      return driver.default_reply(block);
  }
}

}  // namespace rz::api::testing
