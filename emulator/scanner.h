#pragma once
// Scans (action 6): the card listens on every channel of its channel list
// and, after the scan delay, posts one scan result notification (0xF101)
// with the stations heard, filtered by the scan SSID (0xFCB2) or, on older
// station firmware without that record, by the desired SSID (0xFC02). A scan
// asked for while one runs is part of that one.

#include <cstdint>

#include "emulator/association.h"
#include "emulator/card.h"
#include "emulator/mailbox.h"
#include "emulator/radio.h"
#include "emulator/scheduler.h"
#include "emulator/tallies.h"

namespace rz::emu {

class Scanner {
 public:
  Scanner(const Radio& radio, const Card& card, const Association& link, Tallies& tallies,
          Mailbox& mailbox, Scheduler& scheduler)
      : radio_(radio),
        card_(card),
        link_(link),
        tallies_(tallies),
        mailbox_(mailbox),
        scheduler_(scheduler) {}

  void start(std::uint64_t now_ms, std::uint32_t delay_ms);
  bool running() const { return running_; }
  void cancel() { running_ = false; }

 private:
  void finish(const std::string& filter, std::uint64_t now_ms);

  const Radio& radio_;
  const Card& card_;
  const Association& link_;
  Tallies& tallies_;
  Mailbox& mailbox_;
  Scheduler& scheduler_;
  bool running_ = false;
};

}  // namespace rz::emu
