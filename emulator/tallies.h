#pragma once
// The card's 28 frame counters (record 0xF100: 28 little-endian 32-bit
// values). Only frames the emulator really exchanges are counted.

#include <array>
#include <cstdint>

#include "emulator/record_words.h"

namespace rz::emu {

enum Tally : std::size_t {
  kTxUnicastFrames,
  kTxMulticastFrames,
  kTxFragments,
  kTxUnicastOctets,
  kTxMulticastOctets,
  kTxDeferredTransmissions,
  kTxSingleRetryFrames,
  kTxMultipleRetryFrames,
  kTxRetryLimitExceeded,  // unicast frames nobody acknowledged
  kTxDiscards,
  kRxUnicastFrames,
  kRxMulticastFrames,
  kRxFragments,
  kRxUnicastOctets,
  kRxMulticastOctets,
  kRxFcsErrors,
  kRxDiscardsNoBuffer,
  kTxDiscardsWrongSa,
  kRxDiscardsWepUndecryptable,
  kRxMessageInMsgFragments,
  kRxMessageInBadMsgFragments,
  kRxDiscardsWepIcvError,
  kRxDiscardsWepExcluded,
  kTxScans,
  kRxScanEntries,
  kTxTestFrames,
  kRxTestAnswers,
  kTestAnswersLost,  // test frames a lossy partner did not answer
  kTallyCount,
};
static_assert(kTallyCount == 28);

class Tallies {
 public:
  void add(Tally t, std::uint32_t n = 1) { counts_[t] += n; }
  std::uint32_t get(Tally t) const { return counts_[t]; }
  void reset() { counts_.fill(0); }
  // Record contents: 56 data words.
  Words words() const;

 private:
  std::array<std::uint32_t, kTallyCount> counts_{};
};

}  // namespace rz::emu
