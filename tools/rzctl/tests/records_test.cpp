// rzctl get and set against the card emulator: values by readable name, and
// a refused value reported in the library's own words.

#include "tests/support/scenario_ids.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

using namespace rz::testing::scenario;
using RzctlRecords = RzctlTest;

// Writes and reads card values by name through rzctl, with the emulator as the card. Refused
// writes must leave both the value and the registry as they were, while accepted ones must read
// back in their normal form through get. The last test alone waits for the network, because it
// reads the rates in use on a connection.
const std::string kLongName(33, 'n');

TEST_F(RzctlRecords, RefusedValueShowsCodeAndCheckTextAndChangesNothing) {
  struct Case {
    const char* name;
    std::string value;
    const char* refusal;
  };
  // The numbers lie one step outside their ranges: 15 and -1 around 0 to 14, 63 below 64, 2305
  // above 2304. The long name has 33 characters against a limit of 32. The two name records refuse
  // the same length with different codes, so both are listed. In own-mac the first byte 01 has its
  // lowest bit set, which marks a group address.
  const Case cases[] = {
      {"channel", "15",
       "rzctl set: channel must be 0 to 14 (RZ_INVALID_PARAMETER: !INTERVAL (0, <=, Val, <=, 14))"},
      {"channel", "-1",
       "rzctl set: channel must be 0 to 14 (RZ_INVALID_PARAMETER: !INTERVAL (0, <=, Val, <=, 14))"},
      {"beacon-interval", "63",
       "rzctl set: beacon-interval must be 64 to 65535 (RZ_INVALID_PARAMETER: !INTERVAL (64, <=, "
       "Val, <=, 65535))"},
      {"max-data-length", "2305",
       "rzctl set: max-data-length must be 350 to 2304 (RZ_INVALID_PARAMETER: !INTERVAL (350, <=, "
       "Val, <=, 2304))"},
      {"ssid", kLongName, "rzctl set: ssid is too long (at most 32) (RZ_INVALID_PARAMETER: Size > 32)"},
      {"desired-ssid", kLongName,
       "rzctl set: desired-ssid is too long (at most 32) (RZ_INPUT_BUFFER_INSUFFICIENT: Size > 32)"},
      {"own-mac", "01-52-5a-00-00-01",
       "rzctl set: own-mac may not be a group address (its first byte is odd) "
       "(RZ_INVALID_PARAMETER: (Val [0] & 1) == 1)"},
  };
  // Taken once before all cases and compared after the last, so a stored trace of any refused
  // write shows up. The get before and after each set tells which case changed a value.
  const std::string registry = registry_export();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.value);
    const Json before = rzctl_json({"get", c.name, "--json"});
    const RunResult r = rzctl({"set", c.name, c.value});
    // A value refused by the library ends with 1; the incomplete address lists in the next test
    // end with 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, std::string(c.refusal) + "\n");
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_EQ(rzctl_json({"get", c.name, "--json"}), before);
  }
  EXPECT_EQ(registry_export(), registry);
}

TEST_F(RzctlRecords, GroupAddressesComeInWholeAddressesAndAnEmptyListClears) {
  const std::string two = "01005e000001 01005e000002";
  ASSERT_EQ(rzctl({"set", "group-addresses", two}).code, 0);
  EXPECT_EQ(rzctl_json({"get", "group-addresses", "--json"})["hex"], "01005e00000101005e000002");
  // These hold 2 and 8 bytes, one shorter than an address and one longer, and neither a multiple
  // of 6.
  for (const char* part : {"0102", "01005e0000010203"}) {
    SCOPED_TRACE(part);
    refusal({"set", "group-addresses", part}, 2,
            {"the group address list may hold whole 6-byte addresses only"});
  }
  // The list set first must still be there in full: a refused list neither replaces it nor adds
  // its leading whole address.
  EXPECT_EQ(rzctl_json({"get", "group-addresses", "--json"})["hex"], "01005e00000101005e000002");
  const RunResult cleared = rzctl({"set", "group-addresses", ""});
  EXPECT_EQ(cleared.code, 0) << cleared.err;
  EXPECT_EQ(rzctl_json({"get", "group-addresses", "--json"})["hex"], "");
}

TEST_F(RzctlRecords, WrittenValuesReadBack) {
  struct Case {
    const char* name;
    const char* value;
    Json read;
  };
  // The expected value is Json, so numbers and texts fit in one table. Input and reading may
  // differ in form: 0x1f4 is 256 + 240 + 4 = 500, and an address given with colons comes back with
  // dashes.
  const Case cases[] = {
      {"channel", "6", 6},
      {"rts-threshold", "0x1f4", 500},
      {"create-ibss", "1", 1},
      {"own-name", "Handheld 7", "Handheld 7"},
      {"wds-address", "02:00:00:00:00:07", "02-00-00-00-00-07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult set = rzctl({"set", c.name, c.value});
    EXPECT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(rzctl_json({"get", c.name, "--json"})["value"], c.read);
  }
}

TEST_F(RzctlRecords, ReadsCardInformationOfEveryKind) {
  EXPECT_EQ(rzctl_json({"get", "own-mac", "--json"})["value"], kCardMacText);
  EXPECT_EQ(rzctl_json({"get", "serial-number", "--json"})["value"], kCardSerial);
  EXPECT_EQ(rzctl_json({"get", "regulatory-domains", "--json"})["hex"], "102030313240");
  // 0x3FFF has its low 14 bits set, one for each of channels 1 to 14.
  EXPECT_EQ(rzctl_json({"get", "channel-list", "--json"})["value"], 0x3FFF);
  const RunResult text = rzctl({"get", "regulatory-domains"});
  EXPECT_EQ(text.out, "102030313240\n");
}

TEST_F(RzctlRecords, ChannelMasksReadAsChannelsAndRatesInMbits) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  // The text form shortens neighbouring channels to a range, while JSON lists each one so that a
  // script need not parse ranges.
  EXPECT_EQ(rzctl({"get", "channel-list"}).out, "1-14\n");
  EXPECT_EQ(rzctl_json({"get", "channel-list", "--json"})["channels"],
            (Json{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(rzctl({"get", "current-tx-rate"}).out, "11 Mbit/s\n");
  EXPECT_EQ(rzctl({"get", "current-used-rates"}).out, "1, 2, 5.5, 11 Mbit/s\n");
  const Json used = rzctl_json({"get", "current-used-rates", "--json"});
  // 15 is binary 1111, four set bits for the four rates 1, 2, 5.5 and 11.
  EXPECT_EQ(used["value"], 15);
  EXPECT_EQ(used["rates_mbit"], (Json{1.0, 2.0, 5.5, 11.0}));
  const std::string help = rzctl({"get", "--help"}).out;
  // The two names are easily confused, so the help must explain both.
  EXPECT_NE(help.find("channel is the station's own channel"), std::string::npos) << help;
  EXPECT_NE(help.find("current-channel is the channel in use now"), std::string::npos) << help;
}

}  // namespace
}  // namespace rzctl::testing
