#pragma once
// A recording of what the host driver saw: JSON lines, the first naming the
// format and the interface, then per poll one "link" line (the interface's
// flags, which are not nl80211's) followed by every nl80211 reply decoded in
// that poll, as the netlink message's bytes in hex. Each line carries the
// milliseconds since the recording began, so a replay keeps the timing.
// What was said to and by wpa_supplicant (an apply's commands and replies,
// its events) is kept as "supplicant" lines, keys as [REMOVED]; a replay
// passes over them.
//
//   {"format": "rzcardd-wifi-recording", "version": 1, "interface": "wlan0"}
//   {"at_ms": 0, "link": {"present": true, "up": true, "blocked": false}}
//   {"at_ms": 0, "nl80211": "4c0000001c00..."}
//   {"at_ms": 1200, "supplicant": "> SET_NETWORK 3 wep_key0 [REMOVED]"}

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "emulator/hostwifi/host_link.h"
#include "platform/base/result.h"

struct nlmsghdr;

namespace rz::emu::hostwifi {

struct RecordedPoll {
  std::uint64_t at_ms = 0;
  LinkFlags flags;
  std::vector<std::vector<std::uint8_t>> replies;
};

struct Recording {
  std::string interface;
  std::vector<RecordedPoll> polls;
};

class RecordingWriter {
 public:
  RecordingWriter() = default;
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // Starts the recording in a new file beside path; path itself is left
  // alone until commit(), so a start that fails keeps an earlier recording
  // whole. A symbolic link at path is refused.
  Status open(const std::filesystem::path& path, const std::string& interface);
  // Once serving: the recording takes path's place (and goes on growing).
  Status commit();
  bool is_open() const { return file_ != nullptr; }
  void poll(std::uint64_t at_ms, const LinkFlags& flags);
  void reply(std::uint64_t at_ms, std::span<const std::uint8_t> message);
  // A line already cleared of keys.
  void supplicant(std::uint64_t at_ms, const std::string& line);

 private:
  void line(const std::string& text);
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::filesystem::path temporary_;  // empty once committed
};

// The whole recording; an error reads "FILE:LINE: reason". A line is at
// most kMaxRecordingLine bytes: a file without newlines (a device, a
// damaged file) is refused there instead of read whole into memory.
inline constexpr std::size_t kMaxRecordingLine = 1024 * 1024;
Result<Recording> read_recording(const std::filesystem::path& path);

// The host link one recorded poll describes (its replies decoded).
HostLink link_of(const RecordedPoll& poll);

// The bytes of a netlink message as it lies in memory.
std::span<const std::uint8_t> message_bytes(const nlmsghdr* message);

}  // namespace rz::emu::hostwifi
