/*
 * Fills a HostLink from nl80211 messages, one message per call. decode_nl80211_reply() parses the
 * top-level attributes into a table and picks a decoder by the message's command. The station,
 * survey and BSS decoders append their entry as the last step, so a refused message leaves the
 * link as it was. Entries only add up, so a caller that wants a fresh picture starts with an empty
 * link. decode_nl80211_bytes() checks the outer length and then takes the same path.
 */
#include "emulator/hostwifi/nl80211_decode.h"

#include <linux/nl80211.h>
#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace rz::emu::hostwifi {
namespace {

// One slot per attribute number, 0 to Max inclusive, hence the extra one. A null slot means the
// message did not carry that attribute.
template <int Max>
using Table = std::array<nlattr*, static_cast<std::size_t>(Max) + 1>;

template <int Max>
using Policy = std::array<nla_policy, static_cast<std::size_t>(Max) + 1>;

// Attributes not named here keep type 0, for which libnl checks no length, so they have to be read
// by their real size, through bytes_of(), mac_of() or associated_flag(). A named integer that is
// too short fails the whole parse, so the nla_get calls on it cannot read past its end.
template <int Max>
Policy<Max> policy(std::initializer_list<std::pair<int, std::uint16_t>> types) {
  Policy<Max> p{};
  for (const auto& [attr, type] : types) p[static_cast<std::size_t>(attr)].type = type;
  return p;
}

const auto kTopPolicy = policy<NL80211_ATTR_MAX>({
    {NL80211_ATTR_IFINDEX, NLA_U32},
    {NL80211_ATTR_IFTYPE, NLA_U32},
    {NL80211_ATTR_WIPHY_FREQ, NLA_U32},
    {NL80211_ATTR_STA_INFO, NLA_NESTED},
    {NL80211_ATTR_SURVEY_INFO, NLA_NESTED},
    {NL80211_ATTR_BSS, NLA_NESTED},
});
const auto kStationPolicy = policy<NL80211_STA_INFO_MAX>({
    {NL80211_STA_INFO_SIGNAL, NLA_U8},
    {NL80211_STA_INFO_TX_BITRATE, NLA_NESTED},
    {NL80211_STA_INFO_TX_PACKETS, NLA_U32},
    {NL80211_STA_INFO_RX_PACKETS, NLA_U32},
    {NL80211_STA_INFO_TX_BYTES, NLA_U32},
    {NL80211_STA_INFO_RX_BYTES, NLA_U32},
    {NL80211_STA_INFO_TX_FAILED, NLA_U32},
});
const auto kRatePolicy = policy<NL80211_RATE_INFO_MAX>({
    {NL80211_RATE_INFO_BITRATE, NLA_U16},
    {NL80211_RATE_INFO_BITRATE32, NLA_U32},
});
const auto kSurveyPolicy = policy<NL80211_SURVEY_INFO_MAX>({
    {NL80211_SURVEY_INFO_FREQUENCY, NLA_U32},
    {NL80211_SURVEY_INFO_NOISE, NLA_U8},
    {NL80211_SURVEY_INFO_IN_USE, NLA_FLAG},
});
const auto kBssPolicy = policy<NL80211_BSS_MAX>({
    {NL80211_BSS_FREQUENCY, NLA_U32},
    {NL80211_BSS_BEACON_INTERVAL, NLA_U16},
    {NL80211_BSS_CAPABILITY, NLA_U16},
    {NL80211_BSS_SIGNAL_MBM, NLA_U32},
    {NL80211_BSS_SIGNAL_UNSPEC, NLA_U8},
    {NL80211_BSS_STATUS, NLA_U32},
});

// The table is cleared first because callers declare it uninitialised and a missing nested
// attribute returns before libnl touches it. N counts slot 0, so the highest attribute number is N
// - 1.
template <std::size_t N>
bool parse_nested(std::array<nlattr*, N>& tb, nlattr* nested, const std::array<nla_policy, N>& p) {
  tb.fill(nullptr);
  return nested && nla_parse_nested(tb.data(), static_cast<int>(N - 1), nested, p.data()) == 0;
}

std::span<const std::uint8_t> bytes_of(const nlattr* a) {
  if (!a) return {};
  return {static_cast<const std::uint8_t*>(nla_data(a)), static_cast<std::size_t>(nla_len(a))};
}

std::optional<MacAddress> mac_of(const nlattr* a) {
  const auto b = bytes_of(a);
  if (b.size() != 6) return std::nullopt;
  MacAddress m;
  std::copy(b.begin(), b.end(), m.begin());
  return m;
}

// A signed byte (dBm) carried as u8.
int dbm_of_u8(nlattr* a) { return static_cast<std::int8_t>(nla_get_u8(a)); }

std::uint32_t u32_or_0(nlattr* a) { return a ? nla_get_u32(a) : 0; }

// Missing attributes leave the link's earlier values, except the SSID, which is emptied.
// interface_known is set whatever else is there; Nl80211Source::open() goes by it to tell a
// wireless interface.
void decode_interface(Table<NL80211_ATTR_MAX>& tb, HostLink& link) {
  link.interface_known = true;
  if (tb[NL80211_ATTR_IFTYPE]) link.iftype = nla_get_u32(tb[NL80211_ATTR_IFTYPE]);
  if (const auto m = mac_of(tb[NL80211_ATTR_MAC])) link.mac = *m;
  if (tb[NL80211_ATTR_WIPHY_FREQ]) link.frequency = nla_get_u32(tb[NL80211_ATTR_WIPHY_FREQ]);
  const auto ssid = bytes_of(tb[NL80211_ATTR_SSID]);
  link.ssid.assign(ssid.begin(), ssid.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(ssid.size(), 32)));
}

// The unit is 100 kbit/s, so 540 is 54 Mbit/s. The 32-bit attribute goes first because the 16-bit
// one cannot hold a rate above 65535 units.
std::optional<std::uint32_t> bitrate_of(nlattr* nested) {
  Table<NL80211_RATE_INFO_MAX> rate;
  if (!parse_nested(rate, nested, kRatePolicy)) return std::nullopt;
  if (rate[NL80211_RATE_INFO_BITRATE32]) return nla_get_u32(rate[NL80211_RATE_INFO_BITRATE32]);
  if (rate[NL80211_RATE_INFO_BITRATE]) return nla_get_u16(rate[NL80211_RATE_INFO_BITRATE]);
  return std::nullopt;
}

// The flags come as a mask of those the kernel reports and their values.
std::optional<bool> associated_flag(const nlattr* flags) {
  if (!flags || nla_len(flags) < static_cast<int>(sizeof(nl80211_sta_flag_update))) {
    return std::nullopt;
  }
  nl80211_sta_flag_update update{};
  std::memcpy(&update, nla_data(flags), sizeof update);
  const std::uint32_t bit = 1u << NL80211_STA_FLAG_ASSOCIATED;
  // A clear mask bit means the kernel says nothing about association, which gives nullopt; false
  // is kept for a station reported as not associated.
  if ((update.mask & bit) == 0) return std::nullopt;
  return (update.set & bit) != 0;
}

bool decode_station(Table<NL80211_ATTR_MAX>& tb, HostLink& link) {
  Table<NL80211_STA_INFO_MAX> info;
  const auto mac = mac_of(tb[NL80211_ATTR_MAC]);
  if (!mac || !parse_nested(info, tb[NL80211_ATTR_STA_INFO], kStationPolicy)) return false;
  HostStation s;
  s.mac = *mac;
  if (info[NL80211_STA_INFO_SIGNAL]) s.signal_dbm = dbm_of_u8(info[NL80211_STA_INFO_SIGNAL]);
  if (info[NL80211_STA_INFO_TX_BITRATE])
    s.tx_bitrate = bitrate_of(info[NL80211_STA_INFO_TX_BITRATE]);
  // A counter that was not reported reads as 0, the same as a real zero. The byte counters are 32
  // bits wide and wrap after 4 GiB.
  s.tx_packets = u32_or_0(info[NL80211_STA_INFO_TX_PACKETS]);
  s.rx_packets = u32_or_0(info[NL80211_STA_INFO_RX_PACKETS]);
  s.tx_bytes = u32_or_0(info[NL80211_STA_INFO_TX_BYTES]);
  s.rx_bytes = u32_or_0(info[NL80211_STA_INFO_RX_BYTES]);
  s.tx_failed = u32_or_0(info[NL80211_STA_INFO_TX_FAILED]);
  s.associated = associated_flag(info[NL80211_STA_INFO_STA_FLAGS]);
  link.stations.push_back(s);
  return true;
}

bool decode_survey(Table<NL80211_ATTR_MAX>& tb, HostLink& link) {
  Table<NL80211_SURVEY_INFO_MAX> info;
  if (!parse_nested(info, tb[NL80211_ATTR_SURVEY_INFO], kSurveyPolicy)) return false;
  if (!info[NL80211_SURVEY_INFO_FREQUENCY]) return false;
  HostSurvey s;
  s.frequency = nla_get_u32(info[NL80211_SURVEY_INFO_FREQUENCY]);
  if (info[NL80211_SURVEY_INFO_NOISE]) s.noise_dbm = dbm_of_u8(info[NL80211_SURVEY_INFO_NOISE]);
  s.in_use = info[NL80211_SURVEY_INFO_IN_USE] != nullptr;
  link.surveys.push_back(s);
  return true;
}

// The kernel sends a status only for a BSS the interface is using, so a missing one is the normal
// case for a scan result.
BssStatus status_of(nlattr* a) {
  if (!a) return BssStatus::kNone;
  switch (nla_get_u32(a)) {
    case NL80211_BSS_STATUS_AUTHENTICATED:
      return BssStatus::kAuthenticated;
    case NL80211_BSS_STATUS_ASSOCIATED:
      return BssStatus::kAssociated;
    case NL80211_BSS_STATUS_IBSS_JOINED:
      return BssStatus::kIbssJoined;
    default:
      return BssStatus::kNone;
  }
}

// SIGNAL_UNSPEC is 0..100 with no unit; it is spread over -100..-50 dBm.
std::optional<int> bss_signal(Table<NL80211_BSS_MAX>& bss) {
  if (bss[NL80211_BSS_SIGNAL_MBM]) {
    // Signed hundredths of a dBm, carried as u32. The division drops the fraction toward zero:
    // -6750 gives -67.
    return static_cast<std::int32_t>(nla_get_u32(bss[NL80211_BSS_SIGNAL_MBM])) / 100;
  }
  if (bss[NL80211_BSS_SIGNAL_UNSPEC]) {
    // 60 gives -100 + 30 = -70; anything above 100 is held at -50.
    return -100 + std::min<int>(nla_get_u8(bss[NL80211_BSS_SIGNAL_UNSPEC]), 100) / 2;
  }
  return std::nullopt;
}

bool decode_bss(Table<NL80211_ATTR_MAX>& tb, HostLink& link) {
  Table<NL80211_BSS_MAX> bss;
  if (!parse_nested(bss, tb[NL80211_ATTR_BSS], kBssPolicy)) return false;
  const auto bssid = mac_of(bss[NL80211_BSS_BSSID]);
  if (!bssid) return false;
  HostBss b;
  b.bssid = *bssid;
  b.frequency = u32_or_0(bss[NL80211_BSS_FREQUENCY]);
  if (bss[NL80211_BSS_BEACON_INTERVAL])
    b.beacon_interval = nla_get_u16(bss[NL80211_BSS_BEACON_INTERVAL]);
  if (bss[NL80211_BSS_CAPABILITY]) b.capability = nla_get_u16(bss[NL80211_BSS_CAPABILITY]);
  b.signal_dbm = bss_signal(bss);
  // An access point that hides its name leaves it out of its beacons, but a probe response can
  // carry it. The general element set may come from such a response, so it is preferred; with
  // neither set the SSID stays empty.
  nlattr* ies = bss[NL80211_BSS_INFORMATION_ELEMENTS] ? bss[NL80211_BSS_INFORMATION_ELEMENTS]
                                                      : bss[NL80211_BSS_BEACON_IES];
  b.ssid = ssid_from_elements(bytes_of(ies));
  b.status = status_of(bss[NL80211_BSS_STATUS]);
  link.bsses.push_back(b);
  return true;
}

}  // namespace

// Walks elements of id, length and data. In 01 01 82 00 02 68 69 the first (id 1, one byte) moves
// at to 3, where id 0 with length 2 ends at 7, the size, and gives "hi". An SSID element of length
// 0 gives the same empty string as none at all.
std::string ssid_from_elements(std::span<const std::uint8_t> e) {
  for (std::size_t at = 0; at + 2 <= e.size();) {
    const std::uint8_t id = e[at];
    const std::size_t len = e[at + 1];
    // An element that claims more bytes than are left ends the walk, so nothing past the buffer is
    // read.
    if (at + 2 + len > e.size()) break;
    if (id == 0) {
      const auto* p = e.data() + at + 2;
      return std::string(p, p + std::min<std::size_t>(len, 32));
    }
    at += 2 + len;
  }
  return {};
}

bool decode_nl80211_reply(nlmsghdr* message, HostLink& link) {
  if (!message) return false;
  Table<NL80211_ATTR_MAX> tb{};
  if (genlmsg_parse(message, 0, tb.data(), NL80211_ATTR_MAX, kTopPolicy.data()) != 0) {
    return false;
  }
  switch (genlmsg_hdr(message)->cmd) {
    case NL80211_CMD_NEW_INTERFACE:
      decode_interface(tb, link);
      return true;
    case NL80211_CMD_NEW_STATION:
      return decode_station(tb, link);
    case NL80211_CMD_NEW_SURVEY_RESULTS:
      return decode_survey(tb, link);
    case NL80211_CMD_NEW_SCAN_RESULTS:
      return decode_bss(tb, link);
    default:
      return false;
  }
}

// The kernel's scan group carries events for all wireless interfaces, so the index has to match.
// An aborted scan counts as an end too, or a wait for it would see no event.
bool is_scan_end(nlmsghdr* message, std::uint32_t ifindex) {
  if (!message) return false;
  Table<NL80211_ATTR_MAX> tb{};
  if (genlmsg_parse(message, 0, tb.data(), NL80211_ATTR_MAX, kTopPolicy.data()) != 0) return false;
  const std::uint8_t cmd = genlmsg_hdr(message)->cmd;
  if (cmd != NL80211_CMD_NEW_SCAN_RESULTS && cmd != NL80211_CMD_SCAN_ABORTED) return false;
  // A dump's reply has the same command and carries a BSS; the event none.
  return !tb[NL80211_ATTR_BSS] && tb[NL80211_ATTR_IFINDEX] &&
         nla_get_u32(tb[NL80211_ATTR_IFINDEX]) == ifindex;
}

bool decode_nl80211_bytes(std::span<const std::uint8_t> bytes, HostLink& link) {
  if (bytes.size() < NLMSG_HDRLEN || bytes.size() > 65536) return false;
  // Aligned storage for the header the parser reads through.
  std::vector<std::uint32_t> copy((bytes.size() + 3) / 4);
  std::memcpy(copy.data(), bytes.data(), bytes.size());
  auto* hdr = reinterpret_cast<nlmsghdr*>(copy.data());
  // The parser goes by nlmsg_len: a larger value would lead it past the copy, a smaller one would
  // leave trailing bytes or a second message unnoticed.
  if (hdr->nlmsg_len != bytes.size()) return false;
  return decode_nl80211_reply(hdr, link);
}

}  // namespace rz::emu::hostwifi
