#pragma once
// Frames the card transmits (diagnostic messages of type 0) and the answers
// of the stations that hear them. A frame goes out only while the port is
// connected (to an access point or peer-to-peer); stations hear it on the
// card's current channel. Test frames to the broadcast address are answered
// by every station that answers link tests, a unicast one by the station
// with that address; frames to an address nobody has get no answer.

#include <cstdint>
#include <map>
#include <span>

#include "emulator/association.h"
#include "emulator/link_test_frame.h"
#include "emulator/mailbox.h"
#include "emulator/radio.h"
#include "emulator/scheduler.h"
#include "emulator/tallies.h"

namespace rz::emu {

class LinkTester {
 public:
  LinkTester(const Radio& radio, const Association& link, Tallies& tallies, Mailbox& mailbox,
             Scheduler& scheduler)
      : radio_(radio), link_(link), tallies_(tallies), mailbox_(mailbox), scheduler_(scheduler) {}

  void transmit(std::span<const std::uint8_t> frame, std::uint64_t now_ms);
  void reset() { counts_.clear(); }
  const std::map<MacAddress, PartnerCounts>& counts() const { return counts_; }

 private:
  void count_sent(std::span<const std::uint8_t> frame, bool unicast);
  bool offer(const Station& s, std::span<const std::uint8_t> frame, std::uint64_t now_ms);
  void deliver(const MacAddress& station, const std::vector<std::uint8_t>& frame,
               const PartnerCounts& counts, std::uint64_t now_ms);

  const Radio& radio_;
  const Association& link_;
  Tallies& tallies_;
  Mailbox& mailbox_;
  Scheduler& scheduler_;
  std::map<MacAddress, PartnerCounts> counts_;
};

}  // namespace rz::emu
