// rzinstall end to end in a fresh device root, with the package of this
// build tree: the card warning on the device screen answered through rzui,
// no warning without the card, a running monitor closed before any file is
// copied, old shortcuts removed, and removal.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/emulator_process.h"
#include "platform/ui/remote.h"
#include "setup/tests/box_watcher.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_device_root.h"

namespace rzinstall::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using rz::testing::EmulatorProcess;
using rz::setup::testing::BoxWatcher;
using rz::testing::ChildProcess;
using rz::testing::run_program;
using rz::setup::testing::SeenBox;

const std::string kBin = RZ_BIN_DIR;
constexpr char kCardText[] = "Please remove the wireless card for the instalation to proceed";
constexpr char kWaitLine[] =
    "rzinstall: the card is in: waiting until the box \"Please remove the wireless card\" on the "
    "device's screen is answered (OK there, or with rzui)\n";

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The first entry, the monitor's program, is also the probe for whether copying has begun, so its
// place in the list matters.
const std::vector<std::string> kPackageFiles = {"Windows/rzmon", "Windows/librzapi.so.1",
                                                "Windows/RPZEB52.CPL", "Windows/aygshell.dll"};
constexpr char kShortcut[] = "Windows/Start Menu/Programs/Wireless LAN Monitor.lnk";
// Installing must delete these, while removal must leave them alone.
const std::vector<std::string> kOldShortcuts = {
    "Windows/Programs/Wireless LAN Client.lnk",
    "Windows/Programs/Wireless LAN Wireless Client.lnk",
    "Windows/Start Menu/Programs/Wireless LAN Client.lnk",
    "Windows/Start Menu/Programs/Wireless LAN Wireless Client.lnk",
    "Windows/Start Menu/Wireless LAN Client.lnk",
    "Windows/Start Menu/Wireless LAN Wireless Client.lnk",
};

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison with the expected text.
std::string read_file(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RzinstallTest : public ::testing::Test {
 protected:
  // Set before a test starts its first child process, so that the setting is there for the
  // children to inherit.
  RzinstallTest() { ::setenv("RZ_HEADLESS", "1", 1); }

  bool exists(const std::string& rel) const { return fs::exists(root_.path() / rel); }
  // Writes a small file at each path, making the folders first. Only the presence of these files
  // is tested, not their contents.
  void place(const std::vector<std::string>& files) {
    for (const std::string& f : files) {
      fs::create_directories((root_.path() / f).parent_path());
      std::ofstream(root_.path() / f) << "old";
    }
  }

  void start_emulator() {
    const rz::Status started = emulator_.start(root_.path(), {"--quiet"});
    ASSERT_TRUE(started.ok()) << started.message();
  }

  // A stand-in for the monitor's window that lingers after the quit message
  // and notes whether the monitor's file was there by then.
  void start_monitor_window() {
    report_ = root_.path().parent_path() / (root_.path().filename().string() + "-monitor.txt");
    ASSERT_TRUE(monitor_.start({kBin + "/rz_test_monitor_window", "--report", report_.string(),
                                "--linger", "300", "--check", "\\Windows\\rzmon"}));
    ASSERT_TRUE(wait_for_monitor());
  }
  static bool wait_for_monitor() {
    return rz::testing::eventually([] { return rz::ui::find_window(u"Wireless LAN PC Card") != 0; }, 5s);
  }

  // rzinstall ACTION with this build tree's package, answering every box
  // through rzui; the boxes it showed.
  std::vector<SeenBox> run_installer(const std::string& action, int* code,
                                     const std::vector<std::string>& extra = {},
                                     std::string* err = nullptr) {
    std::vector<std::string> argv = {kBin + "/rzinstall", action, "--prefix", RZ_PACKAGE_PREFIX};
    argv.insert(argv.end(), extra.begin(), extra.end());
    ChildProcess installer;
    EXPECT_TRUE(installer.start(argv));
    BoxWatcher watcher(installer.pid(),
                       [this] { files_before_box_answered_ = exists(kPackageFiles[0]); });
    const std::optional<int> rc = installer.wait(20s);
    std::vector<SeenBox> boxes = watcher.finish();
    *code = rc.value_or(-1000);
    EXPECT_TRUE(rc) << "rzinstall did not finish";
    if (err) *err = installer.errors();
    if (*code != 0) ADD_FAILURE() << installer.errors();
    return boxes;
  }

  // Declared first and so destroyed last, after the objects for the processes that work in this
  // root.
  rz::testing::TempDeviceRoot root_;
  EmulatorProcess emulator_;
  ChildProcess monitor_;
  fs::path report_;
  bool files_before_box_answered_ = false;
};

TEST_F(RzinstallTest, WithTheCardInOneBoxWarnsAndInstallingGoesOnAfterOk) {
  ASSERT_NO_FATAL_FAILURE(start_emulator());
  int code = static_cast<int>(0xdeadbeefu);
  std::string err;
  const std::vector<SeenBox> boxes = run_installer("install", &code, {}, &err);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(count_of(err, kWaitLine), 1u) << err;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Install");
  EXPECT_EQ(boxes[0].text, kCardText);
  EXPECT_NE(boxes[0].owner, "0x0") << "the box belongs to the installer's window";
  EXPECT_FALSE(files_before_box_answered_) << "files were copied before the box was answered";
  for (const std::string& f : kPackageFiles) EXPECT_TRUE(exists(f)) << f;
  EXPECT_EQ(read_file(root_.path() / kShortcut), "14#\\Windows\\rzmon\n");
  EXPECT_FALSE(exists("Temp/librzsetup.so")) << "the setup library's copy is left behind";
}

TEST_F(RzinstallTest, WithTheCardOutNoBox) {
  ASSERT_NO_FATAL_FAILURE(start_emulator());
  ASSERT_EQ(EmulatorProcess::ctl({"eject"}).code, 0);
  int code = static_cast<int>(0xdeadbeefu);
  std::string err;
  EXPECT_TRUE(run_installer("install", &code, {}, &err).empty());
  EXPECT_EQ(code, 0);
  EXPECT_EQ(err.find("the card is in"), std::string::npos) << err;
  for (const std::string& f : kPackageFiles) EXPECT_TRUE(exists(f)) << f;
}

TEST_F(RzinstallTest, ARunningMonitorGetsTheQuitMessageAndIsGoneBeforeFilesAreCopied) {
  ASSERT_NO_FATAL_FAILURE(start_monitor_window());
  int code = static_cast<int>(0xdeadbeefu);
  // No emulator runs in this test, so there is no card to warn about and no box is expected.
  EXPECT_TRUE(run_installer("install", &code).empty());
  EXPECT_EQ(monitor_.wait(2s), std::optional<int>(0));
  EXPECT_EQ(read_file(report_), "quit window 0 0\nfile absent\n");
  EXPECT_TRUE(exists(kPackageFiles[0]));
  fs::remove(report_);
}

TEST_F(RzinstallTest, InstallingRemovesTheOldShortcuts) {
  place(kOldShortcuts);
  // A neighbour in the same folder as some old shortcuts; it must survive, so clearing out whole
  // folders would fail here.
  place({"Windows/Start Menu/Programs/Other.lnk"});
  int code = static_cast<int>(0xdeadbeefu);
  run_installer("install", &code);
  for (const std::string& s : kOldShortcuts) EXPECT_FALSE(exists(s)) << s;
  EXPECT_TRUE(exists("Windows/Start Menu/Programs/Other.lnk"));
  EXPECT_TRUE(exists(kShortcut));
}

TEST_F(RzinstallTest, RemovalWarnsClosesTheMonitorAndKeepsOldShortcuts) {
  int code = static_cast<int>(0xdeadbeefu);
  run_installer("install", &code);
  ASSERT_EQ(code, 0);
  place(kOldShortcuts);
  ASSERT_NO_FATAL_FAILURE(start_emulator());
  ASSERT_NO_FATAL_FAILURE(start_monitor_window());
  std::string err;
  const std::vector<SeenBox> boxes = run_installer("remove", &code, {}, &err);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(count_of(err, kWaitLine), 1u) << err;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Install");
  EXPECT_EQ(boxes[0].text, kCardText);
  EXPECT_EQ(monitor_.wait(2s), std::optional<int>(0));
  EXPECT_EQ(read_file(report_), "quit window 0 0\nfile present\n")
      << "files went before the monitor did";
  for (const std::string& f : kPackageFiles) EXPECT_FALSE(exists(f)) << f;
  EXPECT_FALSE(exists(kShortcut));
  for (const std::string& s : kOldShortcuts) EXPECT_TRUE(exists(s)) << s;
  fs::remove(report_);
}

TEST_F(RzinstallTest, TheRealMonitorIsGoneBeforeItsFileIsCopied) {
  const std::string rzmon = kBin + "/rzmon";
  // The monitor is a separate program that may be absent from a build; the test is then skipped,
  // not failed.
  if (::access(rzmon.c_str(), X_OK) != 0) GTEST_SKIP() << "rzmon is not built";
  ASSERT_NO_FATAL_FAILURE(start_emulator());
  ChildProcess monitor;
  ASSERT_TRUE(monitor.start({rzmon}));
  ASSERT_TRUE(wait_for_monitor());
  ChildProcess installer;
  ASSERT_TRUE(installer.start({kBin + "/rzinstall", "install", "--prefix", RZ_PACKAGE_PREFIX}));
  // The card is in, so the installer shows its warning here too and needs someone to answer it.
  BoxWatcher watcher(installer.pid());
  std::optional<fs::file_time_type> monitor_gone;
  std::optional<int> rc;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!rc && std::chrono::steady_clock::now() < deadline) {
    // The moment is read from the file clock so that it can be compared with a file's write time.
    // It is noted at or after the real exit, so a slow poll can make the test fail but cannot make
    // it pass wrongly.
    if (!monitor_gone && monitor.wait(0ms)) monitor_gone = fs::file_time_type::clock::now();
    rc = installer.wait(2ms);
  }
  watcher.finish();
  ASSERT_EQ(rc, std::optional<int>(0)) << installer.errors();
  // The monitor may have ended between the last poll and the installer's exit. One more look keeps
  // that case from being reported as still running; the order is then left to the comparison
  // below.
  if (!monitor_gone && monitor.wait(0ms)) monitor_gone = fs::file_time_type::clock::now();
  ASSERT_TRUE(monitor_gone) << "rzmon is still running";
  // This relies on the copy having a write time of its own, not the one of the package's file.
  EXPECT_LT(*monitor_gone, fs::last_write_time(root_.path() / kPackageFiles[0]));
}

TEST_F(RzinstallTest, ParentOptionNamesTheBoxesOwner) {
  ASSERT_NO_FATAL_FAILURE(start_emulator());
  int code = static_cast<int>(0xdeadbeefu);
  // With 0 as the parent the box has no owner, unlike the first test, where the installer's own
  // window owns it.
  const std::vector<SeenBox> boxes = run_installer("install", &code, {"--parent", "0"});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].owner, "0x0");
}

TEST_F(RzinstallTest, BadCommandLinesAreRefusedBeforeAnything) {
  // One refused command line. Code 2 marks a line that is wrong in itself, code 1 one that is well
  // formed but names a package or a window that is not there.
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {{}, 2, "no action given"},
      {{"upgrade"}, 2, "unknown action upgrade"},
      {{"install", "--force"}, 2, "unknown option --force"},
      {{"install", "--prefix"}, 2, "--prefix needs a value"},
      {{"install", "--prefix", "/nonexistent"}, 1, "not found at /nonexistent/bin/rzmon"},
      {{"remove", "--parent", "No Such Window", "--prefix", RZ_PACKAGE_PREFIX},
       1,
       "no window titled \"No Such Window\""},
  };
  // The old shortcuts serve as a tripwire: an install that got under way would remove them, so
  // they must all be there after the last case.
  place(kOldShortcuts);
  for (const Case& c : cases) {
    std::vector<std::string> argv = {kBin + "/rzinstall"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // The first case has no arguments, so there is no argv[1] to show for it.
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "(none)");
    const rz::testing::RunResult r = run_program(argv);
    EXPECT_EQ(r.code, c.code);
    // Only a part of the message is compared, so the program may put more text around it.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  for (const std::string& s : kOldShortcuts) EXPECT_TRUE(exists(s)) << s;
}

}  // namespace
}  // namespace rzinstall::testing
