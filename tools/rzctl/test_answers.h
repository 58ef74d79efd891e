#pragma once
// The link-test frame and its answers through the library: the frame goes
// out with RZGenericSendDiagMsg, the answers (record 0x0822) come from the
// driver's notification mailbox (record 0x0820) with RZGenericGet. Used to
// ask stations their names and for the link test.

#include <cstdint>
#include <optional>
#include <string>

#include "tools/rzctl/values.h"

namespace rzctl {

inline constexpr Mac kBroadcastAddress = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

struct TestAnswer {
  Mac from{};
  std::string name;  // 8-bit, as the station sent it
  // Raw levels and rate codes (units of 100 kbit/s) at this station when the
  // answer arrived, and at the station when it heard the test frame.
  bool has_levels = false;  // the record holds the whole answer frame
  std::uint8_t local_signal = 0, local_noise = 0, local_rate = 0;
  std::uint8_t partner_signal = 0, partner_noise = 0, partner_rate = 0;
};

// The card's own address for the frames; nullopt when it cannot be read.
std::optional<Mac> own_address();

enum class MailboxRead { kEmpty, kOther, kAnswer };

// One run of test frames and their answers (a link test, a round of name
// requests). Only answers to its own frames count: its frames carry a tag
// of their own, which a station copies into its answer, so an answer to a
// frame of an earlier run cut short, or of another program (the monitor's
// and the library's frames carry tag 0), is told apart even when it comes
// late; and whatever was queued when the run began is dropped.
class TestRun {
 public:
  TestRun();

  // Sends one test frame; false when the library refused it.
  bool send(const Mac& to, const Mac& own) const;
  // Takes one record from the mailbox. Other notifications (scan results,
  // answers to frames not of this run) are taken too: the mailbox hands
  // each out once.
  MailboxRead read(TestAnswer* out) const;

 private:
  std::uint8_t tag_;
};

}  // namespace rzctl
