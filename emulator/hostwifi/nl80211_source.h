#pragma once
// The machine's Wi-Fi interface through nl80211 (libnl). Every poll reads
// the interface's flags from the network device, then asks nl80211 for the
// interface, its stations, the channel surveys and the cached scan results;
// each reply is decoded into the link and, when recording, saved.

#include <memory>
#include <string>

#include "emulator/hostwifi/host_source.h"
#include "platform/base/result.h"

struct nl_cb;
struct nl_msg;
struct nl_sock;

namespace rz::emu::hostwifi {

inline constexpr std::uint64_t kPollIntervalMs = 1000;

struct ScanEnd {
  std::uint32_t ifindex = 0;
  bool ended = false;
};

class Nl80211Source : public HostSource {
 public:
  // An error of one line says why: no such interface, nl80211 missing, not
  // a wireless interface.
  static Result<std::unique_ptr<Nl80211Source>> open(const std::string& interface,
                                                     RecordingWriter* recorder);
  // A source for an interface nl80211 says nothing of (a wired one that a
  // supplicant serves): only its flags are read; every nl80211 request fails
  // as it would.
  static std::unique_ptr<Nl80211Source> flags_only(const std::string& interface,
                                                   RecordingWriter* recorder);
  ~Nl80211Source() override;
  Nl80211Source(const Nl80211Source&) = delete;
  Nl80211Source& operator=(const Nl80211Source&) = delete;

  HostLink poll(std::uint64_t now_ms) override;
  std::optional<std::uint64_t> next_poll(std::uint64_t now_ms) const override {
    return now_ms + kPollIntervalMs;
  }
  ScanStart trigger_scan() override;
  int event_fd() const override;
  bool scan_finished() override;
  bool set_power_save(bool on) override;
  std::string describe() const override { return interface_; }

 private:
  Nl80211Source(nl_sock* sock, int family, std::string interface, RecordingWriter* recorder)
      : sock_(sock), family_(family), interface_(std::move(interface)), recorder_(recorder) {}
  // One request to nl80211 for the interface (add_attributes puts more than
  // its index); 0 or a negative error. The replies land in link (when
  // given) and in replies.
  int exchange(int command, int flags, HostLink* link,
               std::vector<std::vector<std::uint8_t>>* replies,
               void (*add_attributes)(nl_msg*) = nullptr);
  // Joins the kernel's scan events; without them a scan's notice carries
  // the cache as it stands.
  void listen_for_scans();

  nl_sock* sock_;  // nullptr: flags only
  int family_;
  std::string interface_;
  RecordingWriter* recorder_;
  nl_sock* events_ = nullptr;  // the "scan" multicast group
  nl_cb* events_cb_ = nullptr;
  ScanEnd scan_end_;           // what events_cb_ found
};

// The interface's flags from the network device (no privilege needed).
LinkFlags read_link_flags(const std::string& interface);

}  // namespace rz::emu::hostwifi
