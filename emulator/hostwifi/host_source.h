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

enum class ScanStart : std::uint8_t { kRefused, kStarted };

class HostSource {
 public:
  virtual ~HostSource() = default;
  // The link as it stands at now (ms since the driver started).
  virtual HostLink poll(std::uint64_t now_ms) = 0;
  // When the link may have changed next; nullopt: never again.
  virtual std::optional<std::uint64_t> next_poll(std::uint64_t now_ms) const = 0;
  // Asks the interface for a fresh scan. kStarted also when one already
  // runs (its end brings fresh results as well); kRefused when not
  // permitted or not possible. The results are read from the cache.
  virtual ScanStart trigger_scan() = 0;
  // A descriptor that becomes readable when the source has events (the
  // kernel's scan events); -1 without.
  virtual int event_fd() const { return -1; }
  // Reads the waiting events: true when a scan of the interface ended
  // (results in, or aborted) since the last call.
  virtual bool scan_finished() { return false; }
  // Switches the interface's power saving; false when that is not possible.
  virtual bool set_power_save(bool) { return false; }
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
  ScanStart trigger_scan() override { return ScanStart::kRefused; }
  std::string describe() const override;

 private:
  Recording recording_;
  std::string file_;
};

}  // namespace rz::emu::hostwifi
