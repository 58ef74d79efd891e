#include "monitor/model/stale_notices.h"

namespace rz::model {

namespace {

// More than the agent ever queues after a poll.
constexpr int kMaxDropped = 16;
// The tag byte of the monitor's test frames, copied into their answers.
constexpr std::uint16_t kOwnFrameTag = 0;

}  // namespace

void DropStaleNotices(AdapterAccess* agent, std::uint16_t record_type) {
  // The notice itself is not kept: its length and type words are enough room.
  std::uint8_t head[4];
  for (int n = 0; n < kMaxDropped; ++n) {
    if (agent->TakeNotice(record_type, head, sizeof head, kOwnFrameTag) != S_OK) return;
  }
}

}  // namespace rz::model
