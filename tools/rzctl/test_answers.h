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
// Sends one test frame; false when the library refused it.
bool send_test_frame(const Mac& to, const Mac& own);

enum class MailboxRead { kEmpty, kOther, kAnswer };
// Takes one record from the mailbox. Other notifications (scan results, ...)
// are taken too: the mailbox hands each out once.
MailboxRead read_test_answer(TestAnswer* out);

}  // namespace rzctl
