// One instance of rzmon: what a second start does, raising an open page,
// and the ways the program ends.

#include <chrono>
#include <filesystem>
#include <sstream>

#include "monitor/ui/tests/monitor_e2e_fixture.h"
#include "tests/support/scenario_ids.h"

namespace rz::monitor {
namespace {

using namespace rz::testing::scenario;
using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::command;
using testing::eventually;
using testing::kFastTick;
using testing::MonitorE2E;
using LifecycleE2E = MonitorE2E;

// VisibleDialogs ends each line with a newline, so this counts dialogs: "" gives 0, and one
// terminated line gives 1 because getline yields no empty last line.
int CountLines(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) ++n;
  return n;
}

TEST_F(LifecycleE2E, ASecondStartWithoutArgumentsShowsTheRunningInstancesPage) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  // With no page open beforehand, the one found below must come from the second start.
  ASSERT_EQ(VisibleDialogs(), "");

  ChildProcess second;
  ASSERT_TRUE(second.start(command("rzmon"), MonitorEnv("240x320")));
  // wait gives an empty optional when the time runs out, which does not equal 0, so a second
  // instance that keeps running fails here as well.
  EXPECT_EQ(second.wait(3000ms), 0);
  const std::string page = WaitForDialog();
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(Text(page, 1005), kNetwork);
  EXPECT_TRUE(monitor_.running());

  // Again while the page is open: still one page, in front.
  ChildProcess third;
  ASSERT_TRUE(third.start(command("rzmon"), MonitorEnv("240x320")));
  EXPECT_EQ(third.wait(3000ms), 0);
  // That no further page appears cannot be polled for, since the check would succeed at once. The
  // test gives a late page two fast ticks, 300 ms, to show up.
  std::this_thread::sleep_for(2 * kFastTick);
  const std::string dialogs = VisibleDialogs();
  EXPECT_EQ(CountLines(dialogs), 1) << dialogs;
  EXPECT_NE(dialogs.find("foreground"), std::string::npos) << dialogs;
}

TEST_F(LifecycleE2E, ASecondStartWithAnArgumentJustExits) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  ChildProcess second;
  ASSERT_TRUE(second.start(command("rzmon", {"--anything"}), MonitorEnv("240x320")));
  EXPECT_EQ(second.wait(3000ms), 0);
  // Three fast ticks, 450 ms, in which a wrongly opened page would become visible.
  std::this_thread::sleep_for(3 * kFastTick);
  EXPECT_EQ(VisibleDialogs(), "");
  EXPECT_TRUE(monitor_.running());
}

// The first instance holds its lock whether or not its automation endpoint
// answers: without the endpoint a second start still ends at once.
TEST_F(LifecycleE2E, ASecondStartEndsAlsoWhenTheFirstCannotBeReached) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  // Removing the socket files takes away the endpoint while the process runs on. The checks below
  // therefore use only exit codes and running(), not rzui.
  for (const auto& entry : std::filesystem::directory_iterator(root_.path() / "run")) {
    if (entry.path().extension() == ".sock") std::filesystem::remove(entry.path());
  }
  // Covers both kinds of start: without arguments the second instance would ask the first to show
  // its page, with one it would simply exit. The trace prints 0 or 1 to tell them apart.
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"--anything"}}) {
    SCOPED_TRACE(args.size());
    ChildProcess second;
    ASSERT_TRUE(second.start(command("rzmon", args), MonitorEnv("240x320")));
    EXPECT_EQ(second.wait(3000ms), 0);
  }
  EXPECT_TRUE(monitor_.running());
}

TEST_F(LifecycleE2E, TappingTheIconAgainRaisesTheOpenPage) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  // Taps through Rzui directly, as OpenPage would be content with the page that is already open.
  ASSERT_EQ(Rzui({"tap-tray"}).code, 0);
  std::this_thread::sleep_for(2 * kFastTick);
  const std::string dialogs = VisibleDialogs();
  EXPECT_EQ(CountLines(dialogs), 1) << dialogs;
  // The handle must be the one from before the tap, so closing the page and opening a new one
  // would fail even though one dialog is listed.
  EXPECT_EQ(dialogs.substr(0, dialogs.find(' ')), page);
}

TEST_F(LifecycleE2E, DoneClosesThePageAndTheProgramStays) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  ASSERT_EQ(Rzui({"key", page, "enter"}).code, 0);
  EXPECT_TRUE(eventually([&] { return VisibleDialogs().empty(); }));
  EXPECT_TRUE(monitor_.running());
  // The picture must still be there after the page has closed, so the user can open the page
  // again.
  EXPECT_EQ(TrayPicture(), "rzmon#105");
}

TEST_F(LifecycleE2E, ExitEndsTheProgram) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  ASSERT_EQ(Rzui({"menu", page, "32777"}).code, 0);
  // Exit has to end the process itself with code 0, unlike Done, which closes only the page.
  EXPECT_EQ(monitor_.wait(3000ms), 0);
  EXPECT_EQ(TrayPicture(), "");
}

TEST_F(LifecycleE2E, WindowTitleIsFoundByOtherPrograms) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  // As the setup library does: find the window by its title, post the quit
  // message to it.
  EXPECT_EQ(Rzui({"post", "Wireless LAN PC Card", "18"}).code, 0);
  EXPECT_EQ(monitor_.wait(3000ms), 0);
}

}  // namespace
}  // namespace rz::monitor
