// rzctl profile: the store through the library's profile functions, and an
// activation that the card emulator then acts on.

#include "tests/support/scenario_ids.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace rzctl::testing {
namespace {

using namespace rz::testing::scenario;

// Drives the profile commands through the real program and checks their output, their exit codes
// and the registry they leave behind. The tests on RzctlProfile run with an emulated card and
// follow an activation until the card joins a network, while those on RzctlProfileStore need no
// driver and look at the store alone. The free helpers take the fixture as an argument so that
// both groups can use them. Tests of refusals export the registry before and after and compare the
// two. The key goes in through standard input, and its text must not turn up in what the commands
// print.
constexpr const char* kKey = "harbr";

// An export of n profiles named PREFIX1 to PREFIXn.
std::string profiles_file(int n, const std::string& prefix = "P") {
  // Each entry holds just a name, which is enough for an import. With n = 2 the names are P1 and
  // P2.
  Json profiles = Json::array();
  for (int i = 1; i <= n; ++i) profiles.push_back({{"name", prefix + std::to_string(i)}});
  return Json{{"rzctl_profiles", 2}, {"profiles", profiles}}.dump();
}

// Number -> name of the listed profiles.
std::map<int, std::string> listed(RzctlTest& t) {
  // Keyed by number, so two lists compare equal whatever order they were printed in.
  std::map<int, std::string> out;
  const Json list = t.rzctl_json({"profile", "list", "--json"});
  for (const Json& p : list["profiles"]) {
    out[p["number"].get<int>()] = p["name"].get<std::string>();
  }
  return out;
}

// The lines of a registry export, as a set: the same content in any order.
std::set<std::string> lines_of(const std::string& text) {
  // A line that occurs several times, such as a blank one, is held once.
  const auto lines = split_lines(text);
  return {lines.begin(), lines.end()};
}

// Adds a profile for the encrypted network "Harbor"; its number.
std::string add_harbor(RzctlTest& t) {
  // The network's name serves as the profile's name too, which is why later output reads "Harbor"
  // for both.
  const RunResult added = t.rzctl({"profile", "add", kEncryptedNetwork, "--json"});
  EXPECT_EQ(added.code, 0) << added.err;
  // Kept as text, because callers pass it straight back as a command argument.
  const std::string n = std::to_string(parse_json(added.out)["number"].get<int>());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"profile", "set", n, "desired-ssid", kEncryptedNetwork},
        std::vector<std::string>{"profile", "set", n, "encryption", "1"},
        std::vector<std::string>{"profile", "key", n, "1", "--ascii"}}) {
    // The loop treats the three commands alike, so the two "set" commands are handed the key on
    // standard input as well.
    const RunResult r = t.rzctl(args, std::string(kKey) + "\n");
    // EXPECT, not ASSERT: GoogleTest's fatal checks return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(r.code, 0) << r.err;
  }
  return n;
}

class RzctlProfile : public RzctlTest {
 protected:
  // This member hides the free function of the same name, so the call has to be qualified.
  // RzctlProfileStore has no such member, and its tests call add_harbor(*this).
  std::string add_harbor() { return rzctl::testing::add_harbor(*this); }
};

TEST_F(RzctlProfile, CreatedProfileIsActivatedAndTheCardJoinsItsNetwork) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const std::string n = add_harbor();

  const RunResult show = rzctl({"profile", "show", n, "--json"});
  // Searches the raw text, so the key would be found in any member of the JSON.
  EXPECT_EQ(show.out.find(kKey), std::string::npos) << "a key was shown";
  const Json p = parse_json(show.out);
  EXPECT_EQ(p["fields"]["desired_ssid"], kEncryptedNetwork);
  // Key 1 is entry 0 of the array. Its value is described by length and form: "harbr" is 5 bytes
  // of ASCII.
  EXPECT_EQ(p["keys"][0], (Json{{"key", 1}, {"bytes", 5}, {"form", "ascii"}}));
  // add_harbor() does not set the active key, so this is the value a new profile has.
  EXPECT_EQ(p["fields"]["active_key"], 1);

  const RunResult activated = rzctl({"profile", "activate", n});
  EXPECT_EQ(activated.code, 0) << activated.err;
  // Activation without --wait does not promise a finished join, so the network is polled for.
  EXPECT_TRUE(wait_for_network(kEncryptedNetwork));
  EXPECT_EQ(rzctl_json({"status", "--json"})["bssid"], kHarborGate.dashes);
  EXPECT_EQ(rzctl_json({"profile", "list", "--json"})["current"], std::stoi(n));
}

TEST_F(RzctlProfile, ActiveIsTheProfileTheDriverRunsCurrentTheOneLastEdited) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const std::string n = add_harbor();
  // With --wait the command prints a second line once the card has joined, hence the two lines
  // expected below.
  const RunResult activated = rzctl({"profile", "activate", n, "--wait", "5"});
  EXPECT_EQ(activated.code, 0) << activated.err;
  const auto lines = split_lines(activated.out);
  ASSERT_EQ(lines.size(), 2u) << activated.out;
  EXPECT_EQ(lines[0], "profile " + n + " (Harbor) activated");
  EXPECT_TRUE(lines[1].starts_with("connected to Harbor (")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with(", channel 11)")) << lines[1];

  const RunResult other = rzctl({"profile", "add", "Other"});
  ASSERT_EQ(other.code, 0) << other.err;
  // In text mode the output of "add" begins with the new number. std::stoi throws if it does not.
  const int o = std::stoi(other.out);
  const Json list = rzctl_json({"profile", "list", "--json"});
  // Adding a profile moves "current" to it but leaves "active" with the one the driver runs, so
  // the two now differ.
  EXPECT_EQ(list["active"], std::stoi(n));
  EXPECT_EQ(list["current"], o);
  for (const Json& p : list["profiles"]) {
    // Each entry's own flags must agree with the two numbers at the top of the list.
    EXPECT_EQ(p["active"], p["number"] == std::stoi(n)) << p.dump();
    EXPECT_EQ(p["current"], p["number"] == o) << p.dump();
  }
  const std::string text = rzctl({"profile", "list"}).out;
  // The star marks the current profile and "(active)" the one in use. The blanks at the start of
  // this text stand where the star would be, so it also shows that Harbor has none.
  EXPECT_NE(text.find("   " + n + "  Harbor  (active)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("*  " + std::to_string(o) + "  Other\n"), std::string::npos) << text;
}

TEST_F(RzctlProfile, ConnectFindsTheProfileForTheNetworkOrNamesThoseThatHaveOne) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  add_harbor();
  const RunResult joined = rzctl({"connect", kEncryptedNetwork});
  EXPECT_EQ(joined.code, 0) << joined.err;
  EXPECT_NE(joined.out.find("connected to Harbor ("), std::string::npos) << joined.out;
  EXPECT_EQ(rzctl_json({"status", "--json"})["network"], kEncryptedNetwork);

  add_harbor();  // a second profile for the same network is named once
  // Taken after the second add_harbor(), so that the comparison below covers the refused "connect"
  // alone.
  const std::string registry = registry_export();
  // Exit code 10 says that nothing of that name exists, as it does for a profile number that is
  // not there.
  const std::string line = refusal({"connect", "Nowhere"}, 10, {"no profile joins Nowhere; profiles exist for: Harbor"});
  EXPECT_EQ(line.find("Harbor, Harbor"), std::string::npos) << line;
  EXPECT_EQ(registry_export(), registry);
}

TEST_F(RzctlProfile, WaitSaysWhyTheCardDidNotJoinAndTheExitCodeTellsWhich) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  // The command in "before" puts the radio into the state the case needs, so no case depends on
  // the one before it.
  struct Case {
    std::vector<std::string> before;
    std::vector<std::string> args;
    int code;
    const char* why;
  };
  // The exit code tells the outcomes apart: 2 for wrong arguments, 3 for a card still searching
  // when the time is up, 4 for a card that is disabled.
  const Case cases[] = {
      {{"set", "radio-status", "1"}, {"set", "desired-ssid", "Nowhere", "--apply", "--wait", "0"},
       3, "not connected to Nowhere after 0 s: still searching"},
      // The scan tells why this search will not end.
      {{"set", "radio-status", "1"},
       {"set", "desired-ssid", kEncryptedNetwork, "--apply", "--wait", "1"}, 3,
       "after 1 s: still searching; Harbor is encrypted and the card's encryption is off"},
      {{"set", "radio-status", "0"}, {"set", "desired-ssid", kNetwork, "--apply", "--wait", "0"},
       4, "not connected to RZNET: the card is disabled (its radio is off)"},
      {{"set", "radio-status", "1"}, {"set", "channel", "3", "--wait"}, 2, "--wait needs --apply"},
      {{"set", "radio-status", "1"}, {"set", "desired-ssid", kNetwork, "--apply", "--wait=x"}, 2,
       "--wait: the seconds are 0 to 3600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_EQ(rzctl(c.before).code, 0);
    refusal(c.args, c.code, {c.why});
  }
  // The cases leave the card looking for other networks or without its radio. This shows that it
  // still joins, and that a wait that succeeds exits with 0.
  ASSERT_EQ(rzctl({"set", "radio-status", "1"}).code, 0);
  const RunResult back = rzctl({"set", "desired-ssid", kNetwork, "--apply", "--wait", "5"});
  EXPECT_EQ(back.code, 0) << back.err;
  EXPECT_TRUE(back.out.starts_with("connected to RZNET (")) << back.out;
}

// Runs rzctl with a terminal (script(1)'s pseudo-terminal) for its output;
// what the terminal showed, both streams together.
RunResult on_terminal(const std::vector<std::string>& args) {
  // Each word is put in single quotes for the shell that script(1) starts, so an argument must not
  // hold a single quote itself.
  std::string line;
  for (const std::string& a : command("rzctl", args)) line += "'" + a + "' ";
  // -q leaves out script's own messages, -e passes on the command's exit code and -c names the
  // command. The typescript goes to /dev/null, as the terminal's text is read from standard
  // output.
  return rz::testing::run_program({"/usr/bin/script", "-qec", line, "/dev/null"},
                                  std::chrono::seconds(20));
}

TEST_F(RzctlProfile, AWaitShowsItsProgressOnATerminalOnly) {
  if (!std::filesystem::exists("/usr/bin/script")) GTEST_SKIP() << "script(1) is not installed";
  ASSERT_TRUE(wait_for_network(kNetwork));
  const std::vector<std::string> args = {"set", "desired-ssid", "Nowhere", "--apply", "--wait", "1"};
  const RunResult shown = on_terminal(args);
  // "\r" goes back to the start of the line and "\x1b[K" erases the rest of it, so a shorter text
  // leaves nothing of a longer one behind.
  EXPECT_NE(shown.out.find("\rwaiting for Nowhere: Searching, 0 of 1 s\x1b[K"), std::string::npos)
      << shown.out;
  // Wiped before the outcome's line.
  EXPECT_NE(shown.out.find("\r\x1b[Krzctl set: not connected to Nowhere after 1 s"),
            std::string::npos)
      << shown.out;
  // The same command without a terminal must give the same exit code and sentence.
  refusal(args, 3, {"not connected to Nowhere after 1 s: still searching"});
}

// A card for channels 1 to 11 with 64-bit keys only.
class RzctlProfileOnSmallCard : public RzctlProfile {
 protected:
  RzctlProfileOnSmallCard() {
    // The channel list is a bit mask with bit 0 for channel 1: 2047 is 0x7FF, eleven bits set,
    // hence channels 1 to 11.
    scenario_ = R"({"card": {"channel_list": 2047, "features": 1}, "driver": {"search_ms": 0},
      "stations": [{"address": "02:52:5a:10:00:01", "kind": "ap", "ssid": "RZNET",
                    "channel": 1, "signal": 104, "noise": 54}]})";
  }
};

TEST_F(RzctlProfileOnSmallCard, ActivationRefusesWithEveryReasonUnlessForced) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const std::string n = add_harbor();
  // The store takes 1 to 14, so 13 is accepted here and turned down when the profile meets this
  // card.
  ASSERT_EQ(rzctl({"profile", "set", n, "channel", "13"}).code, 0);
  // 26 hexadecimal digits are 13 bytes, the 104 secret bits of what is called a 128-bit key. Key 1
  // from add_harbor() has 5 bytes and suits the card.
  ASSERT_EQ(rzctl({"profile", "key", n, "2", "--hex"}, "000102030405060708090A0B0C\n").code, 0);
  // Changed last, after the card has joined and the profile is complete, so that the activation
  // meets all three obstacles at once.
  ASSERT_EQ(control({"incompatible", "driver-identity"}), 0);

  const RunResult r = rzctl({"profile", "activate", n});
  EXPECT_EQ(r.code, 1);
  const auto lines = split_lines(r.err);
  // All reasons share one line. Stopping at the first one would leave the others to be found one
  // attempt at a time.
  ASSERT_EQ(lines.size(), 1u) << r.err;
  for (const char* reason : {"the driver is version 7.61 (variant 1); the library needs 7.62",
                             "channel 13 is not in the card's channel list (1-11)",
                             "key 2 is a 128-bit key; the card takes 64-bit keys only",
                             "--force"}) {
    EXPECT_NE(lines[0].find(reason), std::string::npos) << reason << "\n" << lines[0];
  }
  // "current" follows editing, so it says nothing about whether the activation went through.
  EXPECT_EQ(rzctl_json({"profile", "list", "--json"})["current"], std::stoi(n))
      << "editing made it the current profile";
  // The checks must come before any change to the card: it is still on the network it joined at
  // the start.
  EXPECT_EQ(rzctl_json({"status", "--json"})["network"], kNetwork) << "the card was reconfigured";

  // Only the exit code is checked here, not whether the card then joins Harbor.
  const RunResult forced = rzctl({"profile", "activate", n, "--force"});
  EXPECT_EQ(forced.code, 0) << forced.err;
}

using RzctlProfileStore = RzctlWithoutDriver;

TEST_F(RzctlProfileStore, RefusalsSayWhyInWordsThenTheCheckAndChangeNothing) {
  const std::string n = add_harbor(*this);
  // "input" goes to the command's standard input, and every text in "parts" must appear in its
  // error line.
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int code;
    std::vector<std::string> parts;
  };
  // Exit code 2 marks arguments that rzctl turns down itself, such as key number 0. Code 1 marks a
  // value the library refused, such as channel 15, and the message then quotes the library's
  // check. Code 10 marks a profile that does not exist.
  const Case cases[] = {
      {{"profile", "add", ""}, "", 2, {"a profile name may not be empty or only blanks"}},
      {{"profile", "add", " \t "}, "", 2, {"a profile name may not be empty or only blanks"}},
      {{"profile", "rename", n, ""}, "", 2, {"a profile name may not be empty or only blanks"}},
      {{"profile", "set", n, "name", "  "}, "", 2, {"a profile name may not be empty or only blanks"}},
      {{"profile", "set", n, "channel", "15"}, "", 1,
       {"channel must be 1 to 14 (RZ_INVALID_PARAMETER: !INTERVAL (1, <=, Val, <=, 14))"}},
      {{"profile", "set", n, "network-type", "8"}, "", 1,
       {"network_type must be 0 to 7",
        "RZ_INVALID_PARAMETER: !INTERVAL (0, <=, Val, <, MAX_INFRASTRUCTURE)"}},
      {{"profile", "set", n, "active-key", "0"}, "", 2, {"a key number is 1 to 4"}},
      // The store of a profile leaves the driver's radio out: taking it would be a lie.
      {{"profile", "set", n, "radio", "0"}, "", 2,
       {"radio is the driver's setting, not the profile's", "rzctl set radio-status 0"}},
      {{"profile", "set", n, "ssid", "Office"}, "", 2,
       {"no profile field named \"ssid\"", "FIELD is one of: name, desired_ssid, own_ssid"}},
      {{"profile", "key", n, "1", "--ascii"}, "harbrx\n", 1,
       {"a key is 5 or 13 characters, or 10 or 26 hexadecimal digits",
        "RZ_INVALID_PARAMETER: asc_hex (KeyVal, KeyLen) != RZ_SUCCESS"}},
      {{"profile", "key", n, "1", "--hex"}, "0102030g05\n", 1,
       {"RZ_INVALID_PARAMETER: asc_hex (KeyVal, KeyLen) != RZ_SUCCESS"}},
      {{"profile", "key", n, "0", "--ascii"}, "harbr\n", 2, {"a key number is 1 to 4"}},
      {{"profile", "key", n, "5", "--ascii"}, "harbr\n", 2, {"a key number is 1 to 4"}},
      {{"profile", "show", "9"}, "", 10, {"there is no profile 9"}},
      // Several pairs: one refused, none stored.
      {{"profile", "set", n, "name", "Changed", "channel", "15"}, "", 1,
       {"channel must be 1 to 14"}},
      {{"profile", "set", n, "name", "Changed", "colour", "red"}, "", 2,
       {"no profile field named \"colour\""}},
      {{"profile", "set", n, "name", "Changed", "channel"}, "", 2, {"field channel has no value"}},
      {{"profile", "set", n, "channel", "6", "channel", "7"}, "", 2, {"channel is given twice"}},
      {{"profile", "set", n, "name", "Changed", "active-key", "0"}, "", 2,
       {"a key number is 1 to 4"}},
  };
  // Taken once the profile with its key is in the store, so a lost or altered key would show as
  // well.
  const std::string registry = registry_export();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    const std::string line = refusal(c.args, c.code, c.parts, c.input);
    // The mistyped key "harbrx" contains this text too, so a message that repeats a refused key
    // fails here.
    EXPECT_EQ(line.find("harbr"), std::string::npos) << "the key was shown";
  }
  // Compared once after all cases. In the cases with several pairs the name "Changed" comes before
  // the bad pair, and a store that took pairs one at a time would now hold it.
  EXPECT_EQ(registry_export(), registry);
  const Json list = rzctl_json({"profile", "list", "--json"});
  // The default profile and the one from add_harbor(): no refused "add" left anything behind.
  ASSERT_EQ(list["profiles"].size(), 2u);
  EXPECT_EQ(list["profiles"][1]["name"], kEncryptedNetwork);
}

TEST_F(RzctlProfileStore, SetTakesSeveralPairsAtOnce) {
  const std::string n = add_harbor(*this);
  // Field names are taken with "_" here and with "-" in add_harbor().
  const RunResult r = rzctl({"profile", "set", n, "name", "Office", "channel", "6", "active_key", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  const Json fields = rzctl_json({"profile", "show", n, "--json"})["fields"];
  EXPECT_EQ(fields["name"], "Office");
  EXPECT_EQ(fields["channel"], 6);
  // Just key 1 has been stored, so the active key's number is kept whether or not that key exists.
  EXPECT_EQ(fields["active_key"], 2);
}

TEST_F(RzctlProfileStore, TheUnwrittenFirstProfileIsDefaultEverywhere) {
  // Nothing but the store's creation has happened yet. List, show and export must agree on the
  // name, or the same profile would look different from one command to the next.
  EXPECT_EQ(rzctl_json({"profile", "list", "--json"})["profiles"][0]["name"], "Default");
  EXPECT_EQ(rzctl_json({"profile", "show", "1", "--json"})["fields"]["name"], "Default");
  EXPECT_EQ(rzctl_json({"profile", "export", "1"})["profiles"][0]["name"], "Default");
  EXPECT_NE(rzctl({"profile", "show", "1"}).out.find("name             Default"), std::string::npos);
}

TEST_F(RzctlProfileStore, ExportLeavesKeysOutUnlessAskedAndImportRestoresTheProfile) {
  const std::string n = add_harbor(*this);

  const RunResult plain = rzctl({"profile", "export", n});
  ASSERT_EQ(plain.code, 0) << plain.err;
  const Json without = parse_json(plain.out);
  ASSERT_EQ(without["profiles"].size(), 1u);
  // The member is missing altogether, not present and empty.
  EXPECT_FALSE(without["profiles"][0].contains("encrypted"));

  const RunResult keyed = rzctl({"profile", "export", n, "--with-keys"});
  ASSERT_EQ(keyed.code, 0) << keyed.err;
  EXPECT_EQ(keyed.out.find(kKey), std::string::npos) << "a key left in clear";
  const Json with = parse_json(keyed.out);
  // A fatal check, because the import below is meant to bring the keys back from this member.
  ASSERT_TRUE(with["profiles"][0]["encrypted"].is_string());

  const auto file = root_ / "harbor.json";
  // The temporary stream is closed at the end of this statement, so the whole file is written
  // before the import reads it.
  std::ofstream(file) << keyed.out;
  const Json imported = rzctl_json({"profile", "import", file.string(), "--json"});
  ASSERT_EQ(imported["imported"].size(), 1u);
  const std::string copy = std::to_string(imported["imported"][0]["number"].get<int>());
  // An import takes a free number and does not overwrite the profile it was exported from, even
  // though the names are equal.
  EXPECT_NE(copy, n);
  const Json original = rzctl_json({"profile", "show", n, "--json"});
  const Json restored = rzctl_json({"profile", "show", copy, "--json"});
  EXPECT_EQ(restored["fields"], original["fields"]);
  // Compares what "show" tells of the keys: their numbers, lengths and forms.
  EXPECT_EQ(restored["keys"], original["keys"]);
}

TEST_F(RzctlProfileStore, ImportRefusesAFileItCannotTakeWholeAndAddsNothing) {
  // Held in a variable because the table below stores just the c_str() pointer. The default
  // profile occupies one of the 14 places, so 14 more are one too many.
  const std::string fourteen = profiles_file(14);
  // Of the right form, but no key record of this key code.
  const std::string damaged_keys =
      Json{{"rzctl_profiles", 2},
           {"profiles", {{{"name", "A"}, {"encrypted", std::string(102, 'e')}}}}}
          .dump();
  struct Case {
    const char* text;
    const char* why;
  };
  // Several files have a good first profile and a fault in the second. An import that stored
  // profiles as it read them would leave "A" behind, which the comparison at the end would show.
  const Case cases[] = {
      {"{", "is not JSON"},
      {R"({"profiles": []})", "is not a profile export of rzctl"},
      {R"({"rzctl_profiles": 1, "profiles": [{"name": "A"}, {"name": "B", "colour": 1}]})",
       "unknown field \"colour\""},
      {R"({"rzctl_profiles": 1, "profiles": [{"name": "A", "channel": "six"}]})",
       "channel is not a whole number"},
      {R"({"rzctl_profiles": 1, "profiles": [{"channel": 3}]})", "a profile without a name"},
      {R"({"rzctl_profiles": 2, "profiles": [{"name": " "}]})",
       "a profile name may not be empty or only blanks"},
      // The library refuses the second profile's channel: the first is not stored either.
      {R"({"rzctl_profiles": 2, "profiles": [{"name": "A"}, {"name": "B", "channel": 15}]})",
       "profile 2 of the file: channel must be 1 to 14"},
      {R"({"rzctl_profiles": 2, "profiles": [{"name": "A"}, {"name": "B", "active-key": 0}]})",
       "profile 2 of the file: a key number is 1 to 4"},
      {fourteen.c_str(), "the file holds 14 profiles but only 13 of 14 are free"},
      // A damaged backup must not come back quietly without its keys.
      {R"({"rzctl_profiles": 2, "profiles": [{"name": "A", "encrypted": "hello"}]})",
       "\"encrypted\" is damaged"},
      {damaged_keys.c_str(), "\"encrypted\" is damaged"},
      {R"({"rzctl_profiles": 2, "profiles": [{"name": "A\u0000B"}]})", "name holds a NUL character"},
      {R"({"rzctl_profiles": 2, "profiles": [{"name": "A", "own-name": "x\u0000"}]})",
       "own_name holds a NUL character"},
  };
  // The list adds what a user sees, the current and active profile included, to the comparison of
  // the raw registry.
  const Json before = rzctl_json({"profile", "list", "--json"});
  const std::string registry = registry_export();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = root_ / "import.json";
    // Opening the file empties it, so each case replaces the text of the one before.
    std::ofstream(file) << c.text;
    const RunResult r = rzctl({"profile", "import", file.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
  }
  EXPECT_EQ(rzctl_json({"profile", "list", "--json"}), before);
  EXPECT_EQ(registry_export(), registry);
}

TEST_F(RzctlProfileStore, ImportStoresEveryProfileOfTheFileExactlyOnce) {
  struct Case {
    int added_before;  // profiles besides "Default" already in the store
    int in_file;
  };
  // The store has 14 places and "Default" takes one. The last case fills it exactly: 1 + 1 + 12 =
  // 14.
  const Case cases[] = {{0, 1}, {1, 7}, {1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.in_file) + " into " + std::to_string(13 - c.added_before) +
                 " free");
    // Each case gets a device root of its own, which goes away at the end of the pass, so profiles
    // of one case do not use up places in the next.
    rz::testing::TempDeviceRoot fresh;
    ASSERT_EQ(rzctl({"init"}).code, 0);
    for (int i = 1; i <= c.added_before; ++i) {
      ASSERT_EQ(rzctl({"profile", "add", "E" + std::to_string(i)}).code, 0);
    }
    // Includes "Default" and the E profiles, whose numbers the import must not reuse.
    const auto before = listed(*this);
    const auto file = fresh / "import.json";
    std::ofstream(file) << profiles_file(c.in_file, "F");
    const Json imported = rzctl_json({"profile", "import", file.string(), "--json"});
    // A fatal check: with a wrong count the comparisons below would say little.
    ASSERT_EQ(imported["imported"].size(), std::size_t(c.in_file));

    auto expected = before;
    for (const Json& p : imported["imported"]) {
      // A number that was already in use would mean that an existing profile was overwritten.
      EXPECT_FALSE(before.count(p["number"].get<int>())) << p.dump();
      expected[p["number"].get<int>()] = p["name"].get<std::string>();
    }
    // The import's report is added to the earlier list and compared with the store, so a profile
    // reported but not stored, or stored but not reported, shows up.
    EXPECT_EQ(listed(*this), expected);
    // Two imported profiles given the same number would share one map entry and leave this total
    // short. For the last case it is 2 + 12 = 14.
    EXPECT_EQ(expected.size(), before.size() + std::size_t(c.in_file));
  }
}

// Another program fills the store between the import's first and second
// profile: the import fails there and takes its first profile out again.
TEST_F(RzctlProfileStore, AnImportThatFailsMidwayLeavesTheStoreAsItWas) {
  // "Default" has number 1 and "Lab" takes 2. Once the other program holds 4 to 14, number 3 is
  // the one place left, which the import's first profile has already taken.
  ASSERT_EQ(rzctl({"profile", "add", "Lab"}).code, 0);
  const std::string before = registry_export();
  std::string fill = "REGEDIT4\n\n";  // profiles 4 to 14 of the other program
  for (int n = 4; n <= 14; ++n) {
    // Numbers are written with two digits: 4 becomes "04", giving Config04.
    const std::string num = (n < 10 ? "0" : "") + std::to_string(n);
    // A profile appears in two places, as a value in the Driver key that lists it and as a key of
    // its own that holds its fields.
    fill += "[HKEY_LOCAL_MACHINE\\Software\\Wireless LAN\\Driver]\n\"Config" + num + "\"=\"T" +
            std::to_string(n) + "\"\n\n[HKEY_LOCAL_MACHINE\\Software\\Wireless LAN\\Driver\\Config" +
            num + "]\n\"ConfigName\"=\"T" + std::to_string(n) + "\"\n\n";
  }
  const auto fill_file = root_ / "other.reg";
  std::ofstream(fill_file) << fill;
  const auto file = root_ / "import.json";
  // Three profiles fit the 12 places free at the start, so a count made beforehand does not stop
  // this import.
  std::ofstream(file) << profiles_file(3, "F");

  // The value set below replaces the variable, so the caller's options are read first and kept in
  // front.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The preloaded library runs the given command just before the second profile is stored, which
  // puts the other program's change at the same point on each run. The settings are handed to this
  // one run and not to the test process.
  const rz::testing::Env env = {
      {"LD_PRELOAD", RZ_STORE_INTERPOSER},
      {"RZ_TEST_STORE_NUMBER", "2"},
      {"RZ_TEST_BEFORE_STORE",
       "'" + rz::testing::built_program("rzreg") + "' import '" + fill_file.string() + "'"},
      // The interposer comes before the sanitizer's runtime in a sanitized build.
      {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0"}};
  const RunResult r = rz::testing::run_program(command("rzctl", {"profile", "import", file.string()}),
                                               std::chrono::seconds(10), env);
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.err.find("profile 2 of the file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("another program took the last free profile number"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("nothing was imported"), std::string::npos) << r.err;
  // Standard output stays empty, so a script cannot take the number of a profile that was removed
  // again.
  EXPECT_EQ(r.out, "");

  // The store holds what it held and the other program's profiles, nothing of the import.
  std::set<std::string> expected = lines_of(before);
  // Lines found in both texts, such as the header, merge into one. A leftover F1 would be an extra
  // line in the export and break the equality.
  expected.merge(lines_of(fill));
  EXPECT_EQ(lines_of(registry_export()), expected);
}

TEST_F(RzctlProfileStore, ImportReadsTheOlderFormats) {
  struct Case {
    const char* text;
  };
  // Format 1 numbered keys from 0; formats 1 and 2 spelt fields with '-'.
  const Case cases[] = {
      {R"({"rzctl_profiles": 1, "profiles": [{"name": "Old", "active-key": 0, "desired-ssid": "X"}]})"},
      {R"({"rzctl_profiles": 2, "profiles": [{"name": "Old", "active-key": 1, "desired-ssid": "X"}]})"},
      {R"({"rzctl_profiles": 3, "profiles": [{"name": "Old", "active_key": 1, "desired_ssid": "X"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto file = root_ / "old.json";
    std::ofstream(file) << c.text;
    const Json imported = rzctl_json({"profile", "import", file.string(), "--json"});
    // Earlier cases leave their profiles in the store, so the number comes from the import's
    // answer and not from a fixed value.
    const std::string n = std::to_string(imported["imported"][0]["number"].get<int>());
    const Json fields = rzctl_json({"profile", "show", n, "--json"})["fields"];
    EXPECT_EQ(fields["active_key"], 1);
    EXPECT_EQ(fields["desired_ssid"], "X");
  }
}

// A stored name is 8-bit text: on a UTF-8 terminal it shows as the characters
// it was typed as, elsewhere its byte is escaped.
TEST_F(RzctlProfileStore, ANameShowsInTheTerminalsEncoding) {
  // The letter is two bytes in UTF-8 on the command line and the single byte 0xFC in the store.
  ASSERT_EQ(rzctl({"profile", "rename", "1", "B\u00fcro"}).code, 0);
  struct Case {
    const char* locale;
    const char* shown;
  };
  // The doubled backslash makes the second expected text the four visible characters \xfc, not the
  // byte itself.
  for (const Case& c : {Case{"C.UTF-8", "B\u00fcro"}, Case{"C", "B\\xfcro"}}) {
    SCOPED_TRACE(c.locale);
    // Lasts for one pass of the loop, so the locale does not carry over to the next case or to the
    // JSON check below.
    const ScopedEnv locale("LC_ALL", c.locale);
    EXPECT_NE(rzctl({"profile", "list"}).out.find(std::string("1  ") + c.shown), std::string::npos)
        << rzctl({"profile", "list"}).out;
    EXPECT_NE(rzctl({"profile", "show", "1"}).out.find(std::string("name             ") + c.shown),
              std::string::npos);
  }
  // JSON carries the name as UTF-8 text and not with the terminal's escapes.
  EXPECT_EQ(rzctl_json({"profile", "list", "--json"})["profiles"][0]["name"], "B\u00fcro");
}

TEST_F(RzctlProfileStore, EveryJsonMemberIsSnakeCase) {
  const std::string n = add_harbor(*this);
  const Json show = rzctl_json({"profile", "show", n, "--json"});
  const Json exported = rzctl_json({"profile", "export", n});
  EXPECT_EQ(exported["rzctl_profiles"], 3);
  // Both objects name the profile's fields, and add_harbor() gave "desired-ssid" with a hyphen, so
  // this also shows that the spelling used for input does not reach the output.
  for (const Json* fields : {&show["fields"], &exported["profiles"][0]}) {
    for (const auto& [key, value] : fields->items()) {
      EXPECT_EQ(key.find('-'), std::string::npos) << key;
    }
  }
  // The number in the output of "show" is a member of its own, apart from the export's format
  // number checked above. Both are 3 here.
  EXPECT_EQ(show["schema_version"], 3);
}

}  // namespace
}  // namespace rzctl::testing
