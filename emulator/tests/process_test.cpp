// The rzcardd program itself: foreground and daemon runs, signals, the ctl
// client, and refusing a bad scenario.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "emulator/control_client.h"
#include "emulator/control_protocol.h"
#include "emulator/program.h"
#include "platform/cli/renderers.h"
#include "tests/support/temp_device_root.h"

extern char** environ;

namespace rz::emu {
namespace {

const std::string kBinary = std::string(RZ_BIN_DIR) + "/rzcardd";

struct Finished {
  int exit_code = -1;
  std::string out, err;
};

// Runs rzcardd to its end with its output captured in files of the root.
Finished run(const std::filesystem::path& root, const std::vector<std::string>& args) {
  const auto out = root / "out.txt", err = root / "err.txt";
  std::string cmd = "'" + kBinary + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  Finished r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream o(out), e(err);
  r.out.assign(std::istreambuf_iterator<char>(o), {});
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  return r;
}

bool wait_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool answers() {
  return send_control({"time"}, 500).ok();
}

pid_t spawn(const std::vector<std::string>& args) {
  std::vector<std::string> text = {kBinary};
  text.insert(text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawn(&pid, kBinary.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

int wait_exit(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProcessTest, SigtermRemovesTheSocketsAndExitsZero) {
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    rz::testing::TempDeviceRoot root;
    const pid_t pid = spawn({"--quiet", "--virtual-time"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(wait_until(answers));
    EXPECT_TRUE(std::filesystem::exists(device_socket_path()));
    ::kill(pid, sig);
    EXPECT_EQ(wait_exit(pid), 0);
    EXPECT_FALSE(std::filesystem::exists(device_socket_path()));
    EXPECT_FALSE(std::filesystem::exists(control_socket_path()));
    EXPECT_FALSE(std::filesystem::exists(pid_file_path()));
  }
}

TEST(ProcessTest, DaemonReturnsOnceServingAndLeavesItsPid) {
  rz::testing::TempDeviceRoot root;
  const Finished r = run(root.path(), {"--daemon", "--virtual-time"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(device_socket_path())) << "serving when the parent returns";
  std::ifstream in(pid_file_path());
  pid_t pid = 0;
  ASSERT_TRUE(in >> pid);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), 0);
  EXPECT_EQ(run(root.path(), {"ctl", "status"}).exit_code, 0);

  const Finished second = run(root.path(), {"--daemon"});
  EXPECT_EQ(second.exit_code, 1);
  EXPECT_NE(second.err.find("another emulator serves"), std::string::npos) << second.err;

  EXPECT_EQ(run(root.path(), {"ctl", "quit"}).exit_code, 0);
  EXPECT_TRUE(wait_until([&] { return ::kill(pid, 0) != 0; })) << "the daemon ended";
  if (::kill(pid, 0) == 0) ::kill(pid, SIGKILL);
  EXPECT_FALSE(std::filesystem::exists(pid_file_path()));
}

TEST(ProcessTest, ABadScenarioIsRefusedWithFileAndLine) {
  rz::testing::TempDeviceRoot root;
  const auto file = root.path() / "broken.json";
  std::ofstream(file) << "{\n  \"stations\": [\n    {\"address\": \"zz\"}\n  ]\n}\n";
  const Finished r = run(root.path(), {"--scenario", file.string()});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "rzcardd: " + file.string() +
                       ":3: stations/0/address: \"zz\" is not a station address (six hex bytes: "
                       "02:52:5a:10:00:01)\n");
  EXPECT_FALSE(std::filesystem::exists(device_socket_path()));
}

TEST(ProcessTest, CtlWithoutAnEmulatorAndCtlHelp) {
  rz::testing::TempDeviceRoot root;
  const Finished none = run(root.path(), {"ctl", "status"});
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_NE(none.err.find("no emulator answers at"), std::string::npos);

  const Finished help = run(root.path(), {"ctl", "--help"});
  EXPECT_EQ(help.exit_code, 0);
  for (const char* command :
       {"status", "eject", "insert", "unload", "load", "hold", "release", "incompatible", "level",
        "add-station", "remove-station", "force-status", "force-length", "delay", "drop",
        "malformed", "time", "advance"}) {
    EXPECT_NE(help.out.find(std::string("  ") + command), std::string::npos) << command;
  }
  EXPECT_EQ(run(root.path(), {"--bogus"}).exit_code, 2);
}

TEST(ProcessTest, HelpAndCompletionComeFromTheCommandTable) {
  rz::testing::TempDeviceRoot root;
  const Finished help = run(root.path(), {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out, rz::cli::help_text(rzcardd_program()));
  const Finished ctl_help = run(root.path(), {"ctl", "--help"});
  EXPECT_EQ(ctl_help.out, rz::cli::help_text(ctl_program()));
  const Finished bash = run(root.path(), {"--completion", "bash"});
  EXPECT_EQ(bash.exit_code, 0);
  EXPECT_EQ(bash.out, rz::cli::bash_completion(rzcardd_program()));
  EXPECT_EQ(run(root.path(), {"--version"}).exit_code, 0);
}

TEST(ProcessTest, RealTimeRefusesToAdvanceAndStillScans) {
  rz::testing::TempDeviceRoot root;
  const pid_t pid = spawn({"--quiet"});
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(wait_until(answers));
  const Finished r = run(root.path(), {"ctl", "advance", "100"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("--virtual-time"), std::string::npos);
  // The default scenario connects within its search time on the real clock.
  EXPECT_TRUE(wait_until([&] {
    return run(root.path(), {"ctl", "status"}).out.find("port: 4 connected") != std::string::npos;
  }));
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid), 0);
}

}  // namespace
}  // namespace rz::emu
