// The rzcardd program itself: foreground and daemon runs, signals, the ctl
// client, and refusing a bad scenario.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>

#include "emulator/control_client.h"
#include "emulator/control_protocol.h"
#include "emulator/program.h"
#include "platform/cli/renderers.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu {
namespace {

using rz::testing::ChildProcess;
using rz::testing::eventually;
using rz::testing::RunResult;

// Runs the built rzcardd binary under a temporary device root and judges it from outside, by exit
// codes, printed text, and its socket and pid files. Runs that end by themselves go through run();
// a card that keeps serving is a ChildProcess, and the test polls answers() before it relies on
// it. Each test makes its TempDeviceRoot before it starts a program.
const std::string kBinary = std::string(RZ_BIN_DIR) + "/rzcardd";

std::vector<std::string> rzcardd(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kBinary};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

// Runs rzcardd to its end (a --daemon run: until the parent returns).
RunResult run(const std::vector<std::string>& args) {
  return rz::testing::run_program(rzcardd(args));
}

// A control request succeeds only when an emulator serves, so eventually() can poll this after a
// start.
bool answers() { return send_control({"time"}, 500).ok(); }

TEST(ProcessTest, SigtermRemovesTheSocketsAndExitsZero) {
  // The root and the child are made anew for each signal, so files left from the first round
  // cannot affect the second.
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    rz::testing::TempDeviceRoot root;
    ChildProcess card;
    ASSERT_TRUE(card.start(rzcardd({"--quiet", "--virtual-time"})));
    // The signal must wait until the card serves. Sent earlier, it could arrive before there are
    // any sockets to remove, and the checks below would prove nothing.
    ASSERT_TRUE(eventually(answers));
    EXPECT_TRUE(std::filesystem::exists(device_socket_path()));
    ::kill(card.pid(), sig);
    // Waiting comes before the file checks because the files go away during shutdown. Code 0 also
    // shows an orderly exit, not death by the signal.
    EXPECT_EQ(card.wait(std::chrono::seconds(5)), 0);
    EXPECT_FALSE(std::filesystem::exists(device_socket_path()));
    EXPECT_FALSE(std::filesystem::exists(control_socket_path()));
    EXPECT_FALSE(std::filesystem::exists(pid_file_path()));
  }
}

TEST(ProcessTest, DaemonReturnsOnceServingAndLeavesItsPid) {
  rz::testing::TempDeviceRoot root;
  const RunResult r = run({"--daemon", "--virtual-time"});
  ASSERT_EQ(r.code, 0) << r.err;
  // Checked at once, without eventually(), because the parent may return only when the daemon is
  // already serving.
  EXPECT_TRUE(std::filesystem::exists(device_socket_path())) << "serving when the parent returns";
  std::ifstream in(pid_file_path());
  pid_t pid = 0;
  ASSERT_TRUE(in >> pid);
  ASSERT_GT(pid, 0);
  // Signal 0 delivers nothing; it only reports whether the process exists.
  EXPECT_EQ(::kill(pid, 0), 0);
  EXPECT_EQ(run({"ctl", "status"}).code, 0);

  const RunResult second = run({"--daemon"});
  EXPECT_EQ(second.code, 1);
  EXPECT_NE(second.err.find("another emulator serves"), std::string::npos) << second.err;

  EXPECT_EQ(run({"ctl", "quit"}).code, 0);
  // The reply to quit can arrive before the process is gone, so its end is polled.
  EXPECT_TRUE(eventually([&] { return ::kill(pid, 0) != 0; })) << "the daemon ended";
  // The daemon is not held by a ChildProcess, so it would outlive a failed test unless it is
  // killed here.
  if (::kill(pid, 0) == 0) ::kill(pid, SIGKILL);
  EXPECT_FALSE(std::filesystem::exists(pid_file_path()));
}

TEST(ProcessTest, ABadScenarioIsRefusedWithFileAndLine) {
  rz::testing::TempDeviceRoot root;
  const auto file = root.path() / "broken.json";
  // The bad address stands after two line breaks, on the third line of the text, which gives the
  // :3: in the expected message.
  std::ofstream(file) << "{\n  \"stations\": [\n    {\"address\": \"zz\"}\n  ]\n}\n";
  const RunResult r = run({"--scenario", file.string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "rzcardd: " + file.string() +
                       ":3: stations/0/address: \"zz\" is not a station address (six hex bytes: "
                       "02:52:5a:10:00:01)\n");
  EXPECT_FALSE(std::filesystem::exists(device_socket_path()));
}

TEST(ProcessTest, CtlWithoutAnEmulatorAndCtlHelp) {
  rz::testing::TempDeviceRoot root;
  const RunResult none = run({"ctl", "status"});
  // Having nobody to ask gives 2, as a bad scenario or option does; a request that a running
  // emulator refuses gives 1.
  EXPECT_EQ(none.code, 2);
  EXPECT_NE(none.err.find("no emulator answers at"), std::string::npos);

  const RunResult help = run({"ctl", "--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* command :
       {"status", "eject", "insert", "unload", "load", "hold", "release", "incompatible", "level",
        "add-station", "remove-station", "force-status", "force-length", "delay", "drop",
        "malformed", "time", "advance"}) {
    // The two leading spaces tie the match to the start of a word: without them, "load" would be
    // found inside "unload".
    EXPECT_NE(help.out.find(std::string("  ") + command), std::string::npos) << command;
  }
  EXPECT_EQ(run({"--bogus"}).code, 2);
}

TEST(ProcessTest, HelpAndCompletionComeFromTheCommandTable) {
  rz::testing::TempDeviceRoot root;
  const RunResult help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  // The expected text is rendered here from the same program description, so a new option needs no
  // change in this test.
  EXPECT_EQ(help.out, rz::cli::help_text(rzcardd_program()));
  const RunResult ctl_help = run({"ctl", "--help"});
  EXPECT_EQ(ctl_help.out, rz::cli::help_text(ctl_program()));
  const RunResult bash = run({"--completion", "bash"});
  EXPECT_EQ(bash.code, 0);
  EXPECT_EQ(bash.out, rz::cli::bash_completion(rzcardd_program()));
  EXPECT_EQ(run({"--version"}).code, 0);
}

TEST(ProcessTest, RealTimeRefusesToAdvanceAndStillScans) {
  rz::testing::TempDeviceRoot root;
  ChildProcess card;
  // Without --virtual-time the card runs on the real clock, which ctl advance cannot move.
  ASSERT_TRUE(card.start(rzcardd({"--quiet"})));
  ASSERT_TRUE(eventually(answers));
  const RunResult r = run({"ctl", "advance", "100"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("--virtual-time"), std::string::npos);
  // The default scenario connects within its search time on the real clock.
  EXPECT_TRUE(eventually([&] {
    return run({"ctl", "status"}).out.find("port: 4 connected") != std::string::npos;
  }));
  ::kill(card.pid(), SIGTERM);
  EXPECT_EQ(card.wait(std::chrono::seconds(5)), 0);
}

}  // namespace
}  // namespace rz::emu
