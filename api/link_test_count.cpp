#include "api/link_test_count.h"

namespace rz::api {
namespace {

constexpr std::uint32_t kFramesPerRound = 4;
constexpr std::uint32_t kMissingAfter = 3;

struct RateCode {
  std::uint8_t code;
  RateClass rate;
};
constexpr RateCode kRateCodes[] = {
    {10, kRate1}, {20, kRate2}, {50, kRate5_5}, {55, kRate5_5}, {80, kRate11}, {110, kRate11},
};

}  // namespace

int rate_class(std::uint8_t rate_code) {
  for (const RateCode& r : kRateCodes)
    if (r.code == rate_code) return static_cast<int>(r.rate);
  return -1;
}

bool partner_frame_next(const LinkTestCounters& c) { return c.sent % kFramesPerRound == 0; }

bool answers_missing(const LinkTestCounters& c) {
  return c.received > 0 && c.sent > c.received + kMissingAfter;
}

void count_partner_answer(LinkTestCounters* c, std::uint8_t local_rate_code,
                          std::uint8_t partner_rate_code) {
  ++c->received;
  const int local = rate_class(local_rate_code);
  const int remote = rate_class(partner_rate_code);
  if (local >= 0) ++c->local_rate[local];
  if (remote >= 0) ++c->partner_rate[remote];
}

std::uint32_t lost_frames(const LinkTestCounters& c) {
  return c.sent > c.received ? c.sent - c.received : 0;
}

}  // namespace rz::api
