#include "emulator/tallies.h"

namespace rz::emu {

const char* tally_name(Tally t) {
  static constexpr const char* kNames[kTallyCount] = {
      "TxUnicastFrames",
      "TxMulticastFrames",
      "TxFragments",
      "TxUnicastOctets",
      "TxMulticastOctets",
      "TxDeferredTransmissions",
      "TxSingleRetryFrames",
      "TxMultipleRetryFrames",
      "TxRetryLimitExceeded",
      "TxDiscards",
      "RxUnicastFrames",
      "RxMulticastFrames",
      "RxFragments",
      "RxUnicastOctets",
      "RxMulticastOctets",
      "RxFCSErrors",
      "RxDiscardsNoBuffer",
      "TxDiscardsWrongSA",
      "RxDiscardsWEPUndecryptable",
      "RxMessageInMsgFragments",
      "RxMessageInBadMsgFragments",
      "RxDiscardsWEPICVError",
      "RxDiscardsWEPExcluded",
      "TxScans",
      "RxScanEntries",
      "TxTestFrames",
      "RxTestAnswers",
      "TestAnswersLost",
  };
  return t < kTallyCount ? kNames[t] : "?";
}

Words Tallies::words() const {
  Words w;
  w.reserve(2 * kTallyCount);
  for (std::uint32_t c : counts_) {
    w.push_back(static_cast<std::uint16_t>(c));
    w.push_back(static_cast<std::uint16_t>(c >> 16));
  }
  return w;
}

}  // namespace rz::emu
