/*
 * Sends a frame to the stations in reach and brings back their answers as mailbox notifications.
 * transmit tallies the frame and picks the stations that hear it, offer updates a station's counts
 * and schedules its answer, and deliver builds and posts that answer when it falls due. The
 * per-station counts last until reset, which does not cancel answers already scheduled.
 */
#include "emulator/link_tester.h"

#include <vector>

namespace rz::emu {

void LinkTester::count_sent(std::span<const std::uint8_t> frame, bool unicast) {
  tallies_.add(unicast ? kTxUnicastFrames : kTxMulticastFrames);
  tallies_.add(unicast ? kTxUnicastOctets : kTxMulticastOctets,
               static_cast<std::uint32_t>(frame.size()));
  tallies_.add(kTxFragments);
}

void LinkTester::transmit(std::span<const std::uint8_t> frame, std::uint64_t now) {
  // Twelve bytes cover both addresses. A frame refused here counts as a discard and not as sent.
  if (!link_.connected() || frame.size() < 12) {
    tallies_.add(kTxDiscards);
    return;
  }
  MacAddress dest{};
  std::copy_n(frame.begin(), dest.size(), dest.begin());
  const bool unicast = !is_group_address(dest);
  count_sent(frame, unicast);
  const auto test = parse_test_frame(frame);
  if (test) tallies_.add(kTxTestFrames);
  bool acknowledged = false;
  for (const Station& s : radio_.stations()) {
    if (unicast && s.address != dest) continue;
    if (s.channel != link_.channel() || !radio_.heard(s, now, link_.config().channel_list))
      continue;
    // Hearing the frame is enough, even for a station that answers no link tests, so a unicast
    // frame to it does not count as a retry failure.
    acknowledged = true;
    if (test && s.answers_link_test) offer(s, frame, now);
  }
  if (unicast && !acknowledged) tallies_.add(kTxRetryLimitExceeded);
}

bool LinkTester::offer(const Station& s, std::span<const std::uint8_t> frame, std::uint64_t now) {
  // The first frame to a station creates its entry with zero counts. Frames left unanswered still
  // count as received, which keeps the loss pattern advancing.
  PartnerCounts& c = counts_[s.address];
  ++c.received;
  if (loses_frame(c.received, s.loss_percent)) {
    ++c.unanswered;
    tallies_.add(kTestAnswersLost);
    return false;
  }
  // The answer reports the station's counts as of this frame.
  std::vector<std::uint8_t> copy(frame.begin(), frame.end());
  // The event runs after this call returns, so it holds the address, bytes and counts by value
  // instead of referring to the station or the caller's span.
  const MacAddress who = s.address;
  scheduler_.at(now + s.answer_delay_ms, EventGroup::kDriver,
                [this, who, copy = std::move(copy), counts = c, due = now + s.answer_delay_ms] {
                  deliver(who, copy, counts, due);
                });
  return true;
}

void LinkTester::deliver(const MacAddress& who, const std::vector<std::uint8_t>& bytes,
                         const PartnerCounts& counts, std::uint64_t now) {
  const Station* s = radio_.find(who);
  const auto frame = parse_test_frame(bytes);
  // The station may have gone, or the card lost its link, while the answer
  // was on its way.
  if (!s || !frame || !link_.connected()) return;
  // Levels are read at the due time, so a level curve may have moved since the frame was sent. The
  // parsed payload points into bytes, which lasts until this call ends.
  AnswerInput in{&*frame, s, radio_.levels(*s, now), radio_.remote_levels(*s, now), now, counts};
  Notification answer = build_answer(in);
  tallies_.add(kRxUnicastFrames);
  tallies_.add(kRxFragments);
  tallies_.add(kRxUnicastOctets, static_cast<std::uint32_t>(answer.data.size() * 2));
  tallies_.add(kRxTestAnswers);
  mailbox_.post(std::move(answer));
}

}  // namespace rz::emu
