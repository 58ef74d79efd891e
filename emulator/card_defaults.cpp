#include "emulator/card_defaults.h"

#include <cstdio>

#include "emulator/record_types.h"

namespace rz::emu {
namespace {

// A record type and the single data word that add_configuration stores for it.
struct WordDefault {
  std::uint16_t type;
  std::uint16_t value;
};

// Factory values of the one-word records; the driver replaces the
// configuration ones from its registry key when it loads.
constexpr WordDefault kWordDefaults[] = {
    {rec::kPortType, 1},
    {rec::kOwnChannel, 10},
    {rec::kAtimWindow, 0},
    {rec::kSystemScale, 1},
    {rec::kMaxDataLength, 2304},
    {rec::kPmEnabled, 0},
    {rec::kPmEps, 0},
    {rec::kMulticastReceive, 1},
    {rec::kMaxSleepDuration, 100},
    {rec::kPmHoldoverDuration, 100},
    {rec::kEncryptionEnabled, 0},
    {rec::kAuthentication, 1},
    {rec::kMulticastRate, 2},
    {rec::kMicrowaveRobustness, 0},
    {rec::kLoadBalancing, 1},
    {rec::kMediumDistribution, 1},
    {rec::kCreateIbss, 0},
    {rec::kRtsThreshold, 2347},
    {rec::kTxRateControl, 7},
    {rec::kPromiscuousMode, 0},
    {rec::kTxKeyId, 0},
    {rec::kTickTime, 0},
    {rec::kApMode, 0},
    {rec::kRadioEnable, 1},
    {rec::kAckTimeout, 100},
    {rec::kBeaconInterval, 100},
    {rec::kMaxLoadTime, 100},
    {rec::kTempType, 1},
    {rec::kProtocolResponseTime, 100},
    {rec::kShortRetryLimit, 7},
    {rec::kLongRetryLimit, 4},
    {rec::kMaxTransmitLifetime, 512},
    {rec::kMaxReceiveLifetime, 512},
    {rec::kCfPollable, 0},
    {rec::kPhyType, 2},
    {rec::kCcaMode, 2},
    {rec::kClockControl, 0},
    {rec::kMemoryControl, 0},
};

// One tuple chain: device, version strings, manufacturer id, function
// (network adapter), end; zero bytes up to the requested size.
std::vector<std::uint8_t> cis_bytes(std::size_t size) {
  std::vector<std::uint8_t> cis = {0x01, 0x03, 0x00, 0x00, 0xFF};  // device: none
  // Built as a std::string with separate zero characters, because the texts inside end in zeros
  // that must count towards the size written below.
  const std::string vers = std::string("\x04\x01") + "RZ Wireless" + '\0' + "PC Card" + '\0' +
                           "Version 01.01" + '\0' + '\xFF';
  cis.push_back(0x15);
  // The tuple's length byte covers everything after it, here 37 bytes. It is one byte wide, so
  // longer texts must keep the total within that.
  cis.push_back(static_cast<std::uint8_t>(vers.size()));
  cis.insert(cis.end(), vers.begin(), vers.end());
  const std::uint8_t manfid[] = {0x20, 0x04, 0x5A, 0x52, 0x02, 0x00};
  cis.insert(cis.end(), std::begin(manfid), std::end(manfid));
  const std::uint8_t funcid[] = {0x21, 0x02, 0x06, 0x00};
  cis.insert(cis.end(), std::begin(funcid), std::end(funcid));
  cis.push_back(0xFF);
  // Pads but never cuts: the chain is 55 bytes long, so a requested size of 40 still yields all
  // 55.
  if (cis.size() < size) cis.resize(size, 0);
  return cis;
}

std::string serial_for(const CardSetup& card) {
  if (!card.serial.empty()) return card.serial;
  char buf[16];
  // Leaves out the first address byte. An address of 00 11 22 33 44 55 gives RZ1122334455, which
  // fills the 12-byte serial record exactly.
  std::snprintf(buf, sizeof buf, "RZ%02X%02X%02X%02X%02X", card.mac[1], card.mac[2], card.mac[3],
                card.mac[4], card.mac[5]);
  return buf;
}

Words fixed_bytes(std::string_view text, std::size_t size) {
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  // Cuts a longer text as well as padding a shorter one. A text that fills the size has no zero
  // after it.
  bytes.resize(size, 0);
  return words_from_bytes(bytes);
}

std::string firmware_file_name(const Identity& station) {
  char buf[32];
  // The remainders hold each number to two digits, so the name fits the buffer. Major 8 and minor
  // 5 give RZSTA805.BIN; major 108 would give the same.
  std::snprintf(buf, sizeof buf, "RZSTA%u%02u.BIN", station.major % 100, station.minor % 100);
  return buf;
}

void add_information(RecordMap& r, const CardSetup& card) {
  r[rec::kOwnMacAddress] = address_words(card.mac);
  r[rec::kOwnMacAdr] = address_words(card.mac);
  r[rec::kWdsAddress] = address_words({});
  r[rec::kPrimaryIdentity] = identity_words(card.primary);
  r[rec::kNicIdentity] = identity_words(card.nic);
  r[rec::kStationIdentity] = identity_words(card.station);
  r[rec::kDriverIdentity] = identity_words(card.driver);
  r[rec::kCardProfile] = {static_cast<std::uint16_t>(card.vendor << 8), card.features, card.rates};
  r[rec::kSupportedDataRates] = {4, 0x8482, 0x160B, 0, 0};  // 1 and 2 basic, 5.5, 11
  r[rec::kDownloadBuffer] = {0x0001, 0x0000, 0x1000};
  r[rec::kAuthenticationAlgorithms] = {1, 2};  // open system, shared key
  r[rec::kPrivacyOptionImplemented] = {static_cast<std::uint16_t>(card.features & 1)};
  r[rec::kChannelList] = {card.channel_list};
  r[rec::kRegulatoryDomains] =
      text_words(std::string(card.regulatory_domains.begin(), card.regulatory_domains.end()));
  r[rec::kNicSerialNumber] = fixed_bytes(serial_for(card), 12);
  r[rec::kCis] = words_from_bytes(cis_bytes(card.cis_size));
  std::vector<std::uint8_t> sp(512);
  for (std::size_t i = 0; i < sp.size(); ++i) sp[i] = static_cast<std::uint8_t>(i);
  r[rec::kReadSp] = words_from_bytes(sp);
  r[rec::kFileName] = fixed_bytes(firmware_file_name(card.station), 30);
}

void add_configuration(RecordMap& r) {
  for (const WordDefault& d : kWordDefaults) r[d.type] = {d.value};
  r[rec::kDesiredSsid] = text_words("");
  r[rec::kOwnSsid] = text_words("");
  r[rec::kOwnName] = text_words("");
  r[rec::kScanSsid] = text_words("");
  r[rec::kGroupAddresses] = {};
  r[rec::kDefaultKeys] = Words(32, 0);
  r[rec::kStoredKeyText] = {};
}

}  // namespace

// Each row gives role, id and then entries of variant, bottom and top, in the order range_words
// writes them.
std::map<std::uint16_t, CompatibilityRange> default_ranges() {
  return {
      {rec::kPrimarySupRange, {0, 3, {{1, 1, 4}}}},
      {rec::kCfiActRangesPrimary, {1, 2, {{1, 1, 2}}}},
      {rec::kHsiSupRange, {0, 6, {{1, 1, 3}}}},
      {rec::kMfiSupRange, {0, 1, {{1, 1, 5}}}},
      {rec::kCfiSupRange, {0, 2, {{1, 1, 2}}}},
      {rec::kStationSupRange, {0, 4, {{1, 1, 15}}}},
      {rec::kMfiActRanges, {1, 1, {{1, 1, 5}}}},
      {rec::kCfiActRangesStation, {1, 2, {{1, 1, 2}}}},
      {rec::kDriverSupRange, {0, 5, {{48, 1, 10}}}},
  };
}

Words range_words(const CompatibilityRange& range) {
  // Two words of head and three for each entry, so one entry makes five words.
  Words w{range.role, range.id};
  for (const RangeEntry& e : range.entries) {
    w.push_back(e.variant);
    w.push_back(e.bottom);
    w.push_back(e.top);
  }
  return w;
}

Words identity_words(const Identity& id) { return {id.component, id.variant, id.major, id.minor}; }

RecordMap build_card_records(const CardSetup& card) {
  RecordMap r;
  add_configuration(r);
  add_information(r, card);
  auto ranges = default_ranges();
  // Replaces the whole range of that type; entries are not merged with the default ones.
  for (const auto& [type, range] : card.ranges) ranges[type] = range;
  for (const auto& [type, range] : ranges) r[type] = range_words(range);
  for (const auto& [type, words] : card.records) r[type] = words;
  // Older station firmware has no scan SSID record; scans then filter by the
  // desired SSID (the site monitor writes one or the other by this range).
  if (station_range_top(r) < 11) r.erase(rec::kScanSsid);
  // Runs after the range test, so listing the station range itself as absent does not affect the
  // scan record.
  for (std::uint16_t type : card.absent) r.erase(type);
  return r;
}

std::uint16_t station_range_top(const RecordMap& records) {
  const auto it = records.find(rec::kStationSupRange);
  // Word 4 is the top of the first entry, after role, id, variant and bottom. A missing or shorter
  // record counts as 0, the oldest level.
  return it != records.end() && it->second.size() >= 5 ? it->second[4] : 0;
}

}  // namespace rz::emu
