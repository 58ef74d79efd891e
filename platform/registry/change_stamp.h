#pragma once
// A cheap test for "has the registry changed?": two equal stamps mean that
// no write was committed to the registry file in between, by this process or
// by any other. Callers that derive something from several reads (the
// driver's instance walk) keep it while the stamp stays the same.

#include <cstdint>

namespace rz::reg {

struct ChangeStamp {
  std::uint64_t connection = 0;  // the registry's connection: another after reset() or fork()
  std::int64_t version = 0;      // the file's data version, this connection's commits included
  bool operator==(const ChangeStamp&) const = default;
};

// The stamp of the registry the process's calls use (opened by the first
// call, for the device root current then); false when it cannot be told
// (the registry does not open): then nothing derived from it may be kept.
bool change_stamp(ChangeStamp* out);

}  // namespace rz::reg
