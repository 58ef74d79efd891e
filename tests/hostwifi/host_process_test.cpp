// rzcardd --wifi and --replay as a program: bad input is one line and exit
// status 1, and a live run against the machine's own interface where it has
// one (build machines usually have none: the test then reports a skip).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "emulator/control_client.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu::hostwifi::testing {
namespace {

using rz::testing::built_program;
using rz::testing::ChildProcess;
using rz::testing::command;
using rz::testing::eventually;
using rz::testing::run_program;
using rz::testing::RunResult;

// Counts newline characters, so a last line without one is not counted; a count of 1 therefore
// also needs the message to end its line.
std::size_t line_count(const std::string& s) {
  return static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n'));
}

// An answer to a control request shows that the program is up; the tests poll this after starting
// it.
bool serving() {
  return send_control({"time"}, 500).ok();
}

// The first interface the kernel lists as a wireless one.
std::string wireless_interface() {
  // With an error code, a directory that can't be opened gives an empty loop instead of an
  // exception, and the function returns an empty name.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/sys/class/net", ec)) {
    if (std::filesystem::exists(e.path() / "phy80211")) return e.path().filename().string();
  }
  return {};
}

// GoogleTest builds a new fixture for each test, so the tests don't share a device root.
class HostProcessTest : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
};

TEST_F(HostProcessTest, BadInputIsOneLineAndExitStatusOne) {
  std::ofstream(root_ / "bad.jsonl") << R"({"format": "rzcardd-wifi-recording", "version": 1})"
                                        "\n"
                                     << R"({"at_ms": 0, "nl80211": "00"})"
                                        "\n";
  std::ofstream(root_ / "long.jsonl") << R"({"format": "rzcardd-wifi-recording", "version": 1})"
                                         "\n"
                                      << std::string(2 * 1024 * 1024, 'x') << "\n";
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string line;  // empty: one of the lines about a wireless interface
  } rows[] = {
      {"no such interface", {"--wifi", "rzno0"}, "rzcardd: no such interface: rzno0\n"},
      // Loopback is never wireless: without nl80211 (as on build machines)
      // that is the reason given, else that it is not wireless; and no
      // supplicant serves it either.
      {"not a wireless interface", {"--wifi", "lo", "--supplicant", root_.path().string()}, ""},
      {"recording missing",
       {"--replay", (root_ / "none.jsonl").string()},
       "rzcardd: cannot read " + (root_ / "none.jsonl").string() + ": No such file or directory\n"},
      {"recording broken",
       {"--replay", (root_ / "bad.jsonl").string()},
       "rzcardd: " + (root_ / "bad.jsonl").string() +
           ":2: an nl80211 reply before the first link line\n"},
      {"a line too long",
       {"--replay", (root_ / "long.jsonl").string()},
       "rzcardd: " + (root_ / "long.jsonl").string() + " line 2 is longer than 1 MiB\n"},
      {"a file without newlines", {"--replay", "/dev/zero"},
       "rzcardd: /dev/zero line 1 is longer than 1 MiB\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const RunResult f = run_program(command("rzcardd", r.args));
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(line_count(f.err), 1u) << f.err;
    if (!r.line.empty()) {
      EXPECT_EQ(f.err, r.line);
    } else {
      const std::string supplicant = ", and no wpa_supplicant runs for lo: " +
                                     (root_ / "lo").string() + " does not exist (start it with -i lo -C " +
                                     root_.path().string() +
                                     ", or name its folder with --supplicant DIR)\n";
      EXPECT_TRUE(f.err == "rzcardd: lo is not a wireless interface" + supplicant ||
                  f.err ==
                      "rzcardd: nl80211 is not available on this machine (no wireless driver is "
                      "loaded)" + supplicant)
          << f.err;
    }
    EXPECT_FALSE(std::filesystem::exists(root_ / "dev/UIL0"));
  }
}

TEST_F(HostProcessTest, OptionsThatDoNotGoTogetherAreRefused) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--record", "x.jsonl"},
                                             {"--wifi", ""},
                                             {"--supplicant", "/run/wpa_supplicant"},
                                             {"--wifi", "wlan0", "--replay", "x.jsonl"},
                                             {"--wifi", "wlan0", "--scenario", "x.json"},
                                             {"--replay", "x.jsonl", "--virtual-time"}}) {
    SCOPED_TRACE(args.front() + " ... " + args.back());
    const RunResult f = run_program(command("rzcardd", args));
    EXPECT_EQ(f.code, 2);
    // The reason and where to look, not the whole help.
    EXPECT_EQ(line_count(f.err), 1u) << f.err;
    EXPECT_TRUE(f.err.ends_with(" (try rzcardd --help)\n")) << f.err;
  }
}

std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A start that fails leaves an earlier recording as it was, and no
// half-made file beside it; a symbolic link at the path is not written
// through.
TEST_F(HostProcessTest, AFailedStartKeepsTheEarlierRecording) {
  const std::string earlier = "{\"format\": \"rzcardd-wifi-recording\"}\nan earlier session\n";
  const auto dir = root_ / "recordings";
  std::filesystem::create_directory(dir);
  std::ofstream(dir / "existing.jsonl") << earlier;
  std::ofstream(dir / "target.txt") << earlier;
  std::filesystem::create_symlink(dir / "target.txt", dir / "link.jsonl");
  struct Row {
    const char* file;
    std::string line;
  } rows[] = {
      {"existing.jsonl", "rzcardd: no such interface: rzno0\n"},
      {"link.jsonl",
       "rzcardd: cannot write " + (dir / "link.jsonl").string() + ": it is a symbolic link\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    const RunResult f =
        run_program(command("rzcardd", {"--wifi", "rzno0", "--record", (dir / r.file).string()}));
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(f.err, r.line);
  }
  EXPECT_EQ(bytes_of(dir / "existing.jsonl"), earlier);
  EXPECT_EQ(bytes_of(dir / "target.txt"), earlier);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.jsonl"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 3);
}

// Needs a machine with a Wi-Fi interface; reading it needs no privilege.
TEST_F(HostProcessTest, LiveInterfaceIsServedAndItsRecordingReplays) {
  const std::string iface = wireless_interface();
  if (iface.empty()) GTEST_SKIP() << "this machine has no nl80211 (Wi-Fi) interface";
  std::string mac;
  std::ifstream(std::filesystem::path("/sys/class/net") / iface / "address") >> mac;
  std::replace(mac.begin(), mac.end(), ':', '-');
  const auto recording = root_ / "live.jsonl";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--quiet", "--wifi", iface, "--record", recording.string()},
        std::vector<std::string>{"--quiet", "--replay", recording.string()}}) {
    SCOPED_TRACE(args[1]);
    ChildProcess card;
    ASSERT_TRUE(card.start(command("rzcardd", args)));
    ASSERT_TRUE(eventually(serving)) << "rzcardd " << args[1] << " does not serve";
    const auto run = run_program(command("rzctl", {"status", "--json"}));
    ASSERT_EQ(run.code, 0) << run.out;
    const auto s = nlohmann::json::parse(run.out);
    EXPECT_EQ(s["card"]["mac"], mac);
    const int port = s["port"]["status"];
    EXPECT_TRUE(port >= 1 && port <= 4) << port;
    EXPECT_EQ(run_program(command("rzctl", {"scan"})).code, 0);
    card.stop();
  }
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
