// The status page's frame in each mode (with the shell; without it on a
// narrow and on a wide screen), its menu toggles, the saved position and the
// profile editor applet.

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

#include "monitor/ui/tests/monitor_e2e_fixture.h"
#include "regaccess/reg_access.h"

namespace rz::monitor {
namespace {

using namespace std::chrono_literals;
using testing::command;
using testing::eventually;
using testing::kFastTick;
using testing::Env;
using testing::MonitorE2E;
using FrameE2E = MonitorE2E;

// Holds ZP_X_POS, ZP_Y_POS and ZP_LOAD. NoIdleTimerReset is under Comm\Cxport instead, so the
// toggle test spells that key out.
constexpr char16_t kSettings[] = u"Software\\Wireless LAN\\Driver";

// A failed read gives nullopt, so a value that is not there stays distinct from a stored 0:
// comparing the result with 0u fails when nothing was written.
std::optional<std::uint32_t> Registry(const char16_t* key, const char16_t* name) {
  std::uint32_t v = 0xdeadbeef;
  if (!rz::regaccess::reg_read_number(rz::reg::kLocalMachine, key, name, &v)) return std::nullopt;
  return v;
}

// The line of a control or menu item in rzui's listing that contains what.
std::string LineWith(const std::string& listing, const std::string& what) {
  // The first match wins and what is a plain substring, so callers close a number with a blank:
  // "id=1034 " cannot match a longer id. No match gives "", in which a further find returns npos,
  // so a check for "visible" or "hidden" also fails when the control is not listed at all.
  std::istringstream lines(listing);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.find(what) != std::string::npos) return line;
  }
  return "";
}

// The last dialog in rzui's listing that is not the page ("" when none).
std::string DialogOtherThan(const std::string& dialogs, const std::string& page) {
  std::istringstream lines(dialogs);
  std::string line, other;
  while (std::getline(lines, line)) {
    // The handle is the text before the first blank. Without a blank, find returns npos and substr
    // takes the whole line.
    const std::string h = line.substr(0, line.find(' '));
    if (!h.empty() && h != page) other = h;
  }
  return other;
}

// The blank before the number keeps it from matching the tail of a longer one. A command that is
// not listed gives false, just like one without a check mark.
bool Checked(const std::string& listing, int command) {
  return LineWith(listing, " " + std::to_string(command)).find(" checked") != std::string::npos;
}

// "[l,t,r,b]" of the first window line in rzui windows with this handle.
std::string WindowRect(const std::string& windows, const std::string& handle) {
  const std::string line = LineWith(windows, handle + " ");
  const auto open = line.find('[');
  // The count includes both brackets, so the result compares directly with text such as
  // "[0,0,240,294]".
  return open == std::string::npos ? "" : line.substr(open, line.find(']') - open + 1);
}

TEST_F(FrameE2E, NarrowScreenWithoutShell) {
  StartEmulator();
  StartMonitor("240x320");
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  // The page spans the full width but ends at row 294 of 320, which leaves 26 rows below it.
  EXPECT_EQ(WindowRect(Rzui({"windows"}).out, page), "[0,0,240,294]");  // the work area
  const std::string controls = Controls(page);
  // These states are the reverse of the wide screen's: here 1034 is hidden and 1022 shown, there
  // 1034 is shown and 1022 hidden.
  EXPECT_NE(LineWith(controls, "id=1034 ").find("hidden"), std::string::npos) << controls;
  EXPECT_NE(LineWith(controls, "id=1013 ").find("hidden"), std::string::npos) << controls;
  EXPECT_NE(LineWith(controls, "id=1022 ").find("visible"), std::string::npos) << controls;
  EXPECT_NE(LineWith(controls, "commandbar").find("visible"), std::string::npos) << controls;
  EXPECT_TRUE(Checked(controls, 32781));   // ZP_LOAD missing: on
  EXPECT_FALSE(Checked(controls, 32782));  // NoIdleTimerReset missing: off

  // Closing saves the position, although a narrow screen never reads it.
  ASSERT_EQ(Rzui({"key", page, "enter"}).code, 0);
  // Only ZP_Y_POS is waited for. ZP_X_POS is then read once, so the test counts on it being stored
  // no later than ZP_Y_POS.
  EXPECT_TRUE(eventually([&] { return Registry(kSettings, u"ZP_Y_POS").has_value(); }));
  EXPECT_EQ(Registry(kSettings, u"ZP_X_POS"), 0u);
  EXPECT_EQ(Registry(kSettings, u"ZP_Y_POS"), 0u);
}

TEST_F(FrameE2E, WideScreenWithoutShellReopensWhereItWasSaved) {
  // The position has to be stored before the page opens, since the opening is what should pick it
  // up.
  rz::regaccess::reg_write_number(rz::reg::kLocalMachine, kSettings, u"ZP_X_POS", 100);
  rz::regaccess::reg_write_number(rz::reg::kLocalMachine, kSettings, u"ZP_Y_POS", 40);
  StartEmulator();
  StartMonitor("640x240");
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  const std::string rect = WindowRect(Rzui({"windows"}).out, page);
  // rfind with position 0 is a "starts with" test: left and top must match, while right and bottom
  // are left open because they depend on the size of the page.
  EXPECT_EQ(rect.rfind("[100,40,", 0), 0u) << rect;
  const std::string controls = Controls(page);
  // The landscape layout: heading shown, the hint and its link hidden.
  EXPECT_NE(LineWith(controls, "id=1034 ").find("visible"), std::string::npos) << controls;
  EXPECT_NE(LineWith(controls, "id=1022 ").find("hidden"), std::string::npos) << controls;
  EXPECT_NE(LineWith(controls, "id=1029 ").find("hidden"), std::string::npos) << controls;
  EXPECT_EQ(Text(page, 1013), "Ready");

  // Closes with "close" where the narrow test uses "enter". The values expected afterwards are the
  // seeded ones, so closing must not store a shifted position.
  ASSERT_EQ(Rzui({"key", page, "close"}).code, 0);
  EXPECT_TRUE(eventually([&] { return VisibleDialogs().empty(); }));
  EXPECT_EQ(Registry(kSettings, u"ZP_X_POS"), 100u);
  EXPECT_EQ(Registry(kSettings, u"ZP_Y_POS"), 40u);
}

TEST_F(FrameE2E, WideScreenCentresWhenTheSavedPositionIsNegative) {
  // The registry number is unsigned, so -10 is stored as 4294967286 and is negative only when read
  // back as signed. ZP_Y_POS holds a usable 20, yet the top is expected centred too: one negative
  // coordinate discards the pair.
  rz::regaccess::reg_write_number(rz::reg::kLocalMachine, kSettings, u"ZP_X_POS", static_cast<std::uint32_t>(-10));
  rz::regaccess::reg_write_number(rz::reg::kLocalMachine, kSettings, u"ZP_Y_POS", 20);
  StartEmulator();
  StartMonitor("640x240");
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  const std::string rect = WindowRect(Rzui({"windows"}).out, page);
  int l = 0, t = 0, r = 0, b = 0;
  // sscanf returns 4 only when all four edges were read. An empty rect stops the test here instead
  // of passing zeros to the sums below.
  ASSERT_EQ(std::sscanf(rect.c_str(), "[%d,%d,%d,%d]", &l, &t, &r, &b), 4) << rect;
  // Screen and page are halved separately, which matters for odd sizes: a width of 241 gives 320 -
  // 120 = 200, whereas (640 - 241) / 2 would give 199.
  EXPECT_EQ(l, 640 / 2 - (r - l) / 2);
  EXPECT_EQ(t, 240 / 2 - (b - t) / 2);
}

TEST_F(FrameE2E, WithTheShellThePageIsFullScreenWithTheShellsMenuBar) {
  // Installed before rzmon starts, so the library is in place whenever rzmon looks for it.
  InstallShell();
  StartEmulator();
  StartMonitor("640x240");  // wide, but the shell always takes the portrait layout
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  // The page's listing ends with the menu bar the page owns.
  const std::string controls = Controls(page);
  EXPECT_NE(LineWith(controls, "menubar").find("visible"), std::string::npos) << controls;
  EXPECT_NE(controls.find("buttons \"Tools\" \"Advanced\""), std::string::npos) << controls;
  EXPECT_TRUE(Checked(controls, 32781));
  EXPECT_FALSE(Checked(controls, 32782));
  // 190 of 240 rows: the bar takes the lower 50.
  EXPECT_EQ(WindowRect(Rzui({"windows"}).out, page), "[0,0,640,190]");  // above the shell's bar

  EXPECT_NE(LineWith(controls, "id=1022 ").find("visible"), std::string::npos) << controls;  // template 101
  EXPECT_NE(LineWith(controls, "id=1034 ").find("visible"), std::string::npos) << controls;
  // LineWith returns "" only when no line matches, so the page's own bar must be absent here, not
  // merely hidden.
  EXPECT_EQ(LineWith(controls, "commandbar"), "") << controls;

  // The shell's Done button sends command 1; nothing is saved.
  ASSERT_EQ(Rzui({"key", page, "enter"}).code, 0);
  EXPECT_TRUE(eventually([&] { return VisibleDialogs().empty(); }));
  // The root starts without this value, so nullopt after the page has gone shows that closing
  // wrote none.
  EXPECT_FALSE(Registry(kSettings, u"ZP_X_POS"));
}

TEST_F(FrameE2E, TheShellsMenuBarSpeaksTheUiLanguage) {
  InstallShell();
  StartEmulator();
  // StartMonitor takes no extra environment, so the test adds RZ_LANG to MonitorEnv's map and
  // starts monitor_ itself.
  Env env = MonitorEnv("240x320");
  env["RZ_LANG"] = "1043";
  ASSERT_TRUE(monitor_.start(command("rzmon"), env));
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  const std::string listing = Controls(page);
  EXPECT_NE(listing.find("buttons \"TOOLS\" \"Advanced\""), std::string::npos) << listing;
  // The menu toggles go through the shell's bar the same way.
  ASSERT_EQ(Rzui({"menu", page, "32781"}).code, 0);
  EXPECT_TRUE(eventually([&] { return !Checked(Controls(page), 32781); }));
  EXPECT_EQ(Registry(kSettings, u"ZP_LOAD"), 0u);
}

TEST_F(FrameE2E, MenuTogglesWriteTheRegistryAndMoveTheCheckMarks) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());

  // ZP_LOAD does not exist yet and counts as on, so the first toggle writes 0. The second writes 1
  // and does not delete the value. Registry value and check mark are polled separately, so neither
  // has to change first.
  ASSERT_EQ(Rzui({"menu", page, "32781"}).code, 0);
  EXPECT_TRUE(eventually([&] { return Registry(kSettings, u"ZP_LOAD") == 0u; }));
  EXPECT_TRUE(eventually([&] { return !Checked(Controls(page), 32781); }));
  ASSERT_EQ(Rzui({"menu", page, "32781"}).code, 0);
  EXPECT_TRUE(eventually([&] { return Registry(kSettings, u"ZP_LOAD") == 1u; }));
  EXPECT_TRUE(eventually([&] { return Checked(Controls(page), 32781); }));

  // "Suspend While Connected": the value is missing, so the first toggle
  // writes 1 and tells the user a reset is needed.
  ASSERT_EQ(Rzui({"menu", page, "32782"}).code, 0);
  // An empty optional never equals 1u, so the poll goes on until the value exists.
  EXPECT_TRUE(eventually([&] { return Registry(u"Comm\\Cxport", u"NoIdleTimerReset") == 1u; }));
  std::string box;
  // The lambda assigns box by reference, so after the wait it holds the handle found by the
  // successful poll.
  ASSERT_TRUE(eventually([&] { return !(box = DialogOtherThan(VisibleDialogs(), page)).empty(); }));
  EXPECT_NE(Controls(box).find("You will have to reset your device before this setting will take effect."),
            std::string::npos);
  ASSERT_EQ(Rzui({"key", box, "enter"}).code, 0);
  EXPECT_TRUE(eventually([&] { return Checked(Controls(page), 32782); }));
}

TEST_F(FrameE2E, TheProfileEditorLinkRunsTheApplet) {
  // A fresh root need not have the folder; create_directories accepts one that already exists.
  std::filesystem::create_directories(root_.path() / "Windows");
  std::filesystem::copy_file(RZMON_TEST_APPLET, root_.path() / "Windows" / "RPZEB52.CPL");
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  // The link and the menu command should each run the applet once, hence the two equal lines
  // expected below.
  ASSERT_EQ(Rzui({"click", page, "1022"}).code, 0);
  ASSERT_EQ(Rzui({"menu", page, "32780"}).code, 0);
  const auto calls = root_.path() / "applet-calls.txt";
  std::string text;
  EXPECT_TRUE(eventually([&] {
    std::ifstream in(calls);
    // Each poll rereads the whole file, which may not exist yet or may hold only the first line.
    // Comparing the full text also rejects an extra call, and text outlives the lambda to appear
    // in the failure message.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return text == "256 module\n256 module\n";
  })) << text;
}

TEST_F(FrameE2E, WithoutTheAppletTheLinkAndTheMenuSaySo) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  // Within the loop this name hides the helper function command.
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"click", page, "1022"}, std::vector<std::string>{"menu", page, "32780"}}) {
    SCOPED_TRACE(command[0]);
    ASSERT_EQ(Rzui(command).code, 0);
    std::string box;
    ASSERT_TRUE(eventually([&] { return !(box = DialogOtherThan(VisibleDialogs(), page)).empty(); }));
    EXPECT_NE(Controls(box).find("The wireless profile editor is not installed."), std::string::npos);
    ASSERT_EQ(Rzui({"key", box, "enter"}).code, 0);
    // The first message box must be gone before the second pass, or DialogOtherThan could take it
    // for the new one.
    EXPECT_TRUE(eventually([&] { return DialogOtherThan(VisibleDialogs(), page).empty(); }));
  }
  EXPECT_TRUE(monitor_.running());
}

}  // namespace
}  // namespace rz::monitor
