// The programs that hold keys, from outside: they refuse a device root that
// other users can write (never changing it), create a missing one private,
// leave an existing private one as it is, and run without core dumps. The
// library leaves the settings of the process it is loaded into alone.

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/tests/api_fixture.h"
#include "driver/os_type.h"
#include "platform/os/version.h"
#include "rzapi.h"
#include "tests/reliability/card_under_test.h"
#include "tests/reliability/monitor_under_test.h"
#include "tests/reliability/tool_run.h"
#include "tests/support/temp_device_root.h"

namespace rz::reliability {
namespace {

namespace fs = std::filesystem;

// Keeps the sticky bit, so 01777 comes back whole. stat follows links, so a link gives its
// target's mode; a path that cannot be read gives 0.
mode_t mode_of(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

using Args = std::vector<std::string>;

struct Program {
  const char* name;
  Args args;
};

const Program kHolders[] = {
    {"rzreg", {"export"}},
    {"rzctl", {"profile", "list"}},
    {"rzmon", {}},
};

TEST(KeyHolders, ARootOtherUsersCanWriteIsRefusedAndLeftAsItIs) {
  rz::testing::TempDeviceRoot top;
  fs::create_directories(top / "shared");
  ::chmod((top / "shared").c_str(), 01777);
  fs::create_directories(top / "group");
  ::chmod((top / "group").c_str(), 0775);
  fs::create_directory_symlink(top / "shared", top / "link");
  for (const char* root : {"shared", "group", "link"}) {
    // Taken once per root, before the first program runs, so a change made by any of the three
    // shows up. For "link" this is the 01777 of "shared".
    const mode_t before = mode_of(top / root);
    for (const Program& p : kHolders) {
      SCOPED_TRACE(std::string(root) + " " + p.name);
      const ToolResult r = run_tool(p.name, p.args, "",
                                    {{"RZ_ROOT", (top / root).string()}, {"RZ_SCREEN", "240x320"}});
      EXPECT_NE(r.code, 0);
      EXPECT_NE(r.err.find("can be written by other users"), std::string::npos) << r.err;
      // The message must name the root as it was given: for the link, the link's own path and not
      // its target's.
      EXPECT_NE(r.err.find((top / root).string()), std::string::npos) << r.err;
      EXPECT_EQ(mode_of(top / root), before);
      EXPECT_TRUE(fs::is_empty(top / root)) << "something was created in the shared folder";
    }
  }
}

TEST(KeyHolders, AMissingRootIsCreatedPrivateAndAnExistingOneKeepsItsMode) {
  rz::testing::TempDeviceRoot top;
  fs::create_directories(top / "mine");
  ::chmod((top / "mine").c_str(), 0755);
  struct Case {
    const char* root;
    mode_t mode;
  };
  // A registry left with a wider mode is narrowed; the folder is not.
  std::ofstream(top / "mine" / "registry.db");
  ::chmod((top / "mine" / "registry.db").c_str(), 0644);
  // The first root lacks its parent too, so init has to create both levels. The second can be read
  // by others but written only by its owner, so it is accepted.
  for (const Case& c : {Case{"new/device", 0700}, Case{"mine", 0755}}) {
    SCOPED_TRACE(c.root);
    // Only init makes a missing root: every other command refuses one.
    const ToolResult r = run_tool("rzctl", {"init"}, "", {{"RZ_ROOT", (top / c.root).string()}});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(mode_of(top / c.root), c.mode);
    EXPECT_EQ(mode_of(top / c.root / "registry.db"), 0600u);
  }
}

// /proc/PID/limits line of the core file size: "Max core file size  0  0  bytes".
std::string core_limit(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/limits");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Max core file size", 0) == 0) return line;
  }
  return "";
}

// The label is 18 characters long; the soft limit, the hard limit and the unit follow it. "0
// unlimited bytes" gives false: a process may raise its soft limit up to the hard one, so both
// must be zero.
bool no_core_dumps(pid_t pid) {
  std::istringstream fields(core_limit(pid).substr(18));
  std::string soft, hard;
  fields >> soft >> hard;
  return soft == "0" && hard == "0";
}

class KeyHoldersRunning : public rz::api::testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    if (rz::testing::EmulatorProcess::binary().empty() || !MonitorUnderTest::available())
      GTEST_SKIP() << "rzcardd, rzmon or rzui is not built";
  }
  // Runs after a skipped SetUp as well, when neither program was started. The monitor stops first,
  // while the emulator is still up.
  void TearDown() override {
    monitor_.stop();
    ApiTest::TearDown();
    card_.stop();
  }
  CardUnderTest card_;
  MonitorUnderTest monitor_;
};

TEST_F(KeyHoldersRunning, TheMonitorAndTheEmulatorRunWithoutCoreDumps) {
  std::string error;
  ASSERT_TRUE(card_.start(root_.path(), "", &error)) << error;
  ASSERT_TRUE(monitor_.start());
  // A child starts with the test's limits; this wait gives rzmon time to set its own before they
  // are read.
  ASSERT_TRUE(monitor_.wait_tray("rzmon#105"));
  EXPECT_TRUE(no_core_dumps(card_.pid())) << core_limit(card_.pid());
  EXPECT_TRUE(no_core_dumps(monitor_.pid())) << core_limit(monitor_.pid());
  // The control for the two checks above: children inherit limits, so if the test itself ran with
  // 0 and 0, they would pass whatever the programs did.
  EXPECT_FALSE(no_core_dumps(::getpid())) << "the test itself keeps its limit";
}

TEST_F(KeyHoldersRunning, TheLibraryLeavesItsProcessesSettingsAlone) {
  rlimit before{};
  ::getrlimit(RLIMIT_CORE, &before);
  rz::os::set_version_override(std::optional<std::string>("3.0"));
  rz::driver::GetOSType(nullptr);
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  std::uint32_t h = 0;
  // Storing a profile makes the comparison cover library calls that write, not just
  // initialisation.
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileNameSet(u"Here", 4), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
  rz::os::set_version_override(std::nullopt);
  rz::driver::GetOSType(nullptr);
  rlimit after{};
  ::getrlimit(RLIMIT_CORE, &after);
  EXPECT_EQ(after.rlim_cur, before.rlim_cur);
  EXPECT_EQ(after.rlim_max, before.rlim_max);
  // prctl can turn dumps off without touching the limit, so this is checked apart; 1 is the state
  // of an ordinary process.
  EXPECT_EQ(::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0), 1);
}

}  // namespace
}  // namespace rz::reliability
