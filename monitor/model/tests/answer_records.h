#pragma once
// Crafted test-frame answers (notification 0x0822) in the usual layout:
// frame data at record offset 4, SNAP header at record offset 64.

#include <cstdint>
#include <cstring>
#include <vector>

#include "monitor/model/test_frame.h"
#include "monitor/model/tests/scripted_agent.h"

namespace rz::model::testing {

struct Answer {
  const std::uint8_t* source;
  const char* name = "";
  std::uint8_t local_rate = 110;
  std::uint8_t partner_rate = 110;
  std::size_t descriptor_extra = 0;  // bytes between descriptor and frame
  std::size_t length_words = 0;      // 0: just long enough
  std::size_t bytes_held = 0;        // 0: as the length word says
  bool snap = true;
};

inline std::vector<std::uint8_t> AnswerRecord(const Answer& a) {
  const std::size_t frame_at = 4 + a.descriptor_extra;
  const std::size_t bytes = frame_at + answer::kFrameDataSize;
  const std::size_t words = a.length_words ? a.length_words : (bytes - 2 + 1) / 2;
  std::vector<std::uint8_t> r(std::max(bytes, 2 * words + 2));
  put16(r, 0, static_cast<std::uint16_t>(words));
  put16(r, 2, kTestAnswerRecord);
  std::uint8_t* f = &r[frame_at];
  f[answer::kLocalNoise] = 40;
  f[answer::kLocalSignal] = 90;
  f[answer::kLocalRate] = a.local_rate;
  std::memset(f + answer::kDestination, 0x02, 6);
  std::memcpy(f + answer::kSource, a.source, 6);
  if (a.snap) std::memcpy(f + answer::kSnap, kSnapHeader, sizeof kSnapHeader);
  std::strncpy(reinterpret_cast<char*>(f + answer::kName), a.name, 40);
  f[answer::kPartnerSignal] = 80;
  f[answer::kPartnerNoise] = 30;
  f[answer::kPartnerRate] = a.partner_rate;
  if (a.bytes_held) r.resize(a.bytes_held);
  return r;
}

}  // namespace rz::model::testing
