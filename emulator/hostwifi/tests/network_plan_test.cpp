// The card's configuration records as a wpa_supplicant network block: the
// mapping row by row as a table of cases, the refusals, and the records as
// the library writes them (key bytes packed two to a word).
#include "emulator/hostwifi/network_plan.h"

#include <gtest/gtest.h>

#include "emulator/hostwifi/host_wifi_driver.h"
#include "emulator/hostwifi/supplicant_text.h"
#include "emulator/hostwifi/tests/nl80211_messages.h"
#include "emulator/key_record_text.h"
#include "emulator/record_types.h"
#include "wire/keycodec/key_codec.h"
#include "wire/keycodec/key_record.h"

namespace rz::emu::hostwifi::testing {
namespace {

// "variable value" per field, the mark left out.
std::vector<std::string> shown(const NetworkPlan& p) {
  std::vector<std::string> out;
  for (const NetworkField& f : p.fields) {
    if (f.variable != "id_str") out.push_back(shown_field(f));
  }
  return out;
}

CardSettings named(const std::string& ssid) {
  CardSettings s;
  s.desired_ssid = ssid;
  return s;
}

TEST(NetworkPlan, RecordsMapToTheBlockRowByRow) {
  struct Row {
    const char* name;
    CardSettings settings;
    std::vector<std::string> fields;
  };
  CardSettings wep = named("Lab");
  wep.encryption = 1;
  wep.authentication = 2;
  wep.tx_key = 3;
  wep.keys = {"12345", "", "", std::string(13, 'z')};
  CardSettings ad_hoc;
  ad_hoc.port_type = 3;
  ad_hoc.own_ssid = "Campfire";
  ad_hoc.own_channel = 14;
  CardSettings keys_but_off = named("Open");
  keys_but_off.keys[0] = "12345";
  const Row rows[] = {
      {"any network: no ssid, every network matches", CardSettings{}, {"mode 0", "key_mgmt NONE"}},
      {"a named network is probed for by name (hidden ones too)",
       named("Office"),
       {"ssid 4f6666696365", "scan_ssid 1", "mode 0", "key_mgmt NONE"}},
      {"WEP: the keys there are, hex, hidden in what is shown",
       wep,
       {"ssid 4c6162", "scan_ssid 1", "mode 0", "key_mgmt NONE", "auth_alg SHARED",
        "wep_key0 [REMOVED]", "wep_key3 [REMOVED]", "wep_tx_keyidx 3"}},
      {"keys without encryption are not sent",
       keys_but_off,
       {"ssid 4f70656e", "scan_ssid 1", "mode 0", "key_mgmt NONE"}},
      {"ad-hoc: the own SSID without a desired one; channel 14 is 2484 MHz",
       ad_hoc,
       {"ssid 43616d7066697265", "scan_ssid 1", "mode 1", "frequency 2484", "key_mgmt NONE"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Result<NetworkPlan> p = plan_network(r.settings);
    ASSERT_TRUE(p) << p.message();
    EXPECT_EQ(shown(*p), r.fields);
    ASSERT_FALSE(p->fields.empty());
    EXPECT_EQ(shown_field(p->fields.front()), "id_str \"rzcardd\"") << "the mark comes first";
  }
  const Result<NetworkPlan> keys = plan_network(wep);
  ASSERT_TRUE(keys);
  for (const NetworkField& f : keys->fields) {
    if (f.variable == "wep_key0") {
      EXPECT_EQ(f.value, "3132333435") << "the key itself, in hex";
    }
    EXPECT_EQ(f.secret, f.variable.rfind("wep_key", 0) == 0) << f.variable;
  }
}

TEST(NetworkPlan, WhatTheCardCannotAskOfTheSupplicantIsRefused) {
  const auto with = [](auto change) {
    CardSettings s = named("Lab");
    s.encryption = 1;
    s.keys[0] = "12345";
    change(s);
    return s;
  };
  struct Row {
    const char* name;
    CardSettings settings;
    const char* refusal;
  } rows[] = {
      {"port type 2", with([](CardSettings& s) { s.port_type = 2; }),
       "port type 2 is neither infrastructure (1) nor ad-hoc (3)"},
      {"ad-hoc on channel 0", with([](CardSettings& s) { s.port_type = 3, s.own_channel = 0; }),
       "channel 0 is not 1 to 14"},
      {"ad-hoc on channel 15", with([](CardSettings& s) { s.port_type = 3, s.own_channel = 15; }),
       "channel 15 is not 1 to 14"},
      {"ad-hoc without a name",
       with([](CardSettings& s) { s.port_type = 3, s.desired_ssid.clear(); }),
       "an ad-hoc network needs a name (a desired or own SSID)"},
      {"encryption with an empty transmit key", with([](CardSettings& s) { s.tx_key = 2; }),
       "encryption is on but the transmit key wep_key2 is empty"},
      {"an authentication the card does not have",
       with([](CardSettings& s) { s.authentication = 3; }),
       "authentication 3 is neither open system (1) nor shared key (2)"},
      {"a 14-byte key (the slot's room)",
       with([](CardSettings& s) { s.keys[1] = std::string(14, 'k'); }),
       "wep_key1 would be 14 bytes; a WEP key is 5 or 13 bytes (10 or 26 hex digits)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Result<NetworkPlan> p = plan_network(r.settings);
    ASSERT_FALSE(p);
    EXPECT_EQ(p.message(), r.refusal);
  }
}

// The records as an activation leaves them: the stored key text decoded into
// the default keys, the transmit key and encryption on.
TEST(NetworkPlan, CardSettingsComeFromTheRecordsAnActivationWrites) {
  Card card(host_card_records(kHostMac));
  keycodec::EncryptionRecord r{};
  r.tag = keycodec::kEncryptionTag;
  r.key_id = 1;
  r.enabled = 1;
  r.length = keycodec::kKeyRecordLength;
  r.type = keycodec::kDefaultKeysRecordType;
  r.keys[1].length = 13;
  for (std::uint8_t i = 0; i < 13; ++i) r.keys[1].data[i] = static_cast<std::uint8_t>(0xA0 + i);
  r.keys[2].length = 5;
  for (std::uint8_t i = 0; i < 5; ++i) r.keys[2].data[i] = i;
  apply_key_record(card, r);
  card.set(rec::kDesiredSsid, text_words("Lab Net"));
  card.set(rec::kPortType, {3});
  card.set(rec::kOwnChannel, {6});
  card.set(rec::kPmEnabled, {2});
  card.set(rec::kRadioEnable, {0});
  const CardSettings s = card_settings(card);
  EXPECT_EQ(s.desired_ssid, "Lab Net");
  EXPECT_EQ(s.port_type, 3);
  EXPECT_EQ(s.own_channel, 6);
  EXPECT_EQ(s.encryption, 1);
  EXPECT_EQ(s.tx_key, 1);
  EXPECT_EQ(s.keys[0], "");
  EXPECT_EQ(s.keys[1], "\xa0\xa1\xa2\xa3\xa4\xa5\xa6\xa7\xa8\xa9\xaa\xab\xac");
  EXPECT_EQ(s.keys[2], std::string("\0\1\2\3\4", 5));
  EXPECT_EQ(s.keys[3], "");
  EXPECT_TRUE(power_save_on(s)) << "mode 2 is on as well";
  const Result<NetworkPlan> p = plan_network(s);
  ASSERT_TRUE(p) << p.message();
  EXPECT_FALSE(p->radio_on);
}

TEST(SupplicantText, StatusListsAndEventsAreRead) {
  const SupplicantView v = parse_status(
      "bssid=02:aa:bb:cc:00:01\nfreq=2437\nssid=a\\\"b\\\\c\\x01\\xffd\nid=3\nmode=IBSS\n"
      "id_str=rzcardd\nwpa_state=COMPLETED\n");
  EXPECT_EQ(v.ssid, std::string("a\"b\\c\x01\xff"
                                "d"));
  EXPECT_EQ(v.bssid, kApMac);
  EXPECT_EQ(v.frequency, 2437u);
  EXPECT_TRUE(v.ibss && v.ours && v.completed());

  const auto listed = parse_network_list(
      "network id / ssid / bssid / "
      "flags\n0\tHome\tany\t[DISABLED]\n4\tTab\there\tany\t[CURRENT]\n");
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].id, 0);
  EXPECT_TRUE(listed[0].disabled);
  EXPECT_EQ(listed[1].id, 4);
  EXPECT_FALSE(listed[1].disabled) << "a tab in the name does not move the flags";

  const std::string temp =
      "<3>CTRL-EVENT-SSID-TEMP-DISABLED id=1 ssid=\"Lab Net\" auth_failures=2 duration=20 "
      "reason=WRONG_KEY";
  EXPECT_EQ(event_kind(temp), EventKind::kTemporarilyDisabled);
  EXPECT_EQ(event_value(temp, "ssid"), "Lab Net");
  EXPECT_EQ(event_value(temp, "reason"), "WRONG_KEY");
  EXPECT_EQ(event_value(temp, "auth_failures"), "2");
  EXPECT_EQ(event_kind("<3>CTRL-EVENT-CONNECTED - Connection to 01:80:c2:00:00:03 completed"),
            EventKind::kConnected);
  EXPECT_EQ(event_kind("<2>CTRL-EVENT-DISCONNECTED bssid=01:80:c2:00:00:03 reason=3"),
            EventKind::kDisconnected);
  EXPECT_EQ(event_kind("<3>CTRL-EVENT-TERMINATING"), EventKind::kTerminating);
  EXPECT_EQ(event_kind("<3>CTRL-EVENT-SCAN-RESULTS"), EventKind::kOther);
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
