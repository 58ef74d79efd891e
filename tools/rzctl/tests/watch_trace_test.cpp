// rzctl watch and rzctl trace against the card emulator.

#include <signal.h>

#include <cctype>
#include <filesystem>
#include <thread>

#include "tests/support/scenario_ids.h"
#include "tools/rzctl/tests/rzctl_fixture.h"

namespace rzctl::testing {
namespace {

using namespace rz::testing::scenario;

constexpr std::size_t kIsoTimeLength = 24;  // 2026-12-18T20:25:01.123Z

// "YYYY-MM-DDTHH:MM:SS.mmmZ".
bool iso_time(const std::string& t) {
  // A d stands for any digit, and every other character for itself. Only the shape is checked, so
  // an hour of 99 would pass.
  static const std::string kForm = "dddd-dd-ddTdd:dd:dd.dddZ";
  // Has to come first, because the loop indexes both strings with the same i.
  if (t.size() != kForm.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (kForm[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(t[i])) : t[i] != kForm[i])
      return false;
  }
  return true;
}

using RzctlWatch = RzctlTest;

TEST_F(RzctlWatch, JsonLinesAreSamplesOfTheLink) {
  ASSERT_TRUE(wait_for_network(kNetwork));
  const Json status = rzctl_json({"status", "--json"});
  const RunResult r = rzctl({"watch", "--json", "--count", "3", "--interval", "20"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = split_lines(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  std::int64_t last = -1;
  for (const std::string& line : lines) {
    const Json j = parse_json(line);
    EXPECT_EQ(j["kind"], "sample");
    EXPECT_EQ(j["port"]["status"], 4);
    EXPECT_EQ(j["bssid"], kLobby.dashes);
    EXPECT_GT(j["t_ms"].get<std::int64_t>(), last);
    last = j["t_ms"];
    EXPECT_TRUE(iso_time(j["time"].get<std::string>())) << j["time"];
    // Every member of status --json that describes the link, in the same words.
    EXPECT_EQ(j["ap_name"], kLobby.name);
    EXPECT_EQ(j["schema_version"], status["schema_version"]);
    for (const auto& [key, value] : status.items()) {
      if (key != "driver" && key != "compatibility" && key != "card") {
        EXPECT_TRUE(j.contains(key)) << key;
      }
    }
  }
  const RunResult csv = rzctl({"watch", "--csv", "--count", "1"});
  const auto csv_lines = split_lines(csv.out);
  ASSERT_EQ(csv_lines.size(), 2u) << csv.out;
  EXPECT_TRUE(csv_lines[0].starts_with("t_ms,time,kind,")) << csv_lines[0];
  const std::size_t time_at = csv_lines[1].find(',') + 1;
  EXPECT_TRUE(iso_time(csv_lines[1].substr(time_at, kIsoTimeLength))) << csv_lines[1];
  EXPECT_TRUE(csv_lines[1].find(",sample,,4,Connected,RZNET,02-52-5a-10-00-01,1,") !=
              std::string::npos)
      << csv.out;
  const RunResult text = rzctl({"watch", "--count", "1"});
  EXPECT_TRUE(iso_time(text.out.substr(0, kIsoTimeLength))) << text.out;
  EXPECT_EQ(text.out.substr(kIsoTimeLength, 4), " +0.") << text.out;
}

// In virtual time the link changes only when the test moves the clock.
class RzctlWatchInVirtualTime : public RzctlTest {
 protected:
  // Set here because SetUp, which runs after the constructor, needs them to start the emulator.
  RzctlWatchInVirtualTime() {
    scenario_.clear();  // the built-in default: the card searches before it joins
    emulator_options_ = {"--virtual-time"};
  }

  // Waits until watch has written a line holding text. The bound is generous:
  // a loaded sanitizer run can take seconds for a sample, and the wait ends
  // as soon as the line is there.
  static bool wait_for_line(const ChildProcess& run, const std::string& text) {
    return eventually([&] { return run.output().find(text) != std::string::npos; }, std::chrono::seconds(20));
  }
};

TEST_F(RzctlWatchInVirtualTime, WritesALineWhenTheLinkDropsAndComesBackAndStopsOnInterrupt) {
  ASSERT_EQ(control({"advance", "1000"}), 0);
  ASSERT_TRUE(wait_for_network(kNetwork, std::chrono::seconds(1)));
  ChildProcess watch;
  ASSERT_TRUE(watch.start(command("rzctl", {"watch", "--json", "--interval", "20"})));
  ASSERT_TRUE(wait_for_line(watch, "\"kind\":\"sample\""));

  // The card notices the loss at its next step, and searches before it
  // joins the other access point of the network.
  ASSERT_EQ(control({"remove-station", kLobby.colons}), 0);
  ASSERT_EQ(control({"advance", "100"}), 0);
  EXPECT_TRUE(wait_for_line(watch, R"("event":"drop","from":"02-52-5a-10-00-01","to":null)")) << watch.output();
  ASSERT_EQ(control({"advance", "1000"}), 0);
  EXPECT_TRUE(wait_for_line(watch, R"("event":"up","from":null,"to":"02-52-5a-10-00-02")"));

  ::kill(watch.pid(), SIGINT);
  EXPECT_EQ(watch.wait(std::chrono::seconds(2)), 0) << "Ctrl-C ends the watch normally";
  std::vector<std::string> events;
  for (const std::string& line : split_lines(watch.output())) {
    const Json j = parse_json(line);
    if (j["kind"] == "event") events.push_back(j["event"]);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"drop", "up"}));
}

using RzctlTrace = RzctlTest;

TEST_F(RzctlTrace, SwitchesTheLibrarysLogAndShowsItsTail) {
  const auto log = root_ / "rzlog.txt";
  ASSERT_EQ(rzctl({"trace", "on"}).code, 0);
  EXPECT_TRUE(std::filesystem::exists(log));
  EXPECT_EQ(std::filesystem::status(log).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_EQ(rzctl({"get", "channel"}).code, 0);
  const Json shown = rzctl_json({"trace", "show", "--lines", "200", "--json"});
  EXPECT_EQ(shown["enabled"], true);
  bool entered = false;
  for (const Json& line : shown["lines"]) entered |= line == ">>> entering RZChannelGet ***";
  EXPECT_TRUE(entered) << shown.dump();

  // Cleared, the log stays with its mode and takes the next call's lines.
  ASSERT_EQ(rzctl({"trace", "clear"}).code, 0);
  EXPECT_EQ(std::filesystem::file_size(log), 0u);
  EXPECT_EQ(std::filesystem::status(log).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_EQ(rzctl({"get", "channel"}).code, 0);
  const Json after = rzctl_json({"trace", "show", "--lines", "200", "--json"});
  int reads = 0;
  for (const Json& line : after["lines"]) reads += line == ">>> entering RZChannelGet ***";
  EXPECT_EQ(reads, 1) << "only the read after the clear: " << after.dump();

  ASSERT_EQ(rzctl({"trace", "off"}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(log));
  const RunResult cleared = rzctl({"trace", "clear"});
  EXPECT_EQ(cleared.code, 0) << cleared.err;
  EXPECT_NE(cleared.out.find("tracing is off"), std::string::npos) << cleared.out;
  EXPECT_FALSE(std::filesystem::exists(log)) << "clearing a missing log switched tracing on";
  ASSERT_EQ(rzctl({"get", "channel"}).code, 0);
  EXPECT_FALSE(std::filesystem::exists(log)) << "the library traced with the log off";
  EXPECT_EQ(rzctl_json({"trace", "show", "--json"})["enabled"], false);
}

}  // namespace
}  // namespace rzctl::testing
