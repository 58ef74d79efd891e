// The tray rules of the monitor window, through the real providers and
// tickers in test time: which picture each card state selects, the search
// animation, and the automatic unload.

#include <string>
#include <vector>

#include "monitor/model/comms_quality.h"

#include "monitor/ui/settings.h"
#include "monitor/ui/tests/window_fixture.h"
#include "monitor/ui/tray_pictures_order.h"
#include "platform/text/wide_string.h"
#include "platform/ui/window.h"

namespace rz::monitor {
namespace {

using testing::WindowFixture;
using TrayRulesTest = WindowFixture;

TEST(QualityPicture, Thresholds) {
  struct Case {
    std::int32_t quality;
    int picture;
  };
  constexpr Case kCases[] = {{100, 0}, {41, 0}, {40, 1}, {31, 1}, {30, 2}, {21, 2}, {20, 3},
                             {11, 3},  {10, 4}, {1, 4},  {0, 4},  {-5, 4}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.quality);
    EXPECT_EQ(quality_picture(c.quality), c.picture);
  }
}

TEST_F(TrayRulesTest, StartsCrossedAndShowsTheQualityOnceConnected) {
  agent_->driver_ready(false);
  Create();
  EXPECT_TRUE(window_->tray().added());
  EXPECT_EQ(Picture(), kPictureNotReady);
  EXPECT_EQ(PictureLabel(), "rzmon#122");

  Connected(45);
  Tick();  // the port is read on the fast tick, the quality with it
  EXPECT_EQ(Picture(), 0);
  EXPECT_EQ(PictureLabel(), "rzmon#105");
  EXPECT_EQ(window_->last_quality_icon(), 0);
}

TEST_F(TrayRulesTest, SearchFromAQualityPictureWalksToTheFramesThenCycles) {
  Connected(45);
  Create();
  ASSERT_EQ(Picture(), 0);

  agent_->port(2);
  std::vector<int> seen;
  for (int i = 0; i < 13; ++i) {
    Tick();
    seen.push_back(Picture());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 7, 8}));
  EXPECT_TRUE(window_->searching());
  EXPECT_EQ(PictureLabel(), "rzmon#111");

  // Found again: the quality picture replaces the animation.
  agent_->port(4);
  agent_->quality(25);
  Tick();
  EXPECT_FALSE(window_->searching());
  EXPECT_EQ(Picture(), 2);
  Tick(3);
  EXPECT_EQ(Picture(), 2);
}

TEST_F(TrayRulesTest, IncompatibleWithALiveLinkKeepsTheNotReadyPicture) {
  write_setting(kLoadUnload, 0);  // stays while the driver is not ready
  Connected(45);
  agent_->driver_incompatible();
  Create();
  EXPECT_EQ(Picture(), kPictureNotReady);
  Tick(5);  // slow ticks read the quality meanwhile
  EXPECT_EQ(Picture(), kPictureNotReady);
  agent_->driver_ready(true);
  Tick(5);
  EXPECT_EQ(Picture(), 0);
}

struct PortCase {
  std::uint16_t port;
  int picture;  // from quality picture 1
};
class PortStatusTest : public WindowFixture, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PortStatusTest, SelectsThePicture) {
  Connected(35);
  Create();
  ASSERT_EQ(Picture(), 1);
  agent_->port(GetParam().port);
  Tick();
  EXPECT_EQ(Picture(), GetParam().picture);
}

// 2 and 5 start the animation, which steps on from the picture shown; 4, 6
// and unknown values leave the picture alone.
constexpr PortCase kPortCases[] = {{0, kPictureNotReady}, {1, kPictureNotReady}, {3, kPicturePeerToPeer},
                                   {2, 2}, {5, 2}, {4, 1}, {6, 1}, {7, 1}};
INSTANTIATE_TEST_SUITE_P(Ports, PortStatusTest, ::testing::ValuesIn(kPortCases));

TEST_F(TrayRulesTest, PeerToPeerThenAQualityReport) {
  agent_->driver_ready(true);
  agent_->port(3);
  agent_->network("Ursa-Net");
  agent_->quality(50);
  Create();
  EXPECT_EQ(Picture(), kPicturePeerToPeer);
  Tick(3);  // no quality is read in a peer-to-peer network
  EXPECT_EQ(Picture(), kPicturePeerToPeer);

  agent_->port(6);
  agent_->quality(12);
  Tick();
  EXPECT_EQ(Picture(), 3);
}

TEST_F(TrayRulesTest, AQualityReportDuringTheSearchShowsAndTheAnimationGoesOnFromIt) {
  Connected(45);
  Create();
  agent_->port(2);
  Tick(9);
  ASSERT_EQ(Picture(), 9);
  ASSERT_TRUE(window_->searching());

  rz::model::Ref<rz::model::CommsQualityItem> report(new rz::model::CommsQualityItem());
  report->Set(rz::model::kStateValid);
  report->quality_ = 25;
  window_->on_item(report.get());
  EXPECT_EQ(Picture(), 2);
  Tick();
  EXPECT_EQ(Picture(), 3);
  window_->on_item(report.get());  // the picture last chosen by quality: not shown again
  EXPECT_EQ(Picture(), 3);
  Tick();
  EXPECT_EQ(Picture(), 4);
}

struct UnloadCase {
  const char* name;
  bool write_setting;
  std::uint32_t setting;
  int driver_back_at;  // tick after the not-ready report; 0: never
  bool ends;
};
class AutomaticUnloadTest : public WindowFixture, public ::testing::WithParamInterface<UnloadCase> {};

// The program ends on the sixth fast tick after the driver was reported not
// ready, when "Load/Unload Automatically" is on.
TEST_P(AutomaticUnloadTest, EndsOnTheSixthFastTick) {
  const UnloadCase& c = GetParam();
  if (c.write_setting) write_setting(kLoadUnload, c.setting);
  Connected(45);
  Create();
  const rz::ui::Hwnd hwnd = window_->hwnd();

  agent_->driver_ready(false);
  Tick();  // reported not ready: the counter starts
  EXPECT_EQ(Picture(), kPictureNotReady);
  EXPECT_EQ(window_->not_ready_ticks(), 1);
  for (int tick = 1; tick <= 5; ++tick) {
    if (tick == c.driver_back_at) agent_->driver_ready(true);
    Tick();
    EXPECT_TRUE(rz::ui::is_window(hwnd)) << "tick " << tick;
    EXPECT_FALSE(QuitPosted()) << "tick " << tick;
  }
  Tick();  // the sixth
  EXPECT_EQ(!rz::ui::is_window(hwnd), c.ends);
  EXPECT_EQ(QuitPosted(), c.ends);
  EXPECT_EQ(window_->tray().added(), !c.ends);
}

constexpr UnloadCase kUnloadCases[] = {
    {"DefaultOn", false, 0, 0, true},
    {"On", true, 1, 0, true},
    {"Off", true, 0, 0, false},
    {"DriverBack", false, 0, 4, false},
};
INSTANTIATE_TEST_SUITE_P(Settings, AutomaticUnloadTest, ::testing::ValuesIn(kUnloadCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(TrayRulesTest, SettingsChangedMessageRereadsTheSetting) {
  Connected(45);
  Create();
  EXPECT_TRUE(window_->auto_unload());
  write_setting(kLoadUnload, 0);
  rz::ui::post_message(window_->hwnd(), kMsgSettingsChanged, 0, 0);
  rz::ui::pump_messages();
  EXPECT_FALSE(window_->auto_unload());
}

TEST_F(TrayRulesTest, DestroyingTheWindowRemovesTheIconAndTheSubscriptions) {
  Connected(45);
  Create();
  ASSERT_TRUE(window_->tray().added());
  rz::ui::destroy_window(window_->hwnd());
  EXPECT_FALSE(window_->tray().added());
  EXPECT_EQ(window_->tray().count(), 0u);
  std::int32_t subscribed = -1;
  monitor_bus()->HasSubscribers(rz::model::kCommsQuality, &subscribed);
  EXPECT_EQ(subscribed, 0);
}

}  // namespace
}  // namespace rz::monitor
