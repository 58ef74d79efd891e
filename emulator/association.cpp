/*
 * Follows a port from search to connection, loss and roaming, driven by calls with the current
 * emulated time. restart takes over a configuration and starts the search; each step then looks at
 * the radio once and makes at most one transition. Transitions go through enter, whose time stamp
 * is what the search delay is measured from. A station qualifies by kind, network name and
 * encryption, and the strongest one heard wins.
 */
#include "emulator/association.h"

namespace rz::emu {

// The roam count is kept across a restart; the previous BSSID and network name are not.
void Association::restart(const LinkConfig& config, std::uint64_t now) {
  config_ = config;
  bssid_.reset();
  ssid_.clear();
  channel_ = config.own_channel;
  enter(config.radio_on ? kPortSearching : kPortDisabled, now);
}

void Association::stop() {
  status_ = kPortIdle;
  bssid_.reset();
  ssid_.clear();
}

void Association::enter(std::uint16_t status, std::uint64_t now) {
  status_ = status;
  since_ = now;
}

bool Association::matches(const Station& s) const {
  if (s.kind != StationKind::kAccessPoint) return false;
  // An empty desired name accepts an access point of any name.
  if (!config_.desired_ssid.empty() && s.ssid != config_.desired_ssid) return false;
  return s.encryption == config_.encryption;
}

const Station* Association::best_candidate(const Radio& radio, std::uint64_t now) const {
  const Station* best = nullptr;
  // Starts below zero so that a station with signal 0 can still be chosen. On equal signals the
  // earlier station stays.
  int best_signal = -1;
  for (const Station& s : radio.stations()) {
    if (!matches(s) || !radio.heard(s, now, config_.channel_list)) continue;
    const int signal = radio.levels(s, now).signal;
    if (signal > best_signal) {
      best = &s;
      best_signal = signal;
    }
  }
  return best;
}

const Station* Association::access_point(const Radio& radio) const {
  if (status_ != kPortConnected || !bssid_) return nullptr;
  return radio.find(*bssid_);
}

void Association::connect_to(const Station& ap, std::uint64_t now) {
  bssid_ = ap.address;
  ssid_ = ap.ssid;
  channel_ = ap.channel;
  enter(kPortConnected, now);
}

void Association::start_peer_to_peer(const Radio& radio, std::uint64_t now) {
  ssid_ = config_.desired_ssid.empty() ? config_.own_ssid : config_.desired_ssid;
  channel_ = config_.own_channel;
  // Join a station already running a network of that name, else start one
  // whose BSSID is the own address made locally administered.
  MacAddress id = config_.own_mac;
  // Sets the locally administered bit and clears the group bit of the first byte: 0x5B becomes
  // 0x5A, 0x00 becomes 0x02.
  id[0] = static_cast<std::uint8_t>((id[0] | 0x02) & ~0x01);
  for (const Station& s : radio.stations()) {
    if (s.kind == StationKind::kPeer && s.ssid == ssid_ &&
        radio.heard(s, now, config_.channel_list)) {
      id = s.address;
      channel_ = s.channel;
      break;
    }
  }
  bssid_ = id;
  enter(kPortPeerToPeer, now);
}

void Association::step_connected(const Radio& radio, std::uint64_t now) {
  const Station* ap = access_point(radio);
  if (!ap || !radio.heard(*ap, now, config_.channel_list)) {
    enter(kPortOutOfRange, now);
    return;
  }
  const int snr = radio.levels(*ap, now).snr();
  // With an SNR of 9 another access point must reach at least 15 to take over; at 10 or more none
  // is considered.
  if (snr >= kRoamBelowSnr) return;
  const Station* best = best_candidate(radio, now);
  if (best && best != ap && radio.levels(*best, now).snr() >= snr + kRoamGainDb) {
    ++roams_;
    connect_to(*best, now);
  }
}

void Association::step(const Radio& radio, std::uint64_t now) {
  // The subtraction is unsigned, so now must not be earlier than since_. A failed search leaves
  // since_ alone, and later steps try again without a new delay.
  const bool waited = now - since_ >= config_.search_ms;
  switch (status_) {
    case kPortSearching:
      if (!waited) return;
      if (config_.port_type == 3) {
        start_peer_to_peer(radio, now);
      } else if (const Station* ap = best_candidate(radio, now)) {
        connect_to(*ap, now);
      } else if (config_.create_ibss) {
        start_peer_to_peer(radio, now);
      }
      return;
    case kPortConnected:
      step_connected(radio, now);
      return;
    case kPortOutOfRange:
      if (!waited) return;
      if (const Station* ap = best_candidate(radio, now)) {
        // Coming back from out of range counts as a roam even when the same access point is found
        // again.
        ++roams_;
        connect_to(*ap, now);
      }
      return;
    default:
      return;
  }
}

}  // namespace rz::emu
