/*
 * Reads the link's records one by one into a LinkReading, where a failed read leaves its own field
 * empty. The port status is read first and decides what else is worth reading. From the reading,
 * link_state makes the small sample that link_event compares, and link_json makes the full
 * document; both leave out the access point's address while there is no link.
 */
#include "tools/rzctl/link_reading.h"

#include "rzapi.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/safe_text.h"

namespace rzctl {
namespace {

constexpr std::uint32_t kSsidBytes = 32;

template <typename T>
Json or_null(const std::optional<T>& v) {
  return v ? Json(*v) : Json(nullptr);
}

std::optional<int> read_number(RZRESULT (*get)(std::int32_t*)) {
  std::int32_t v = 0;
  if (get(&v) != RZ_SUCCESS) return std::nullopt;
  return v;
}

std::optional<std::string> read_current_ssid() {
  RZCHAR text[kSsidBytes + 1] = {};  // the text and its terminator
  std::uint32_t size = kSsidBytes;
  // size goes in as the capacity and is then used as the length of the text.
  if (RZCurrentSSIDGet(text, &size) != RZ_SUCCESS) return std::nullopt;
  return narrow(text, size);
}

std::optional<Quality> read_quality() {
  CommunicationsQualityBuffer b{};
  b.TS = {CommunicationsQualityBufferType, sizeof b};
  if (RZCommunicationsQualityGet(&b) != RZ_SUCCESS) return std::nullopt;
  return Quality{b.CommunicationsQuality, b.SignalLevel, b.NoiseLevel, b.QualityLevel};
}

}  // namespace

LinkReading read_link() {
  LinkReading r;
  r.port_status = read_number(RZPortStatusGet);
  if (!r.port_status) return r;  // no driver: the other reads would fail alike
  Mac bssid{};
  if (RZCurrentBSSIDGet(bssid.data()) == RZ_SUCCESS) r.bssid = bssid;
  r.ssid = read_current_ssid();
  r.channel = read_number(RZCurrentChannelGet);
  // The record is a number; any value but 0 counts as encryption on.
  if (const auto e = read_number(RZEncryptionEnabledGet)) r.encryption = *e != 0;
  // A peer-to-peer station has no access point whose signal the card could
  // grade; the quality record then holds the card's idle floor.
  if (*r.port_status != kPortPeerToPeer) r.quality = read_quality();
  return r;
}

LinkState link_state(const LinkReading& r) {
  LinkState s;
  // An unread status becomes -1, which has_link takes as no link, so losing the driver during a
  // link shows as a drop.
  s.port_status = r.port_status.value_or(-1);
  // Without a link the address stays all zero, so a leftover address in the card's record does not
  // enter the sample.
  if (r.bssid && has_link(s.port_status)) s.bssid = *r.bssid;
  return s;
}

const char* port_words(int port_status) {
  struct Words {
    int status;
    const char* text;
  };
  static constexpr Words kWords[] = {
      {0, "No Driver"},    {1, "Card Disabled"}, {2, "Searching"},    {3, "Peer-To-Peer"},
      {4, "Connected"},    {5, "Out Of Range"},  {6, "Connected"},
  };
  for (const Words& w : kWords) {
    if (w.status == port_status) return w.text;
  }
  return "Unknown";
}

const char* quality_grade(std::uint32_t quality) {
  // The limits are tested from the top and the first that holds decides: 20 fails 26 but passes
  // 16, so it is "Good".
  if (quality >= 26) return "Excellent";
  if (quality >= 16) return "Good";
  if (quality >= 2) return "Marginal";
  if (quality == 1) return "Out Of Range";
  return "None";
}

Json link_json(const LinkReading& r) {
  Json j;
  if (r.port_status) {
    j["port"] = {{"status", *r.port_status}, {"text", port_words(*r.port_status)}};
  } else {
    j["port"] = nullptr;
  }
  // Network, address and quality are given only with a link, even if their reads succeeded;
  // channel and encryption are given whenever they were read.
  const bool linked = r.port_status && has_link(*r.port_status);
  j["network"] = linked && r.ssid ? Json(air_json_text(*r.ssid)) : Json(nullptr);
  // The name's own bytes in hex, which stay exact where the name is not plain text.
  j["network_hex"] =
      linked && r.ssid
          ? Json(hex_text({reinterpret_cast<const std::uint8_t*>(r.ssid->data()), r.ssid->size()}))
          : Json(nullptr);
  j["bssid"] = linked && r.bssid ? Json(mac_text(r.bssid->data())) : Json(nullptr);
  j["channel"] = or_null(r.channel);
  j["encryption"] = or_null(r.encryption);
  if (r.quality && linked) {
    j["quality"] = {{"quality", r.quality->quality},
                    {"grade", quality_grade(r.quality->quality)},
                    {"signal_dbm", r.quality->signal_dbm},
                    {"noise_dbm", r.quality->noise_dbm},
                    {"level", r.quality->level}};
  } else {
    j["quality"] = nullptr;
  }
  return j;
}

}  // namespace rzctl
