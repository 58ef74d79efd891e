#pragma once
// An in-process card behind "UIL0:" for tests that need the exact exchange
// sequence or answers no real card gives (records longer than offered,
// failing statuses). Built on the driver channel's FakeDriver: every
// exchange is recorded. Records are kept as data words by type; a put
// stores, a get answers what is stored (length 0 for a record it lacks).

#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

#include "driver/tests/fake_driver.h"
#include "wire/record_types.h"
#include "wire/request_block.h"

namespace rz::api::testing {

// One request as the card saw it.
struct Exchange {
  std::uint16_t command;
  std::uint16_t type;
  bool operator==(const Exchange&) const = default;
};
void PrintTo(const Exchange& e, std::ostream* os);

inline constexpr Exchange kConnect{rz::wire::kCmdConnect, 0};
inline constexpr Exchange kDisconnect{rz::wire::kCmdDisconnect, 0};
inline constexpr Exchange kSupplierRangeRead{rz::wire::kCmdGetRecord,
                                             rz::wire::rec::kDriverSupRange};
inline constexpr Exchange kApply{rz::wire::kCmdAction, 128};
inline constexpr Exchange get(std::uint16_t type) { return {rz::wire::kCmdGetRecord, type}; }
inline constexpr Exchange put(std::uint16_t type) { return {rz::wire::kCmdPutRecord, type}; }

// What a library connect and disconnect cost on the wire: the open (connect,
// driver check, release), the claim, and the final disconnect.
inline const std::vector<Exchange> kOpenAndClaim = {kConnect, kSupplierRangeRead, kDisconnect,
                                                    kConnect};
inline const std::vector<Exchange> kFinalDisconnect = {kDisconnect};

class FakeCard {
 public:
  // Registers driver instance 1 in the current device root's registry and
  // serves "UIL0:" in process until destroyed.
  FakeCard();

  void set_record(std::uint16_t type, std::vector<std::uint16_t> data);
  // Answers reads of type with this length word whatever it holds.
  void claim_length(std::uint16_t type, std::uint16_t length);
  // The data words last stored for type (empty when none).
  std::vector<std::uint16_t> record(std::uint16_t type) const;

  // Status answered to gets and puts of one type, and to actions.
  std::map<std::uint16_t, std::uint16_t> record_status;
  std::uint16_t action_status = 0;

  std::vector<Exchange> exchanges() const;
  void clear_log();
  int open_devices() const { return driver.open_devices(); }

  rz::driver::testing::FakeDriver driver;

 private:
  bool reply(rz::wire::RequestBlock& block);

  std::map<std::uint16_t, std::vector<std::uint16_t>> records_;
  std::map<std::uint16_t, std::uint16_t> claimed_length_;
};

}  // namespace rz::api::testing
