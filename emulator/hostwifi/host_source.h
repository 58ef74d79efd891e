#pragma once
// Where the host driver's link comes from: the machine's interface through
// nl80211, or a recording played back with its timing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "emulator/hostwifi/host_link.h"
#include "emulator/hostwifi/recording.h"

namespace rz::emu::hostwifi {

class HostSource {
 public:
  virtual ~HostSource() = default;
  // The link as it stands at now (ms since the driver started).
  virtual HostLink poll(std::uint64_t now_ms) = 0;
  // When the link may have changed next; nullopt: never again.
  virtual std::optional<std::uint64_t> next_poll(std::uint64_t now_ms) const = 0;
  // Asks the interface for a fresh scan; false when that is not permitted
  // or not possible. The scan results read later come from the cache.
  virtual bool trigger_scan() = 0;
  // "wlan0", or "replay of FILE (wlan0)".
  virtual std::string describe() const = 0;
};

// Plays a recording: at every moment the last poll recorded at or before
// it (the first one before that).
class ReplaySource : public HostSource {
 public:
  ReplaySource(Recording recording, std::string file)
      : recording_(std::move(recording)), file_(std::move(file)) {}
  HostLink poll(std::uint64_t now_ms) override;
  std::optional<std::uint64_t> next_poll(std::uint64_t now_ms) const override;
  bool trigger_scan() override { return false; }
  std::string describe() const override;

 private:
  Recording recording_;
  std::string file_;
};

}  // namespace rz::emu::hostwifi
