// The mapping from nl80211 to the card's records, as a table of cases: each
// case is the link flags and the replies the kernel would send, and the
// records the driver then answers.
#include "emulator/hostwifi/host_records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "emulator/hostwifi/host_wifi_driver.h"
#include "emulator/hostwifi/nl80211_decode.h"
#include "emulator/hostwifi/tests/nl80211_messages.h"
#include "emulator/record_types.h"

namespace rz::emu::hostwifi::testing {
namespace {

// The fields are present, up and blocked, in that order. kBlocked is up as well, so a case with it
// shows that the block alone disables the port.
constexpr LinkFlags kUp = {true, true, false};
constexpr LinkFlags kDown = {true, false, false};
constexpr LinkFlags kBlocked = {true, true, true};

// Each reply must decode, so a badly built message fails here and not as a wrong record later.
HostLink decoded(const LinkFlags& flags, const std::vector<Bytes>& replies) {
  HostLink link;
  link.flags = flags;
  for (const Bytes& r : replies) EXPECT_TRUE(decode_nl80211_bytes(r, link));
  return link;
}

// Builds a fresh card from the link's address for each lookup, so no record depends on one read
// before. A record that is not answered fails the check and compares as empty.
Words record(const HostLink& link, std::uint16_t type) {
  const Card card(host_card_records(link.mac));
  DriverInfo info;
  info.name = "RZZEB521";
  const auto w = host_record(type, {link, card, info, 0});
  EXPECT_TRUE(w) << std::hex << type;
  return w.value_or(Words{});
}

Words ssid_words(const std::string& s) { return text_words(s); }

struct Expect {
  std::uint16_t type;
  Words words;
};

// expect names just the records that matter to the case; the others go unchecked.
struct Case {
  const char* name;
  LinkFlags flags;
  std::vector<Bytes> replies;
  std::vector<Expect> expect;
};

const Words kNoBssid = {0, 0, 0};
const Words kApBssid = address_words(kApMac);

// The signal is in hundredths of a dBm, so -5200 is -52 dBm. Capability 0x0011 has the ESS bit
// 0x0001 and the privacy bit 0x0010; the status marks it as the network in use, which the plain
// cached results leave out.
const BssReply kHomeAp = {kApMac, 2437, 100,       0x0011,
                          -5200,  {},   "HomeNet", NL80211_BSS_STATUS_ASSOCIATED};

std::vector<Case> cases() {
  return {
      {"down",
       kDown,
       {interface_reply({}), bss_reply({kApMac, 2437, 100, 1, -5200, {}, "HomeNet", {}})},
       {{rec::kPortStatus, {1}},
        {rec::kCurrentSsid, ssid_words("")},
        {rec::kCurrentBssid, kNoBssid},
        {rec::kCommunicationsQuality, {0, 0, 0}},
        {rec::kCurrentTxRate, {0}}}},
      {"up but the radio blocked", kBlocked, {interface_reply({})}, {{rec::kPortStatus, {1}}}},
      {"up, not associated, networks in the cache",
       kUp,
       {interface_reply({}), bss_reply({kApMac, 2437, 100, 1, -5200, {}, "HomeNet", {}})},
       {{rec::kPortStatus, {2}},
        {rec::kCurrentSsid, ssid_words("")},
        {rec::kCurrentBssid, kNoBssid},
        {rec::kCommunicationsQuality, {0, 0, 0}}}},
      {"associated: SSID and channel from the interface, levels from station and survey",
       kUp,
       {interface_reply({NL80211_IFTYPE_STATION, kHostMac, 2437, "HomeNet"}),
        station_reply({kApMac, -52, 540, {}, 10, 20, 1000, 2000, 3}),
        survey_reply({2412, -97, false}), survey_reply({2437, -92, true}), bss_reply(kHomeAp)},
       {{rec::kPortStatus, {4}},
        {rec::kCurrentSsid, ssid_words("HomeNet")},
        {rec::kCurrentBssid, kApBssid},
        {rec::kCurrentChannel, {6}},
        // -52 - -92 = 40 dB; raw = dBm + 149.
        {rec::kCommunicationsQuality, {40, 97, 57}},
        // 54 Mbit/s shows as the card's highest rate, 11.
        {rec::kCurrentTxRate, {8}},
        {rec::kCurrentBeaconInterval, {100}}}},
      {"associated: no survey noise, the default floor; 16-bit bitrate",
       kUp,
       {interface_reply({NL80211_IFTYPE_STATION, kHostMac, 2412, "HomeNet"}),
        station_reply({kApMac, -60, {}, 55, 0, 0, 0, 0, 0})},
       {{rec::kPortStatus, {4}},
        {rec::kCommunicationsQuality, {35, 89, 54}},
        {rec::kCurrentTxRate, {4}},
        {rec::kCurrentChannel, {1}}}},
      {"associated: SSID and channel from the scan result when the interface names none",
       kUp,
       {interface_reply({}), station_reply({kApMac, -40, 20, {}, 0, 0, 0, 0, 0}),
        bss_reply(kHomeAp)},
       {{rec::kCurrentSsid, ssid_words("HomeNet")},
        {rec::kCurrentChannel, {6}},
        {rec::kCurrentTxRate, {2}},
        {rec::kCommunicationsQuality, {55, 109, 54}}}},
      {"a very weak signal: quality 0, levels clamped at raw 0",
       kUp,
       {interface_reply({NL80211_IFTYPE_STATION, kHostMac, 2412, "Far"}),
        station_reply({kApMac, -120, 10, {}, 0, 0, 0, 0, 0}), survey_reply({2412, -90, true})},
       {{rec::kCommunicationsQuality, {0, 29, 59}}, {rec::kCurrentTxRate, {1}}}},
      {"5 GHz channel number",
       kUp,
       {interface_reply({NL80211_IFTYPE_STATION, kHostMac, 5180, "Fast"}),
        station_reply({kApMac, -50, 8667, {}, 0, 0, 0, 0, 0})},
       {{rec::kCurrentChannel, {36}}, {rec::kPortStatus, {4}}}},
      {"IBSS joined: peer-to-peer, the network's BSSID and name",
       kUp,
       {interface_reply({NL80211_IFTYPE_ADHOC, kHostMac, 2462, ""}),
        bss_reply(
            {kApMac, 2462, 200, 0x0002, -6000, {}, "Campfire", NL80211_BSS_STATUS_IBSS_JOINED})},
       {{rec::kPortStatus, {3}},
        {rec::kCurrentSsid, ssid_words("Campfire")},
        {rec::kCurrentBssid, kApBssid},
        {rec::kCurrentChannel, {11}},
        {rec::kCurrentBeaconInterval, {200}},
        {rec::kCommunicationsQuality, {0, 0, 0}}}},
      {"IBSS not joined: searching",
       kUp,
       {interface_reply({NL80211_IFTYPE_ADHOC, kHostMac, 0, ""})},
       {{rec::kPortStatus, {2}}}},
      {"access point mode: disabled as a station",
       kUp,
       {interface_reply({NL80211_IFTYPE_AP, kHostMac, 0, ""})},
       {{rec::kPortStatus, {1}}}},
      {"tallies from the station's counters",
       kUp,
       {interface_reply({NL80211_IFTYPE_STATION, kHostMac, 2412, "HomeNet"}),
        station_reply({kApMac, -50, 110, {}, 0x00010002, 7, 900, 800, 5})},
       {{rec::kTallies,
         [] {
           Words w(56, 0);
           w[0] = 2, w[1] = 1;  // TxUnicastFrames 0x00010002
           w[6] = 900;          // TxUnicastOctets
           w[16] = 5;           // TxRetryLimitExceeded
           w[20] = 7;           // RxUnicastFrames
           w[26] = 800;         // RxUnicastOctets
           return w;
         }()}}},
  };
}

TEST(HostRecords, MapNl80211RepliesToTheCardsRecords) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const HostLink link = decoded(c.flags, c.replies);
    for (const Expect& e : c.expect) {
      EXPECT_EQ(record(link, e.type), e.words) << "record 0x" << std::hex << e.type;
    }
  }
}

TEST(HostRecords, RadioStatusCarriesPortChannelAndRadioFlag) {
  // The port follows the flags, while the channel stays 6 even when the radio is off. The flag
  // words differ in bit 0x4000, set in the connected row alone.
  struct Row {
    const char* name;
    LinkFlags flags;
    std::uint16_t port, channel, flag_word;
  } rows[] = {
      {"connected", kUp, 4, 6, 0xC000},
      {"down: the radio is off", kDown, 1, 6, 0x8000},
      {"blocked", kBlocked, 1, 6, 0x8000},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const HostLink link =
        decoded(r.flags, {interface_reply({NL80211_IFTYPE_STATION, kHostMac, 2437, "HomeNet"}),
                          station_reply({kApMac, -50, 110, {}, 0, 0, 0, 0, 0})});
    const Words w = record(link, rec::kRadioStatus);
    // Stops here on a wrong size, since the checks below index up to word 10.
    ASSERT_EQ(w.size(), 14u);
    // The record holds the name as four bare words; text_from_words() wants the byte count first,
    // so 8 is put in front.
    EXPECT_EQ(text_from_words(Words{8, w[0], w[1], w[2], w[3]}), "RZZEB521");
    EXPECT_EQ(w[8], r.port);
    EXPECT_EQ(w[9], r.channel);
    EXPECT_EQ(w[10], r.flag_word);
  }
}

TEST(HostRecords, TheHostCardHasTheInterfacesAddressAndAnAcceptedDriverRange) {
  const RecordMap card = host_card_records(kHostMac);
  EXPECT_EQ(card.at(rec::kOwnMacAddress), address_words(kHostMac));
  const auto serial = bytes_from_words(card.at(rec::kNicSerialNumber));
  EXPECT_EQ(std::string(serial.begin(), serial.begin() + 12), "021122334455");
  // The driver identity and range the library's checks accept.
  EXPECT_EQ(card.at(rec::kDriverIdentity), (Words{41, 1, 7, 62}));
  EXPECT_EQ(card.at(rec::kDriverSupRange), (Words{0, 5, 48, 1, 10}));
}

TEST(HostRecords, ShownConfigurationFollowsTheInterface) {
  struct Row {
    const char* name;
    std::vector<Bytes> replies;
    std::uint16_t port_type;
    std::string desired;
    std::uint16_t encryption;
  } rows[] = {
      {"associated to a network with privacy",
       {interface_reply({NL80211_IFTYPE_STATION, kHostMac, 2437, "HomeNet"}),
        station_reply({kApMac, -50, 110, {}, 0, 0, 0, 0, 0}), bss_reply(kHomeAp)},
       1,
       "HomeNet",
       1},
      {"not associated: any network",
       {interface_reply({}), bss_reply({kApMac, 2437, 100, 0x0011, -5200, {}, "HomeNet", {}})},
       1,
       "",
       0},
      {"IBSS without privacy",
       {interface_reply({NL80211_IFTYPE_ADHOC, kHostMac, 2462, ""}),
        bss_reply(
            {kApMac, 2462, 200, 0x0002, -6000, {}, "Campfire", NL80211_BSS_STATUS_IBSS_JOINED})},
       3,
       "Campfire",
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const RecordMap shown = interface_configuration(decoded(kUp, r.replies));
    EXPECT_EQ(shown.at(rec::kPortType), Words{r.port_type});
    EXPECT_EQ(shown.at(rec::kDesiredSsid), text_words(r.desired));
    EXPECT_EQ(shown.at(rec::kEncryptionEnabled), Words{r.encryption});
  }
}

// A wired interface has no nl80211 side: where a supplicant serves it, the
// link is what the supplicant's STATUS says; where nl80211 knows the
// interface, nl80211 has the last word.
TEST(HostRecords, TheSupplicantSpeaksWhereNl80211IsSilent) {
  const MacAddress pae = {0x01, 0x80, 0xc2, 0x00, 0x00, 0x03};
  SupplicantView completed{"COMPLETED", "Office", pae, 0, false, true};
  SupplicantView ibss{"COMPLETED", "Campfire", kApMac, 2462, true, true};
  SupplicantView scanning{"SCANNING", "", std::nullopt, 0, false, false};
  struct Row {
    const char* name;
    LinkFlags flags;
    std::vector<Bytes> replies;
    std::optional<SupplicantView> supplicant;
    std::uint16_t port;
    std::string ssid;
    MacAddress bssid;
    std::uint16_t channel;
    std::uint16_t port_type;
  } rows[] = {
      {"wired, no supplicant: not a station", kUp, {}, std::nullopt, 1, "", {}, 0, 1},
      {"wired, connection completed", kUp, {}, completed, 4, "Office", pae, 0, 1},
      {"wired, searching", kUp, {}, scanning, 2, "", {}, 0, 1},
      {"ad-hoc joined", kUp, {}, ibss, 3, "Campfire", kApMac, 11, 3},
      {"down whatever the supplicant says", kDown, {}, completed, 1, "", {}, 0, 1},
      {"nl80211 knows the interface: not associated",
       kUp,
       {interface_reply({})},
       completed,
       2,
       "",
       {},
       0,
       1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HostLink link = decoded(r.flags, r.replies);
    link.supplicant = r.supplicant;
    EXPECT_EQ(record(link, rec::kPortStatus), Words{r.port});
    EXPECT_EQ(record(link, rec::kCurrentSsid), ssid_words(r.ssid));
    EXPECT_EQ(record(link, rec::kCurrentBssid), address_words(r.bssid));
    EXPECT_EQ(record(link, rec::kCurrentChannel), Words{r.channel});
    EXPECT_EQ(interface_configuration(link).at(rec::kPortType), Words{r.port_type});
  }
}

TEST(HostScan, CachedResultsBecomeScanEntries) {
  const HostLink link =
      decoded(kUp, {interface_reply({}), survey_reply({2412, -90, false}),
                    bss_reply({kApMac, 2412, 100, 0x0011, -4800, {}, "HomeNet", {}}),
                    bss_reply({{2, 0, 0, 0, 0, 2}, 2462, 200, 0x0002, {}, 80, "Campfire", {}}),
                    bss_reply({{2, 0, 0, 0, 0, 3}, 5180, 100, 0x0001, -7000, {}, "Fast", {}})});
  const Notification n = host_scan_result(link, "");
  EXPECT_EQ(n.type, rec::kScanResults);
  const auto bytes = bytes_from_words(n.data);
  ASSERT_EQ(bytes.size(), 150u);
  // Reads a 16-bit value, low byte first, at a byte offset in an entry of 50 bytes.
  const auto word = [&](std::size_t entry, std::size_t at) {
    return bytes[entry * 50 + at] | bytes[entry * 50 + at + 1] << 8;
  };
  // Raw levels are dBm + 149: a survey noise of -90 gives 59 and the floor of -95 gives 54;
  // signals of -48, -60 and -70 give 101, 89 and 79. Rows stand in the order of the replies.
  struct Row {
    std::uint16_t channel, noise, signal, interval, capability;
    std::string ssid;
  } rows[] = {
      {1, 59, 101, 100, 0x0011, "HomeNet"},   // survey noise on its channel
      {11, 54, 89, 200, 0x0002, "Campfire"},  // no survey: -95; unspec 80 -> -60 dBm
      {36, 54, 79, 100, 0x0001, "Fast"},
  };
  // An entry has channel, noise and signal at bytes 0, 2 and 4, the address at 6, interval and
  // capability at 12 and 14, the SSID's length at 16 and its text from 18.
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].ssid);
    EXPECT_EQ(word(i, 0), rows[i].channel);
    EXPECT_EQ(word(i, 2), rows[i].noise);
    EXPECT_EQ(word(i, 4), rows[i].signal);
    EXPECT_EQ(word(i, 12), rows[i].interval);
    EXPECT_EQ(word(i, 14), rows[i].capability);
    EXPECT_EQ(word(i, 16), rows[i].ssid.size());
    EXPECT_EQ(
        std::string(bytes.begin() + static_cast<std::ptrdiff_t>(i * 50 + 18),
                    bytes.begin() + static_cast<std::ptrdiff_t>(i * 50 + 18 + rows[i].ssid.size())),
        rows[i].ssid);
  }
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 6, bytes.begin() + 12),
            std::vector<std::uint8_t>(kApMac.begin(), kApMac.end()));
  EXPECT_EQ(host_scan_result(link, "Fast").data.size(), 25u) << "the filter keeps one entry";
}

TEST(HostScan, TheStrongest32InTheKernelsOrder) {
  std::vector<Bytes> replies;
  // The weakest first: -90 dBm up to -51 dBm.
  for (std::uint8_t i = 0; i < 40; ++i)
    replies.push_back(bss_reply({{2, 0, 0, 0, 1, i}, 2412, 100, 1, -9000 + 100 * i, {}, "Many", {}}));
  const Notification n = host_scan_result(decoded(kUp, replies), "");
  ASSERT_EQ(n.data.size(), 32u * 25u);
  const std::vector<std::uint8_t> bytes = bytes_from_words(n.data);
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(bytes[i * 50 + 11], 8 + i) << "entry " << i;
}

TEST(Nl80211Decode, RefusesWhatIsNoWholeReplyItReads) {
  // Shared by the rows, so the check at the end shows that no refused message left a station
  // behind.
  HostLink link;
  Bytes station = station_reply({kApMac, -50, 110, {}, 0, 0, 0, 0, 0});
  struct Row {
    const char* name;
    Bytes bytes;
  } rows[] = {
      {"empty", {}},
      {"cut short", Bytes(station.begin(), station.end() - 8)},
      {"longer than its length word",
       [&] {
         // One byte past the length in the header: the bytes must hold exactly one message, so
         // this is refused although the reply inside is whole.
         Bytes b = station;
         b.push_back(0);
         return b;
       }()},
      {"a station without its address",
       [] {
         StationReply r;
         Bytes b = station_reply(r);
         return b;
       }()},
  };
  // The last row has an all-zero address, which is still six bytes: it decodes.
  for (std::size_t i = 0; i + 1 < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_FALSE(decode_nl80211_bytes(rows[i].bytes, link));
  }
  EXPECT_TRUE(link.stations.empty());
}

// Only the end of a scan of this interface counts: the start of one, a scan
// of another interface, and a dump's reply (same command, with a BSS) do not.
TEST(Nl80211Decode, ScanEndIsTheKernelsEventForThisInterface) {
  struct Row {
    const char* name;
    Bytes message;
    bool end;
  } rows[] = {
      {"results in", scan_event(NL80211_CMD_NEW_SCAN_RESULTS, kIfindex), true},
      {"aborted", scan_event(NL80211_CMD_SCAN_ABORTED, kIfindex), true},
      {"started", scan_event(NL80211_CMD_TRIGGER_SCAN, kIfindex), false},
      {"another interface", scan_event(NL80211_CMD_NEW_SCAN_RESULTS, kIfindex + 1), false},
      {"a cached result of a dump", bss_reply(kHomeAp), false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::uint32_t> aligned((r.message.size() + 3) / 4);
    std::memcpy(aligned.data(), r.message.data(), r.message.size());
    EXPECT_EQ(is_scan_end(reinterpret_cast<nlmsghdr*>(aligned.data()), kIfindex), r.end);
  }
}

TEST(Nl80211Decode, SsidElementIsReadWithinItsBounds) {
  // An element is an id, a length and that many bytes. In the second row the walk passes id 1 with
  // 2 + 1 bytes and finds id 0 with length 2. A length of 9 with two bytes left gives an empty
  // name, not a shortened one.
  struct Row {
    const char* name;
    Bytes elements;
    std::string ssid;
  } rows[] = {
      {"first element", {0, 3, 'a', 'b', 'c', 1, 1, 2}, "abc"},
      {"after another element", {1, 1, 2, 0, 2, 'h', 'i'}, "hi"},
      {"hidden network", {0, 0, 1, 1, 2}, ""},
      {"length past the end", {0, 9, 'a', 'b'}, ""},
      {"no SSID element", {1, 1, 2}, ""},
      {"longer than 32 is cut",
       [] {
         // Two bytes of header and 40 of text make 42; 32 bytes is the longest SSID 802.11 allows.
         Bytes b = {0, 40};
         b.resize(42, 'x');
         return b;
       }(),
       std::string(32, 'x')},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(ssid_from_elements(r.elements), r.ssid);
  }
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
