#pragma once
// Record reads and writes as the driver answers them.
//
// A read reports the record's true length, which may exceed the length the
// caller offered; only min(offered, true) - 1 data words are filled. A type
// the card does not have answers status 8 with length 0. Reading the
// mailbox (0x0820) takes the oldest notification, with its own type, or
// answers type 0x0820 with length 1 when none is pending.

#include <cstdint>
#include <functional>
#include <span>

#include "emulator/card.h"
#include "emulator/mailbox.h"
#include "emulator/record_faults.h"

namespace rz::emu {

struct ReadReply {
  std::uint16_t status = 0;
  std::uint16_t type = 0;
  std::uint16_t length = 0;  // the length word of the reply
  Words fill;                // data words to put into the block
};

class RecordService {
 public:
  using LiveSource = std::function<std::optional<Words>(std::uint16_t type)>;
  using AfterWrite = std::function<void(std::uint16_t type)>;

  RecordService(Card& card, Mailbox& mailbox, const RecordFaults& faults, LiveSource live,
                AfterWrite after_write)
      : card_(card),
        mailbox_(mailbox),
        faults_(faults),
        live_(std::move(live)),
        after_write_(std::move(after_write)) {}

  ReadReply read(std::uint16_t type, std::uint16_t offered_length);
  std::uint16_t write(std::uint16_t type, std::span<const std::uint16_t> data);

 private:
  // The record as it stands: type and data; nullopt when the card has none.
  std::optional<Notification> lookup(std::uint16_t type);

  Card& card_;
  Mailbox& mailbox_;
  const RecordFaults& faults_;
  LiveSource live_;
  AfterWrite after_write_;
};

}  // namespace rz::emu
