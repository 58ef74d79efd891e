// Scenario files: the shipped ones load, bad ones are refused with file,
// line and reason.
#include "emulator/scenario_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "emulator/default_scenario.h"

namespace rz::emu {
namespace {

// Walks the top level of the scenarios folder, without its subfolders, and parses each .json file.
// A file that fails is reported by its path and reason, and the walk goes on, so one run shows
// each broken file.
TEST(ScenarioLoaderTest, EveryShippedScenarioLoads) {
  const std::filesystem::path dir = std::filesystem::path(RZ_SOURCE_DIR) / "scenarios";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    const Result<Scenario> s = load_scenario_file(entry.path());
    EXPECT_TRUE(s) << s.message();
    ++files;
  }
  // With no file found the loop would check nothing and still pass, so a minimum count is
  // required.
  EXPECT_GE(files, 5);
}

// Parses the built-in text and the file on disk and compares them by station count and
// description, not field by field. Both parses are asserted first because the results are
// dereferenced afterwards.
TEST(ScenarioLoaderTest, TheBuiltInDefaultIsTheDefaultFile) {
  const auto built_in = parse_scenario(default_scenario_text(), "default.json");
  ASSERT_TRUE(built_in) << built_in.message();
  const auto file =
      load_scenario_file(std::filesystem::path(RZ_SOURCE_DIR) / "scenarios/default.json");
  ASSERT_TRUE(file) << file.message();
  ASSERT_EQ(built_in->stations.size(), file->stations.size());
  EXPECT_EQ(built_in->description, file->description);
}

// Feeds one text that uses the optional spellings side by side: hyphens or colons in addresses,
// numbers as hex text, records by name or by number, commands as one string or as a list of words.
TEST(ScenarioLoaderTest, FieldsAndDefaults) {
  const auto s = parse_scenario(R"({
    // comments are allowed
    "driver": {"instance": 4, "mailbox_limit": 7},
    "card": {"mac": "02-11-22-33-44-55", "rates": "0x2A",
             "identities": {"driver": [41, 1, 7, 62]},
             "ranges": {"0xFD21": {"role": 0, "id": 4, "entries": [[1, 1, 12]]}},
             "records": {"TempType": [2]}, "absent": ["CIS"]},
    "stations": [{"address": "02:00:00:00:00:07", "kind": "peer", "rate": 5.5,
                  "signal": {"points": [[0, 90], [1000, 60]], "period_ms": 2000}}],
    "timeline": [{"at_ms": 10, "command": "eject"}, {"at_ms": 20, "command": ["level", "02:00:00:00:00:07", "1", "2"]}]
  })",
                                "t.json");
  ASSERT_TRUE(s) << s.message();
  EXPECT_EQ(s->driver.instance, 4);
  EXPECT_EQ(s->driver.mailbox_limit, 7u);
  EXPECT_EQ(s->card.mac, (MacAddress{0x02, 0x11, 0x22, 0x33, 0x44, 0x55}));
  EXPECT_EQ(s->card.rates, 0x2A);
  // An entry is a list of three numbers and top is the last, so [1, 1, 12] gives 12. The key
  // "0xFD21" is text in the file but a number in the map.
  EXPECT_EQ(s->card.ranges.at(0xFD21).entries.at(0).top, 12);
  // Record names resolve to their numbers: TempType is stored under 0xFD12, and CIS below becomes
  // 0xFD13.
  EXPECT_EQ(s->card.records.at(0xFD12), std::vector<std::uint16_t>{2});
  EXPECT_EQ(s->card.absent, std::vector<std::uint16_t>{0xFD13});
  ASSERT_EQ(s->stations.size(), 1u);
  EXPECT_EQ(s->stations[0].kind, StationKind::kPeer);
  // The rate is kept as a whole number of tenths, so 5.5 becomes 55.
  EXPECT_EQ(s->stations[0].rate_code, 55);
  // Values between two points are interpolated: 500 ms is halfway from 90 at 0 ms to 60 at 1000
  // ms, which gives 75.
  EXPECT_EQ(s->stations[0].signal.at(500, 0), 75);
  EXPECT_EQ(s->stations[0].noise.at(0, 0), 54) << "default noise";
  ASSERT_EQ(s->timeline.size(), 2u);
  // A command given as a list keeps one argument per element: the name, the address and two
  // numbers.
  EXPECT_EQ(s->timeline[1].argv.size(), 4u);
  EXPECT_EQ(s->timeline[1].origin, "t.json:10");
}

// Each case pairs a text with a fragment its error message must contain. The path in a message
// counts array elements from 0, and the line is that of the offending value, not of the enclosing
// object.
TEST(ScenarioLoaderTest, BadScenariosAreRefusedWithFileLineAndReason) {
  struct Case {
    const char* text;
    const char* message;
  };
  constexpr Case kCases[] = {
      {"{\n  \"stations\": [\n    {\"address\": \"02:00:00:00:00:01\",,}\n  ]\n}",
       "bad.json:3: syntax error"},
      {"{\n  \"stationz\": []\n}", "bad.json:2: stationz: unknown key \"stationz\""},
      {"{\"stations\": [\n  {\"address\": \"02:00:00:00:00:01\"},\n  {\"address\": "
       "\"02:00:00:00:00:02\",\n   \"channel\": 15}]}",
       "bad.json:4: stations/1/channel: 15 is out of range (1 to 14)"},
      {"{\"stations\": [{\"address\": \"02:00:00:00:01\"}]}",
       "bad.json:1: stations/0/address: \"02:00:00:00:01\" is not a station address"},
      {"{\"stations\": [\n{\"address\": \"02:00:00:00:00:01\"},\n{\"address\": "
       "\"02-00-00-00-00-01\"}]}",
       "bad.json:3: stations/1/address: a second station with address 02-00-00-00-00-01"},
      {"{\"stations\": [{\"address\": \"02:00:00:00:00:01\", \"rate\": 3}]}",
       "stations/0/rate: 3 is not a rate of the card"},
      {"{\"stations\": [{\"address\": \"02:00:00:00:00:01\",\n \"signal\": {\"points\": [[10, 50], "
       "[5, 60]]}}]}",
       "bad.json:2: stations/0/signal/points/1: points must be in time order"},
      {"{\"stations\": [{\"address\": \"02:00:00:00:00:01\", \"ssid\": "
       "\"0123456789012345678901234567890123\"}]}",
       "stations/0/ssid: text of 34 bytes is longer than 32"},
      {"{\"timeline\": [\n {\"at_ms\": 5,\n  \"command\": \"explode now\"}]}",
       "bad.json:3: timeline/0/command: unknown command \"explode\""},
      {"{\"timeline\": [{\"at_ms\": 5, \"command\": \"level 1\"}]}",
       "timeline/0/command: usage: level ADDRESS SIGNAL NOISE"},
      {"{\"card\": {\"ranges\": {\"PortStatus\": {\"entries\": []}}}}",
       "card/ranges/PortStatus: record PortStatus is not a compatibility range"},
      {"{\"card\": {\"records\": {\"0xFD40\": [1]}}}", "record 0xFD40 is not stored by the card"},
      {"{\"card\": {\"mac\": \"03:00:00:00:00:01\"}}", "cannot be a group address"},
      {"{\"driver\": {\"scan_delay_ms\": 500}}",
       "driver/scan_delay_ms: 500 is out of range (0 to 499)"},
      {"[1, 2]", "bad.json:1: (top): expected an object"},
      {"{\"timeline\": [{\"at_ms\": 5, \"command\": \"advance 10\"}]}",
       "timeline/0/command: a timeline cannot advance time"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const Result<Scenario> s = parse_scenario(c.text, "bad.json");
    ASSERT_FALSE(s);
    // A substring match lets a case leave out the file and line prefix where only the reason
    // matters.
    EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
  }
}

TEST(ScenarioLoaderTest, AMissingFileIsNamed) {
  const Result<Scenario> s = load_scenario_file("/nonexistent/x.json");
  ASSERT_FALSE(s);
  EXPECT_EQ(s.message(), "/nonexistent/x.json: cannot open the scenario file: No such file or directory");
}

}  // namespace
}  // namespace rz::emu
