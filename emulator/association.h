#pragma once
// The port's association state machine. Configuration takes effect when it
// is applied (action 128, or the driver loading); from then on the port
// follows the radio environment in steps of emulated time:
//
//   apply ─► 1 disabled                  (radio switched off)
//   apply ─► 2 searching ── search time ─► 4 connected   (strongest matching access point)
//                         └─────────────► 3 peer-to-peer (port type 3, or no access point
//                                                          and "create IBSS" set)
//   4 ── access point fades below hearing or vanishes ─► 5 out of range
//   5 ── search time, a matching access point heard ───► 4 (roamed)
//   4 ── current one weak, another much stronger ──────► 4 with the new BSSID (roamed)

#include <cstdint>
#include <optional>
#include <string>

#include "emulator/radio.h"

namespace rz::emu {

enum PortStatus : std::uint16_t {
  kPortIdle = 0,
  kPortDisabled = 1,
  kPortSearching = 2,
  kPortPeerToPeer = 3,
  kPortConnected = 4,
  kPortOutOfRange = 5,
};

// Roaming to a stronger access point happens only while the current one
// is weak, and only for a clear gain, so the port does not flap.
inline constexpr int kRoamBelowSnr = 10;
inline constexpr int kRoamGainDb = 6;

// The configuration the port runs with, taken from the card's records when
// it is applied.
struct LinkConfig {
  std::uint16_t port_type = 1;
  std::string desired_ssid;
  std::string own_ssid;
  std::uint16_t own_channel = 10;
  bool encryption = false;
  bool create_ibss = false;
  bool radio_on = true;
  MacAddress own_mac{};
  std::uint16_t channel_list = 0x3FFF;
  std::uint32_t search_ms = 300;
};

class Association {
 public:
  void restart(const LinkConfig& config, std::uint64_t now);
  void stop();  // driver gone: port idle
  void step(const Radio& radio, std::uint64_t now);

  std::uint16_t port_status() const { return status_; }
  bool connected() const { return status_ == kPortConnected || status_ == kPortPeerToPeer; }
  const std::optional<MacAddress>& bssid() const { return bssid_; }
  const std::string& ssid() const { return ssid_; }
  std::uint16_t channel() const { return channel_; }
  const LinkConfig& config() const { return config_; }
  std::uint32_t roams() const { return roams_; }

  // The access point connected to, if it is still in the environment.
  const Station* access_point(const Radio& radio) const;
  bool matches(const Station& s) const;

 private:
  const Station* best_candidate(const Radio& radio, std::uint64_t now) const;
  void connect_to(const Station& ap, std::uint64_t now);
  void enter(std::uint16_t status, std::uint64_t now);
  void start_peer_to_peer(const Radio& radio, std::uint64_t now);
  void step_connected(const Radio& radio, std::uint64_t now);

  LinkConfig config_;
  std::uint16_t status_ = kPortIdle;
  std::uint64_t since_ = 0;
  std::optional<MacAddress> bssid_;
  std::string ssid_;
  std::uint16_t channel_ = 0;
  std::uint32_t roams_ = 0;
};

}  // namespace rz::emu
