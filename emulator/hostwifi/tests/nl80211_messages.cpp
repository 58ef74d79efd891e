#include "emulator/hostwifi/tests/nl80211_messages.h"

#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

namespace rz::emu::hostwifi::testing {
namespace {

constexpr int kFamily = 28;  // the id nl80211 has on the machine the message came from

// A multi-part reply as the kernel sends it to a dump or a get.
nl_msg* start(std::uint8_t command) {
  nl_msg* msg = nlmsg_alloc();
  // Port 0, sequence 1, no user header, interface version 1. An explicit sequence keeps libnl from
  // choosing one.
  genlmsg_put(msg, 0, 1, kFamily, 0, NLM_F_MULTI, command, 1);
  nla_put_u32(msg, NL80211_ATTR_GENERATION, 7);
  nla_put_u32(msg, NL80211_ATTR_IFINDEX, kIfindex);
  return msg;
}

// Takes ownership of msg, so the caller must not touch it afterwards. nlmsg_len includes the
// netlink header, which is why the copy starts there and not at the payload.
Bytes finish(nl_msg* msg) {
  const nlmsghdr* h = nlmsg_hdr(msg);
  const auto* p = reinterpret_cast<const std::uint8_t*>(h);
  Bytes out(p, p + h->nlmsg_len);
  nlmsg_free(msg);
  return out;
}

void put_mac(nl_msg* msg, int attr, const MacAddress& mac) { nla_put(msg, attr, 6, mac.data()); }

}  // namespace

Bytes scan_event(std::uint8_t command, std::uint32_t ifindex) {
  // An event of the "scan" group: no sequence number, no multi-part flag.
  nl_msg* msg = nlmsg_alloc();
  genlmsg_put(msg, 0, 0, kFamily, 0, 0, command, 1);
  nla_put_u32(msg, NL80211_ATTR_WIPHY, 0);
  nla_put_u32(msg, NL80211_ATTR_IFINDEX, ifindex);
  nla_put_u64(msg, NL80211_ATTR_WDEV, 1);
  nlattr* freqs = nla_nest_start(msg, NL80211_ATTR_SCAN_FREQUENCIES);
  nla_put_u32(msg, 0, 2412);
  nla_put_u32(msg, 1, 2437);
  nla_nest_end(msg, freqs);
  return finish(msg);
}

Bytes interface_reply(const InterfaceReply& r) {
  nl_msg* msg = start(NL80211_CMD_NEW_INTERFACE);
  nla_put_string(msg, NL80211_ATTR_IFNAME, "wlan0");
  nla_put_u32(msg, NL80211_ATTR_WIPHY, 0);
  nla_put_u32(msg, NL80211_ATTR_IFTYPE, r.iftype);
  nla_put_u64(msg, NL80211_ATTR_WDEV, 1);
  put_mac(msg, NL80211_ATTR_MAC, r.mac);
  // Zero leaves out all three channel attributes. On a 20 MHz channel the centre is the control
  // frequency, so one value serves both.
  if (r.frequency) {
    nla_put_u32(msg, NL80211_ATTR_WIPHY_FREQ, r.frequency);
    nla_put_u32(msg, NL80211_ATTR_CHANNEL_WIDTH, NL80211_CHAN_WIDTH_20);
    nla_put_u32(msg, NL80211_ATTR_CENTER_FREQ1, r.frequency);
  }
  // An SSID is raw bytes without a terminating zero, hence nla_put and not nla_put_string.
  if (!r.ssid.empty())
    nla_put(msg, NL80211_ATTR_SSID, static_cast<int>(r.ssid.size()), r.ssid.data());
  nla_put_u32(msg, NL80211_ATTR_WIPHY_TX_POWER_LEVEL, 2000);
  return finish(msg);
}

Bytes station_reply(const StationReply& r) {
  nl_msg* msg = start(NL80211_CMD_NEW_STATION);
  put_mac(msg, NL80211_ATTR_MAC, r.mac);
  // Attributes put before the matching nla_nest_end land inside this one. That call fills in the
  // nest's length, so inner nests must be closed first.
  nlattr* info = nla_nest_start(msg, NL80211_ATTR_STA_INFO);
  nla_put_u32(msg, NL80211_STA_INFO_INACTIVE_TIME, 20);
  // Both widths of a byte counter come from the same 32-bit value, so they agree.
  nla_put_u32(msg, NL80211_STA_INFO_RX_BYTES, r.rx_bytes);
  nla_put_u64(msg, NL80211_STA_INFO_RX_BYTES64, r.rx_bytes);
  nla_put_u32(msg, NL80211_STA_INFO_TX_BYTES, r.tx_bytes);
  nla_put_u64(msg, NL80211_STA_INFO_TX_BYTES64, r.tx_bytes);
  nla_put_u32(msg, NL80211_STA_INFO_RX_PACKETS, r.rx_packets);
  nla_put_u32(msg, NL80211_STA_INFO_TX_PACKETS, r.tx_packets);
  nla_put_u32(msg, NL80211_STA_INFO_TX_RETRIES, 0);
  nla_put_u32(msg, NL80211_STA_INFO_TX_FAILED, r.tx_failed);
  if (r.signal_dbm) {
    // The byte holds a signed dBm value in two's complement: -52 goes out as 204.
    nla_put_u8(msg, NL80211_STA_INFO_SIGNAL, static_cast<std::uint8_t>(*r.signal_dbm));
    nla_put_u8(msg, NL80211_STA_INFO_SIGNAL_AVG, static_cast<std::uint8_t>(*r.signal_dbm));
  }
  // bitrate16 alone gives a nest with just the 16-bit attribute, while bitrate32 adds both widths.
  // With neither, the nest is left out.
  if (r.bitrate32 || r.bitrate16) {
    nlattr* rate = nla_nest_start(msg, NL80211_STA_INFO_TX_BITRATE);
    if (r.bitrate16) nla_put_u16(msg, NL80211_RATE_INFO_BITRATE, *r.bitrate16);
    if (r.bitrate32) {
      nla_put_u16(msg, NL80211_RATE_INFO_BITRATE, static_cast<std::uint16_t>(*r.bitrate32));
      nla_put_u32(msg, NL80211_RATE_INFO_BITRATE32, *r.bitrate32);
    }
    nla_nest_end(msg, rate);
  }
  nlattr* bss = nla_nest_start(msg, NL80211_STA_INFO_BSS_PARAM);
  nla_put_u16(msg, NL80211_STA_BSS_PARAM_BEACON_INTERVAL, 100);
  nla_nest_end(msg, bss);
  nla_nest_end(msg, info);
  return finish(msg);
}

Bytes survey_reply(const SurveyReply& r) {
  nl_msg* msg = start(NL80211_CMD_NEW_SURVEY_RESULTS);
  nlattr* info = nla_nest_start(msg, NL80211_ATTR_SURVEY_INFO);
  nla_put_u32(msg, NL80211_SURVEY_INFO_FREQUENCY, r.frequency);
  if (r.noise_dbm)
    nla_put_u8(msg, NL80211_SURVEY_INFO_NOISE, static_cast<std::uint8_t>(*r.noise_dbm));
  // A flag attribute has no payload: its presence alone means true.
  if (r.in_use) nla_put_flag(msg, NL80211_SURVEY_INFO_IN_USE);
  nla_put_u64(msg, NL80211_SURVEY_INFO_TIME, 1000);
  nla_put_u64(msg, NL80211_SURVEY_INFO_TIME_BUSY, 100);
  nla_nest_end(msg, info);
  return finish(msg);
}

Bytes bss_reply(const BssReply& r) {
  nl_msg* msg = start(NL80211_CMD_NEW_SCAN_RESULTS);
  nla_put_u64(msg, NL80211_ATTR_WDEV, 1);
  nlattr* bss = nla_nest_start(msg, NL80211_ATTR_BSS);
  put_mac(msg, NL80211_BSS_BSSID, r.bssid);
  nla_put_u32(msg, NL80211_BSS_FREQUENCY, r.frequency);
  nla_put_u64(msg, NL80211_BSS_TSF, 123456789);
  nla_put_u16(msg, NL80211_BSS_BEACON_INTERVAL, r.beacon_interval);
  nla_put_u16(msg, NL80211_BSS_CAPABILITY, r.capability);
  // An element is an id byte, a length byte and the data. Id 0 is the SSID, so "home" gives 0, 4
  // and the four letters, and an empty SSID still gives 0, 0.
  Bytes ies = {0, static_cast<std::uint8_t>(r.ssid.size())};
  ies.insert(ies.end(), r.ssid.begin(), r.ssid.end());
  for (std::uint8_t b : std::initializer_list<std::uint8_t>{1, 4, 0x82, 0x84, 0x8b, 0x96}) ies.push_back(b);  // supported rates
  nla_put(msg, NL80211_BSS_INFORMATION_ELEMENTS, static_cast<int>(ies.size()), ies.data());
  nla_put(msg, NL80211_BSS_BEACON_IES, static_cast<int>(ies.size()), ies.data());
  // Signed hundredths of a dBm, sent as the unsigned word with the same bits: -5200 means -52 dBm.
  if (r.signal_mbm)
    nla_put_u32(msg, NL80211_BSS_SIGNAL_MBM, static_cast<std::uint32_t>(*r.signal_mbm));
  if (r.signal_unspec) nla_put_u8(msg, NL80211_BSS_SIGNAL_UNSPEC, *r.signal_unspec);
  // Zero is a real status (authenticated), so "no status" has to be a missing attribute.
  if (r.status) nla_put_u32(msg, NL80211_BSS_STATUS, *r.status);
  nla_put_u32(msg, NL80211_BSS_SEEN_MS_AGO, 40);
  nla_nest_end(msg, bss);
  return finish(msg);
}

}  // namespace rz::emu::hostwifi::testing
