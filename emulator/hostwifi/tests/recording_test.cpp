// The recording file: what --record writes reads back as the same polls,
// the shipped sample is the one the builder writes, and a replay follows
// the recorded timing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "emulator/hostwifi/host_source.h"
#include "emulator/hostwifi/tests/home_recording.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu::hostwifi::testing {
namespace {

// The tests write recordings to a temporary directory, read them back and replay them. Files are
// compared as text through file_text, and refusals by their exact message, which begins with the
// path. Each test makes its own TempDeviceRoot and shares no file with the others.
std::string file_text(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Recording, ReadsBackWhatWasWritten) {
  rz::testing::TempDeviceRoot root;
  const Recording written = home_recording();
  const Status saved = write_recording(root / "r.jsonl", written);
  ASSERT_TRUE(saved) << saved.message();
  const auto read = read_recording(root / "r.jsonl");
  ASSERT_TRUE(read) << read.message();
  EXPECT_EQ(read->interface, "wlan0");
  // Fatal on a mismatch, since the loop below indexes both lists by the written count.
  ASSERT_EQ(read->polls.size(), written.polls.size());
  for (std::size_t i = 0; i < written.polls.size(); ++i) {
    EXPECT_EQ(read->polls[i].at_ms, written.polls[i].at_ms);
    EXPECT_EQ(read->polls[i].flags.up, written.polls[i].flags.up);
    EXPECT_EQ(read->polls[i].replies, written.polls[i].replies);
  }
}

// What was said to the supplicant is kept for people to read; a replay
// passes over it.
TEST(Recording, SupplicantLinesArePassedOver) {
  rz::testing::TempDeviceRoot root;
  const Recording home = home_recording();
  {
    RecordingWriter w;
    ASSERT_TRUE(w.open(root / "r.jsonl", "wlan0"));
    ASSERT_TRUE(w.commit());
    w.supplicant(0, "> LIST_NETWORKS");
    w.poll(0, home.polls[0].flags);
    for (const auto& r : home.polls[0].replies) w.reply(0, r);
    w.supplicant(10, "> SET_NETWORK 0 ssid \xff \"quoted\"");
    w.supplicant(20, "CTRL-EVENT-CONNECTED - Connection to 02:aa:bb:cc:00:01 completed");
  }
  EXPECT_NE(file_text(root / "r.jsonl").find(R"({"at_ms":10,"supplicant":"> SET_NETWORK 0 ssid )"),
            std::string::npos);
  const auto read = read_recording(root / "r.jsonl");
  ASSERT_TRUE(read) << read.message();
  ASSERT_EQ(read->polls.size(), 1u);
  EXPECT_EQ(read->polls[0].replies, home.polls[0].replies);
}

TEST(Recording, TheShippedSampleIsTheBuildersOutput) {
  rz::testing::TempDeviceRoot root;
  const Status saved = write_recording(root / "r.jsonl", home_recording());
  ASSERT_TRUE(saved) << saved.message();
  // RZ_SOURCE_DIR is fixed when the test is built, so the sample is found from any working
  // directory.
  EXPECT_EQ(file_text(root / "r.jsonl"),
            file_text(std::filesystem::path(RZ_SOURCE_DIR) / "scenarios/wifi_home.jsonl"))
      << "regenerate it with rz_make_wifi_recording scenarios/wifi_home.jsonl";
}

TEST(Recording, RefusesLinesItCannotRead) {
  rz::testing::TempDeviceRoot root;
  // reason is what follows the path in the message: ":2: " and the cause when a line is at fault,
  // ": " alone when the file as a whole is. In the two-line rows the first line is acceptable, so
  // the 2 shows that reading got past it. The "not hex" row repeats at_ms 0, so an equal time does
  // not count as going back.
  struct Row {
    const char* name;
    std::string text;
    std::string reason;
  } rows[] = {
      {"another format", R"({"format": "other"})", ":1: not a recording of this driver"},
      {"no JSON", "{", ":1: not a JSON object"},
      {"time missing", R"({"link": {}})", ":1: at_ms missing or not a number"},
      {"time going back", "{\"at_ms\": 5, \"link\": {}}\n{\"at_ms\": 4, \"link\": {}}",
       ":2: at_ms goes back"},
      {"not hex", "{\"at_ms\": 0, \"link\": {}}\n{\"at_ms\": 0, \"nl80211\": \"zz\"}",
       ":2: nl80211 is not hex"},
      {"no link line", R"({"format": "rzcardd-wifi-recording"})", ": no link line"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The temporary stream closes at the end of this statement, so the text is on file before
    // read_recording opens it. Opening it also drops the previous row's text.
    std::ofstream(root / "r.jsonl") << r.text << "\n";
    const Result<Recording> read = read_recording(root / "r.jsonl");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.message(), (root / "r.jsonl").string() + r.reason);
  }
}

TEST(Recording, ReplayFollowsTheRecordedTiming) {
  Recording r = home_recording();
  for (auto& p : r.polls) p.at_ms += 500;  // times count from the first poll
  ReplaySource replay(std::move(r), "home.jsonl");
  // The first poll holds up to 2999 and the second takes over at exactly 3000. After the last poll
  // next_poll has nothing to give and the link keeps its state.
  struct Row {
    std::uint64_t now;
    int signal;
    std::optional<std::uint64_t> next;
  } rows[] = {
      {0, -52, 3000}, {2999, -52, 3000}, {3000, -58, std::nullopt}, {90000, -58, std::nullopt}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.now);
    const HostLink link = replay.poll(row.now);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(link.stations.empty());
    EXPECT_EQ(link.stations.front().signal_dbm, row.signal);
    EXPECT_EQ(replay.next_poll(row.now), row.next);
  }
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
