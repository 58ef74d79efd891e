#pragma once
// The link test's counting rules, shared by the monitor's link test engine
// and the command line's link test (both send the library's test frames and
// read its answers), so both count alike:
//
// - every fourth frame (the first of each round) goes to the partner, the
//   others are broadcast;
// - an answer from the partner counts as received, its rates in four
//   classes (1, 2, 5.5 and 11 Mbit/s) at this end and at the partner;
// - once answers came, more than three frames sent beyond those answered
//   mean answers are missing;
// - lost frames are those sent and not answered, never below zero.

#include <cstddef>
#include <cstdint>

namespace rz::api {

enum RateClass : std::uint32_t { kRate1 = 0, kRate2 = 1, kRate5_5 = 2, kRate11 = 3 };
inline constexpr std::size_t kRateClasses = 4;

// The class of a rate code (units of 100 kbit/s); -1 for a code not counted.
int rate_class(std::uint8_t rate_code);

struct LinkTestCounters {
  std::uint32_t sent = 0;
  std::uint32_t received = 0;
  std::uint32_t local_rate[kRateClasses] = {};
  std::uint32_t partner_rate[kRateClasses] = {};
};

// Whether the next frame goes to the partner (else to everyone).
bool partner_frame_next(const LinkTestCounters& c);
// After a frame was sent: whether the partner's answers are missing.
bool answers_missing(const LinkTestCounters& c);
// An answer from the partner, with the rate codes of its two ends.
void count_partner_answer(LinkTestCounters* c, std::uint8_t local_rate_code,
                          std::uint8_t partner_rate_code);
std::uint32_t lost_frames(const LinkTestCounters& c);

}  // namespace rz::api
