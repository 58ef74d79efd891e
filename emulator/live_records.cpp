#include "emulator/live_records.h"

#include <algorithm>
#include <array>

#include "emulator/record_types.h"

namespace rz::emu {
namespace {

constexpr int kMaxQuality = 92;

// Scale thresholds by system scale (1 low, 2 medium, 3 high access point
// density): energy detect, carrier detect, defer, cell search, out of range,
// delta SNR.
constexpr std::array<std::array<std::uint16_t, 6>, 3> kThresholds = {{
    {44, 40, 44, 45, 36, 5},
    {54, 50, 54, 55, 46, 10},
    {64, 60, 64, 65, 56, 15},
}};

std::optional<Levels> ap_levels(const LiveView& v) {
  const Station* ap = v.link.access_point(v.radio);
  if (!ap) return std::nullopt;
  return v.radio.levels(*ap, v.now_ms);
}

Words radio_status(const LiveView& v) {
  return radio_status_words(v.driver, v.link.port_status(), v.link.channel(),
                            v.link.port_status() != kPortDisabled, v.now_ms);
}

Words quality(const LiveView& v) {
  const auto lv = ap_levels(v);
  if (!lv) return {0, 0, 0};
  // Only the quality figure is limited: noise above signal gives 0 and anything over 92 gives 92,
  // while signal and noise go out as they are.
  const int q = std::clamp(lv->snr(), 0, kMaxQuality);
  return {static_cast<std::uint16_t>(q), static_cast<std::uint16_t>(lv->signal),
          static_cast<std::uint16_t>(lv->noise)};
}

Words current_ssid(const LiveView& v) {
  return text_words(v.link.connected() ? v.link.ssid() : std::string());
}

Words current_bssid(const LiveView& v) {
  // The address is optional, so it is tested before the dereference; without one the record holds
  // six zero bytes.
  return address_words(v.link.connected() && v.link.bssid() ? *v.link.bssid() : MacAddress{});
}

std::uint16_t tx_rate(const LiveView& v) {
  const Station* ap = v.link.access_point(v.radio);
  if (ap) return tx_rate_bit(ap->rate_code);
  // With no access point to take a rate from, a peer-to-peer port reports code 110, which becomes
  // 8; other port states report 0.
  return v.link.port_status() == kPortPeerToPeer ? tx_rate_bit(110) : 0;
}

std::uint16_t beacon_interval(const LiveView& v) {
  if (const Station* ap = v.link.access_point(v.radio)) return ap->beacon_interval;
  return v.link.port_status() == kPortPeerToPeer ? v.card.word(rec::kBeaconInterval, 100) : 0;
}

}  // namespace

Words radio_status_words(const DriverInfo& driver, std::uint16_t port_status, std::uint16_t channel,
                         bool radio_on, std::uint64_t now_ms) {
  // All 14 words start at zero, and word 11 is not assigned below, so it stays 0.
  Words w(14, 0);
  std::array<std::uint8_t, 8> name{};
  // Names over 8 bytes are cut and shorter ones are padded with zeros.
  std::copy_n(driver.name.begin(), std::min<std::size_t>(driver.name.size(), 8), name.begin());
  for (std::size_t i = 0; i < 4; ++i) {
    // The earlier character goes in the low byte: "rz" becomes 0x7A72.
    w[i] = static_cast<std::uint16_t>(name[2 * i] | (name[2 * i + 1] << 8));
  }
  w[4] = driver.bus_type;
  w[5] = 0x0100;  // socket 0, function 1
  w[6] = driver.io_base;
  w[7] = driver.interrupt;
  w[8] = port_status;
  w[9] = channel;
  // The extra flags are OR-ed in, so they can add bits but cannot clear the ready or radio bit.
  w[10] =
      static_cast<std::uint16_t>(kFlagReady | (radio_on ? kFlagRadioOn : 0) | driver.extra_flags);
  // Cut to 32 bits, so the value wraps after about 49.7 days. 70000 ms is 0x00011170: word 12 gets
  // 0x1170 and word 13 gets 1.
  const auto up = static_cast<std::uint32_t>(now_ms - driver.loaded_at_ms);
  w[12] = static_cast<std::uint16_t>(up);
  w[13] = static_cast<std::uint16_t>(up >> 16);
  return w;
}

Words scale_thresholds(std::uint16_t system_scale) {
  // Keeps the row index within 0..2: scale 0 uses the first row and scale 9 the last.
  const std::size_t scale = std::clamp<std::size_t>(system_scale, 1, 3);
  const auto& row = kThresholds[scale - 1];
  return Words(row.begin(), row.end());
}

// Codes 50 and 55 share bit 4, and 80 and 110 share bit 8. A code outside the list gives 0, the
// same value as no connection.
std::uint16_t tx_rate_bit(std::uint8_t rate_code) {
  switch (rate_code) {
    case 10:
      return 1;
    case 20:
      return 2;
    case 50:
    case 55:
      return 4;
    case 80:
    case 110:
      return 8;
    default:
      return 0;
  }
}

std::optional<Words> live_record(std::uint16_t type, const LiveView& v) {
  const bool linked = v.link.connected();
  switch (type) {
    case rec::kRadioStatus:
      return radio_status(v);
    case rec::kPortStatus:
      return Words{v.link.port_status()};
    case rec::kCurrentSsid:
      return current_ssid(v);
    case rec::kCurrentBssid:
      return current_bssid(v);
    case rec::kCommunicationsQuality:
      return quality(v);
    case rec::kCurrentTxRate:
      return Words{tx_rate(v)};
    case rec::kCurrentBeaconInterval:
      return Words{beacon_interval(v)};
    case rec::kCurrentRemoteRates:
      return Words{static_cast<std::uint16_t>(linked ? 0x0F : 0)};
    case rec::kCurrentUsedRates:
      return Words{static_cast<std::uint16_t>(linked ? 0x0F : 0)};
    case rec::kCurrentSystemScale:
      return Words{v.card.word(rec::kSystemScale, 1)};
    case rec::kCurrentChannel:
      return Words{v.link.channel()};
    case rec::kCurrentPowerState:
      return Words{static_cast<std::uint16_t>(
          v.link.config().port_type != 3 && v.card.word(rec::kPmEnabled) != 0 ? 1 : 0)};
    case rec::kScaleThresholds:
      return scale_thresholds(v.card.word(rec::kSystemScale, 1));
    case rec::kTallies:
      return v.tallies.words();
    default:
      return std::nullopt;
  }
}

}  // namespace rz::emu
