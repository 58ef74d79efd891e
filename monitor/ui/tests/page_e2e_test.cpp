// rzmon's notification icon and status page following the emulated card.

#include <chrono>
#include <cstring>

#include "monitor/ui/tests/monitor_e2e_fixture.h"
#include "regaccess/reg_access.h"
#include "tests/support/scenario_ids.h"
#include "wire/keycodec/key_codec.h"
#include "wire/keycodec/key_record.h"

namespace rz::monitor {
namespace {

using namespace rz::testing::scenario;
using namespace std::chrono_literals;
using testing::eventually;
using testing::kFastTick;
using testing::MonitorE2E;
using PageE2E = MonitorE2E;

// Tests that need other settings write them here before StartEmulator.
constexpr char16_t kDriverParms[] = u"Comm\\RZZEB521\\Parms";

// Stores an enabled key record for the driver, so that the card joins the
// one network that wants encryption.
void StoreEnabledKeys() {
  // Begins with the default record, so fields not set here keep their defaults. memcpy moves the
  // data between byte array and struct without relying on the array's alignment, and the record
  // goes back into bytes before it is encoded as the text the registry holds.
  std::uint8_t bytes[rz::keycodec::kEncryptionRecordSize];
  rz::keycodec::default_key_record(bytes);
  rz::keycodec::EncryptionRecord record;
  std::memcpy(&record, bytes, sizeof record);
  record.enabled = 1;
  record.keys[0].length = 5;
  // Copies five characters without the terminator, matching the length set above.
  std::memcpy(record.keys[0].data, "12345", 5);
  std::memcpy(bytes, &record, sizeof record);
  char16_t text[rz::keycodec::kStoredTextLength + 8] = {};
  rz::keycodec::WEPCode(rz::keycodec::crypt_code(), text, bytes, sizeof bytes);
  rz::regaccess::reg_write_text(rz::reg::kLocalMachine, kDriverParms, u"Encryption", text);
}

TEST_F(PageE2E, TappingTheIconShowsTheConnectedCard) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));  // quality 49: five bars
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  // The access point answers the name request once the emulator's time moves.
  ASSERT_TRUE(Ctl({"advance", "200"}));
  // The name arrives last, so it is waited for; the fields after it are then read once each.
  EXPECT_TRUE(WaitForText(page, 1026, kLobby.name));
  EXPECT_EQ(Text(page, 1013), "Ready");
  EXPECT_EQ(Text(page, 1005), kNetwork);
  EXPECT_EQ(Text(page, 1024), "Excellent");
  EXPECT_EQ(Text(page, 1008), "1");
  EXPECT_EQ(Text(page, 1031), "Off");
  const std::string controls = Controls(page);
  // 1053 and 1054 exclude each other: the first shows for an access point, the second for a
  // peer-to-peer network, and neither while searching.
  EXPECT_NE(controls.find("id=1053 icon visible"), std::string::npos) << controls;
  EXPECT_NE(controls.find("id=1054 icon hidden"), std::string::npos) << controls;
  // The waves step while the card reports its port.
  EXPECT_TRUE(eventually([&] { return Controls(page).find("id=1048 icon visible") != std::string::npos; }));
  EXPECT_TRUE(eventually([&] { return Controls(page).find("id=1050 icon visible") != std::string::npos; }));
}

TEST_F(PageE2E, AnEncryptedNetworkReadsOn) {
  // Comes before both programs start, so the card has its keys when it chooses a network.
  StoreEnabledKeys();
  StartEmulator();
  StartMonitor();
  // A prefix match: the last digit follows the signal quality, which does not matter here.
  ASSERT_TRUE(eventually([&] { return TrayPicture().rfind("rzmon#10", 0) == 0; }));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  ASSERT_TRUE(Ctl({"advance", "200"}));
  EXPECT_TRUE(WaitForText(page, 1026, kHarborGate.name));
  EXPECT_EQ(Text(page, 1005), kEncryptedNetwork);
  EXPECT_EQ(Text(page, 1008), "11");
  EXPECT_EQ(Text(page, 1031), "On");
}

TEST_F(PageE2E, APeerToPeerNetworkShowsTheEmptyBarsAndTheOtherStation) {
  // Both values must be stored before the emulator starts, so that the card comes up in
  // peer-to-peer mode.
  rz::regaccess::reg_write_number(rz::reg::kLocalMachine, kDriverParms, u"PortType", 3);
  rz::regaccess::reg_write_text(rz::reg::kLocalMachine, kDriverParms, u"DesiredSSID", u"Ursa-Net");
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#127"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  EXPECT_TRUE(WaitForText(page, 1005, kPeerNetwork));
  EXPECT_EQ(Text(page, 1024), "Peer-To-Peer");
  // There is no access point in this mode, so its name field stays empty.
  EXPECT_EQ(Text(page, 1026), "");
  const std::string controls = Controls(page);
  EXPECT_NE(controls.find("id=1053 icon hidden"), std::string::npos) << controls;
  EXPECT_NE(controls.find("id=1054 icon visible"), std::string::npos) << controls;
}

TEST_F(PageE2E, SearchingAnimatesTheIconAndThePageSaysSo) {
  StartEmulator("empty.json");
  StartMonitor();
  // The climbing bar: every search frame comes round.
  for (int frame = 110; frame <= 114; ++frame) {
    // Each wait polls until its frame is shown, so a frame missed in one round is caught in a
    // later one. This proves that all five appear, not that they follow one another in this order.
    EXPECT_TRUE(WaitForTray("rzmon#" + std::to_string(frame))) << frame;
  }
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  EXPECT_TRUE(WaitForText(page, 1005, "Searching"));
  EXPECT_EQ(Text(page, 1013), "Ready");
  EXPECT_EQ(Text(page, 1024), "");
  EXPECT_EQ(Text(page, 1026), "");
  const std::string controls = Controls(page);
  EXPECT_NE(controls.find("id=1053 icon hidden"), std::string::npos) << controls;
  EXPECT_NE(controls.find("id=1054 icon hidden"), std::string::npos) << controls;
}

TEST_F(PageE2E, EjectingTheCardCrossesTheIconAndTheProgramUnloadsOnTheSixthTick) {
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  const std::string page = OpenPage();
  ASSERT_FALSE(page.empty());
  ASSERT_TRUE(Ctl({"eject"}));
  ASSERT_TRUE(WaitForTray("rzmon#122"));
  // Taken after the poll saw the picture, so it is somewhat later than the tick that set it. The
  // lower bound below allows 100 ms for that: 5 * 150 - 100 = 650 ms.
  const auto crossed = std::chrono::steady_clock::now();
  // Only this text is waited for. The other fields are read once, so they must be empty by the
  // time it appears.
  EXPECT_TRUE(WaitForText(page, 1013, "Driver Not Loaded"));
  for (int id : {1005, 1024, 1026, 1008, 1031}) EXPECT_EQ(Text(page, id), "") << id;

  const std::optional<int> code = monitor_.wait(3000ms);
  // An empty optional means the wait timed out with rzmon still running.
  ASSERT_TRUE(code) << "rzmon still runs with Load/Unload Automatically on";
  EXPECT_EQ(*code, 0);
  // Not before five more fast ticks (less what it took to see the picture).
  EXPECT_GE(std::chrono::steady_clock::now() - crossed, 5 * kFastTick - 100ms);
}

TEST_F(PageE2E, WithLoadUnloadOffTheProgramStaysWithoutDriver) {
  // Has to be an explicit 0, since without the value the automatic unloading counts as on.
  rz::regaccess::reg_write_number(rz::reg::kLocalMachine, u"Software\\Wireless LAN\\Driver", u"ZP_LOAD", 0);
  StartEmulator();
  StartMonitor();
  ASSERT_TRUE(WaitForTray("rzmon#105"));
  ASSERT_TRUE(Ctl({"eject"}));
  ASSERT_TRUE(WaitForTray("rzmon#122"));
  // Eight fast ticks are 1200 ms, well past the sixth tick at which rzmon would otherwise end. An
  // empty result means it is still running.
  EXPECT_FALSE(monitor_.wait(8 * kFastTick));
  // The card comes back: so does the picture.
  ASSERT_TRUE(Ctl({"insert"}));
  // The reinserted card associates only as the virtual clock moves, so without this step the
  // connected picture would not return.
  ASSERT_TRUE(Ctl({"advance", "3000"}));
  EXPECT_TRUE(WaitForTray("rzmon#105"));
}

}  // namespace
}  // namespace rz::monitor
