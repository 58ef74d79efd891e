/*
 * Turns one poll of the host's interface into the values the card's records hold. The port status
 * is worked out from link flags, mode, stations and scan entries, and the lookups of the current
 * BSSID, scan entry and station go through it, so they find nothing while the interface is not
 * linked. host_record() picks a builder from a table by record type. Nothing is kept between
 * calls: results follow from the link and view passed in.
 */
#include "emulator/hostwifi/host_records.h"

#include <linux/nl80211.h>

#include <algorithm>
#include <array>

#include "emulator/record_types.h"
#include "emulator/scan_result.h"
#include "emulator/tallies.h"

namespace rz::emu::hostwifi {
namespace {

constexpr int kMaxQuality = 92;
constexpr int kRawOffset = 149;
constexpr std::uint16_t kPrivacy = 0x0010;  // capability field

const HostBss* joined_bss(const HostLink& link) {
  for (const HostBss& b : link.bsses) {
    if (b.status == BssStatus::kAssociated || b.status == BssStatus::kIbssJoined) return &b;
  }
  return nullptr;
}

bool is_station_mode(std::uint32_t iftype) {
  return iftype == NL80211_IFTYPE_STATION || iftype == NL80211_IFTYPE_P2P_CLIENT;
}

// Where nl80211 says nothing of the interface (a wired one), what the
// supplicant says of it.
const SupplicantView* supplicant_only(const HostLink& link) {
  return !link.interface_known && link.supplicant ? &*link.supplicant : nullptr;
}

// host_port_status() must not use this or the lookups built on it, as it would call itself without
// end; it reads flags, stations and joined_bss() directly.
bool linked(const HostLink& link) {
  const std::uint16_t p = host_port_status(link);
  return p == 3 || p == 4;
}

// The access point in station mode is the one station entry; in IBSS the
// joined network's BSSID.
std::optional<MacAddress> current_bssid(const HostLink& link) {
  if (!linked(link)) return std::nullopt;
  if (const SupplicantView* s = supplicant_only(link)) return s->bssid;
  if (is_station_mode(link.iftype) && !link.stations.empty()) return link.stations.front().mac;
  if (const HostBss* b = joined_bss(link)) return b->bssid;
  return std::nullopt;
}

const HostBss* current_bss(const HostLink& link) {
  const auto bssid = current_bssid(link);
  if (!bssid) return nullptr;
  for (const HostBss& b : link.bsses) {
    if (b.bssid == *bssid) return &b;
  }
  // Reached when the scan cache has no entry for that BSSID: the entry marked joined stands in,
  // and may carry another BSSID.
  return joined_bss(link);
}

std::uint32_t current_frequency(const HostLink& link) {
  // Not tied to being linked: an interface that reports a frequency while searching still shows
  // its channel. 0 means unknown.
  if (link.frequency) return link.frequency;
  if (const HostBss* b = current_bss(link)) return b->frequency;
  if (const SupplicantView* s = supplicant_only(link); s && linked(link)) return s->frequency;
  return 0;
}

// A survey of the very frequency comes first. The channel in use stands in only when the frequency
// is unknown (0): for 2437 MHz with a survey of 2412 MHz alone, the answer is the default -95 dBm.
int noise_at(const HostLink& link, std::uint32_t frequency) {
  for (const HostSurvey& s : link.surveys) {
    if (s.noise_dbm && s.frequency == frequency) return *s.noise_dbm;
  }
  for (const HostSurvey& s : link.surveys) {
    if (s.noise_dbm && s.in_use && frequency == 0) return *s.noise_dbm;
  }
  return kDefaultNoiseDbm;
}

const HostStation* current_station(const HostLink& link) {
  if (!linked(link) || link.stations.empty()) return nullptr;
  if (const auto bssid = current_bssid(link)) {
    for (const HostStation& s : link.stations) {
      if (s.mac == *bssid) return &s;
    }
  }
  // In IBSS the BSSID is as a rule no station's address, so the search finds nothing and the first
  // entry is used.
  return &link.stations.front();
}

std::optional<int> current_signal(const HostLink& link) {
  if (const HostStation* s = current_station(link); s && s->signal_dbm) return s->signal_dbm;
  if (const HostBss* b = current_bss(link)) return b->signal_dbm;
  return std::nullopt;
}

Words port_status(const HostView& v) { return {host_port_status(v.link)}; }

Words current_ssid(const HostView& v) {
  if (!linked(v.link)) return text_words("");
  if (!v.link.ssid.empty()) return text_words(v.link.ssid);
  if (const SupplicantView* s = supplicant_only(v.link)) return text_words(s->ssid);
  const HostBss* b = current_bss(v.link);
  return text_words(b ? b->ssid : std::string());
}

Words current_bssid_record(const HostView& v) {
  return address_words(current_bssid(v.link).value_or(MacAddress{}));
}

Words current_channel(const HostView& v) {
  return {channel_of_frequency(current_frequency(v.link))};
}

Words comms_quality(const HostView& v) {
  const auto signal = current_signal(v.link);
  // An IBSS link (3) and a link without a signal show zeros. Otherwise -60 dBm over -95 dBm noise
  // gives quality 35 with raw levels 89 and 54; -100 dBm is held at 0, and -1 dBm, 94 above the
  // noise, at 92.
  if (host_port_status(v.link) != 4 || !signal) return {0, 0, 0};
  const int noise = noise_at(v.link, current_frequency(v.link));
  const int q = std::clamp(*signal - noise, 0, kMaxQuality);
  return {static_cast<std::uint16_t>(q), raw_level(*signal), raw_level(noise)};
}

Words current_tx_rate(const HostView& v) {
  const HostStation* s = current_station(v.link);
  return {static_cast<std::uint16_t>(s && s->tx_bitrate ? tx_rate_value(*s->tx_bitrate) : 0)};
}

Words beacon_interval(const HostView& v) {
  const HostBss* b = current_bss(v.link);
  return {static_cast<std::uint16_t>(b ? b->beacon_interval : 0)};
}

Words radio_status(const HostView& v) {
  const bool radio_on = v.link.flags.up && !v.link.flags.blocked;
  return radio_status_words(v.driver, host_port_status(v.link),
                            channel_of_frequency(current_frequency(v.link)), radio_on, v.now_ms);
}

// Sums over the stations listed at this poll, starting from zero, so a station that leaves the
// list takes its counts with it.
Words tallies(const HostView& v) {
  Tallies t;
  for (const HostStation& s : v.link.stations) {
    t.add(kTxUnicastFrames, s.tx_packets);
    t.add(kRxUnicastFrames, s.rx_packets);
    t.add(kTxUnicastOctets, s.tx_bytes);
    t.add(kRxUnicastOctets, s.rx_bytes);
    t.add(kTxRetryLimitExceeded, s.tx_failed);
  }
  return t.words();
}

Words system_scale(const HostView& v) { return {v.card.word(rec::kSystemScale, 1)}; }

Words thresholds(const HostView& v) { return scale_thresholds(v.card.word(rec::kSystemScale, 1)); }

// Power saving is not read from the host: shown as off.
Words power_state(const HostView&) { return {0}; }

struct Row {
  std::uint16_t type;
  Words (*build)(const HostView&);
};

// The array size must match the rows: a larger one would leave rows of type 0 with a null builder.
constexpr std::array<Row, 12> kRows = {{
    {rec::kPortStatus, port_status},
    {rec::kCurrentSsid, current_ssid},
    {rec::kCurrentBssid, current_bssid_record},
    {rec::kCurrentChannel, current_channel},
    {rec::kCommunicationsQuality, comms_quality},
    {rec::kCurrentTxRate, current_tx_rate},
    {rec::kCurrentBeaconInterval, beacon_interval},
    {rec::kRadioStatus, radio_status},
    {rec::kTallies, tallies},
    {rec::kCurrentSystemScale, system_scale},
    {rec::kScaleThresholds, thresholds},
    {rec::kCurrentPowerState, power_state},
}};

ScanEntryFields scan_fields(const HostLink& link, const HostBss& b) {
  const int signal = b.signal_dbm.value_or(kDefaultNoiseDbm);
  ScanEntryFields f;
  f.channel = channel_of_frequency(b.frequency);
  f.noise = raw_level(noise_at(link, b.frequency));
  f.signal = raw_level(signal);
  f.bssid = b.bssid;
  f.beacon_interval = b.beacon_interval;
  f.capability = b.capability;
  f.ssid = b.ssid;
  return f;
}

}  // namespace

std::uint16_t host_port_status(const HostLink& link) {
  if (!link.flags.up || link.flags.blocked) return 1;
  // Comes before the mode checks: without an interface reply iftype keeps its default 0, neither
  // IBSS nor station, and the status would come out as 1.
  if (const SupplicantView* s = supplicant_only(link)) {
    if (!s->completed()) return 2;
    return s->ibss ? 3 : 4;
  }
  if (link.iftype == NL80211_IFTYPE_ADHOC) {
    const HostBss* b = joined_bss(link);
    return b && b->status == BssStatus::kIbssJoined ? 3 : 2;
  }
  if (!is_station_mode(link.iftype)) return 1;
  const HostBss* b = joined_bss(link);
  // An unset flag counts as associated. A lone station whose flag is false gives 2, unless a scan
  // entry is marked associated.
  const bool associated = std::any_of(link.stations.begin(), link.stations.end(),
                                      [](const HostStation& s) { return s.associated.value_or(true); }) ||
                          (b && b->status == BssStatus::kAssociated);
  return associated ? 4 : 2;
}

// The ranges do not overlap, and the division drops a remainder: 2437 gives 30 / 5 = 6, 5180 gives
// 36, 5955 gives 1. The number alone does not name the band, as 2412 gives 1 too.
std::uint16_t channel_of_frequency(std::uint32_t f) {
  if (f == 2484) return 14;
  if (f >= 2412 && f <= 2472) return static_cast<std::uint16_t>((f - 2407) / 5);
  if (f >= 5955 && f <= 7115) return static_cast<std::uint16_t>((f - 5950) / 5);
  if (f >= 5000 && f <= 5900) return static_cast<std::uint16_t>((f - 5000) / 5);
  return 0;
}

std::uint16_t raw_level(int dbm) {
  return static_cast<std::uint16_t>(std::clamp(dbm + kRawOffset, 0, 255));
}

std::uint16_t tx_rate_value(std::uint32_t bitrate) {
  if (bitrate >= 110) return 8;
  if (bitrate >= 55) return 4;
  if (bitrate >= 20) return 2;
  return bitrate > 0 ? 1 : 0;
}

std::optional<Words> host_record(std::uint16_t type, const HostView& view) {
  for (const Row& r : kRows) {
    if (r.type == type) return r.build(view);
  }
  return std::nullopt;
}

RecordMap interface_configuration(const HostLink& link) {
  const HostBss* b = current_bss(link);
  const DriverInfo info;
  // current_ssid() takes a whole view but reads just its link, so card, driver and time are
  // blanks. The view holds references, so these locals must outlive it.
  const Card none{RecordMap{}};
  const HostView v{link, none, info, 0};
  const SupplicantView* s = supplicant_only(link);
  const bool ibss = link.iftype == NL80211_IFTYPE_ADHOC || (s && s->ibss);
  return {
      {rec::kPortType, {static_cast<std::uint16_t>(ibss ? 3 : 1)}},
      {rec::kDesiredSsid, current_ssid(v)},
      {rec::kEncryptionEnabled,
       {static_cast<std::uint16_t>(b && (b->capability & kPrivacy) ? 1 : 0)}},
  };
}

Notification host_scan_result(const HostLink& link, std::string_view ssid_filter) {
  std::vector<ScanEntryFields> heard;
  for (const HostBss& b : link.bsses) {
    // Names are compared byte for byte. With no match the empty list still goes to
    // scan_result_of().
    if (!ssid_filter.empty() && b.ssid != ssid_filter) continue;
    heard.push_back(scan_fields(link, b));
  }
  return scan_result_of(heard);
}

}  // namespace rz::emu::hostwifi
