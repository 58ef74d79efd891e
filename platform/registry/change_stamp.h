#pragma once
// A cheap test for "has the registry changed?": two equal stamps mean that
// no write was committed to the registry file in between, by this process or
// by any other. Callers that derive something from several reads (the
// driver's instance walk) keep it while the stamp stays the same.

#include <cstdint>

namespace rz::reg {

struct ChangeStamp {
  std::uint64_t connection = 0;  // the watching connection: a new one for another file
  std::int64_t version = 0;      // SQLite's data version as that connection sees it
  bool operator==(const ChangeStamp&) const = default;
};

// The stamp of the registry of the current device root; false when it cannot
// be told (no registry file yet, or it does not open): then nothing derived
// from it may be kept.
bool change_stamp(ChangeStamp* out);

}  // namespace rz::reg
