// The status page in this process: what it shows for each card state the
// scripted agent plays, the wave frames in test time, and what it leaves
// behind when it closes.

#include <string>
#include <vector>

#include "monitor/ui/resources/ids.h"
#include "monitor/ui/tests/window_fixture.h"
#include "platform/ui/dialog.h"
#include "platform/ui/screen.h"
#include "platform/ui/timer.h"

namespace rz::monitor {
namespace {

using testing::WindowFixture;

constexpr int kPictures[] = {page::kWave1, page::kWave2, page::kWave3, page::kPartnerAp,
                             page::kPartnerStation};
constexpr std::uint32_t kWaveMs = 2100;

class PageTest : public WindowFixture {
 protected:
  // The ids of the pictures shown, in table order.
  std::string ShownPictures() {
    std::string out;
    for (int id : kPictures) {
      if (Shown(id)) out += (out.empty() ? "" : " ") + std::to_string(id);
    }
    return out;
  }
};

TEST_F(PageTest, DriverNotLoadedLeavesEverythingEmptyAndNoWaves) {
  Create();  // nothing answers: no adapter access
  RunPage({[&] {
    EXPECT_EQ(ItemText(page::kDriverStatus), "Driver Not Loaded");
    for (int id : {page::kNetwork, page::kConnection, page::kAp, page::kChannel, page::kEncryption}) {
      EXPECT_EQ(ItemText(id), "") << id;
    }
    EXPECT_EQ(ShownPictures(), "");
    Advance(3 * kWaveMs);
    EXPECT_EQ(ShownPictures(), "");  // timer 1 does not run
  }});
}

TEST_F(PageTest, DriverAnsweringNotReadyReadsIncompatible) {
  agent_->driver_ready(false);
  Create();
  RunPage({[&] { EXPECT_EQ(ItemText(page::kDriverStatus), "Incompatible"); }});
}

TEST_F(PageTest, SearchingStepsTheWavesEvery2100Ms) {
  agent_->driver_ready(true);
  agent_->port(2);
  Create();
  std::vector<std::string> frames;
  RunPage({[&] {
    EXPECT_EQ(ItemText(page::kDriverStatus), "Ready");
    EXPECT_EQ(ItemText(page::kNetwork), "Searching");
    EXPECT_EQ(ItemText(page::kConnection), "");
    EXPECT_EQ(ItemText(page::kAp), "");
    for (int i = 0; i < 4; ++i) {
      Advance(kWaveMs);
      frames.push_back(ShownPictures());
    }
  }});
  EXPECT_EQ(frames, (std::vector<std::string>{"1048", "1049", "1050", "1048"}));
  EXPECT_EQ(window_->page().wave_frame(), 1);  // kept for the next opening
}

TEST_F(PageTest, ConnectedToAnAccessPoint) {
  Connected(30);
  agent_->port(4, 11, 1);
  Create();
  RunPage({[&] {
    EXPECT_EQ(ItemText(page::kDriverStatus), "Ready");
    EXPECT_EQ(ItemText(page::kNetwork), "RZNET");
    EXPECT_EQ(ItemText(page::kConnection), "Excellent");
    EXPECT_EQ(ItemText(page::kChannel), "11");
    EXPECT_EQ(ItemText(page::kEncryption), "On");
    EXPECT_TRUE(Shown(page::kPartnerAp));
    EXPECT_FALSE(Shown(page::kPartnerStation));
    // Without an answer from the access point its address shows from the
    // second fast tick on.
    EXPECT_EQ(ItemText(page::kAp), "");
    Advance(1500);
    Advance(1500);
    EXPECT_EQ(ItemText(page::kAp), "[02-52-5a-10-00-01]");
  }});
}

TEST_F(PageTest, QualityGrades) {
  struct Case {
    std::int16_t quality;
    const char* grade;
  };
  // In order: each value follows the previous one; 0 and below leave it.
  constexpr Case kCases[] = {{26, "Excellent"}, {25, "Good"},         {16, "Good"},
                             {15, "Marginal"},  {2, "Marginal"},      {1, "Out Of Range"},
                             {0, "Out Of Range"}, {-3, "Out Of Range"}, {40, "Excellent"}};
  Connected(50);
  Create();
  RunPage({[&] {
    for (const Case& c : kCases) {
      SCOPED_TRACE(c.quality);
      agent_->quality(c.quality);
      Advance(3100);  // the slow tick reads it
      EXPECT_EQ(ItemText(page::kConnection), c.grade);
    }
  }});
}

TEST_F(PageTest, PeerToPeerThenAQualityGrade) {
  agent_->driver_ready(true);
  agent_->port(3, 1, 0);
  agent_->network("Ursa-Net");
  Create();
  RunPage({[&] {
    EXPECT_EQ(ItemText(page::kConnection), "Peer-To-Peer");
    EXPECT_EQ(ItemText(page::kNetwork), "Ursa-Net");
    EXPECT_EQ(ItemText(page::kEncryption), "Off");
    EXPECT_TRUE(Shown(page::kPartnerStation));
    EXPECT_FALSE(Shown(page::kPartnerAp));
    agent_->port(4);
    agent_->quality(20);
    Advance(1500);
    EXPECT_EQ(ItemText(page::kConnection), "Good");
    EXPECT_TRUE(Shown(page::kPartnerAp));
  }});
}

TEST_F(PageTest, AnEmptyNetworkNameKeepsTheField) {
  agent_->driver_ready(true);
  agent_->port(2);
  agent_->network("");
  Create();
  RunPage({[&] {
    ASSERT_EQ(ItemText(page::kNetwork), "Searching");
    agent_->port(4);
    agent_->quality(30);
    Advance(1500);
    EXPECT_EQ(ItemText(page::kNetwork), "Searching");
    agent_->network("Harbor", 7);
    Advance(1500);
    EXPECT_EQ(ItemText(page::kNetwork), "Harbor");
  }});
}

TEST_F(PageTest, DriverGoingAwayClearsThePage) {
  Connected(30);
  Create();
  RunPage({[&] {
    ASSERT_EQ(ItemText(page::kNetwork), "RZNET");
    agent_->remove(0x0825);
    Advance(1500);
    EXPECT_EQ(ItemText(page::kDriverStatus), "Driver Not Loaded");
    EXPECT_EQ(ItemText(page::kNetwork), "");
    EXPECT_EQ(ShownPictures(), "");
  }});
}

// A card that turns its radio off answers an all-zero BSSID; the monitor no
// longer asks for one once the port is down.
TEST_F(PageTest, RadioOffStopsReadingTheAccessPoint) {
  Connected(30);
  Create();
  RunPage({[&] {
    Advance(1500);
    Advance(1500);
    ASSERT_EQ(ItemText(page::kAp), "[02-52-5a-10-00-01]");
    agent_->port(1);
    agent_->set(0xFD42, {0, 0, 0});
    agent_->forget_reads();
    for (int i = 0; i < 12; ++i) Advance(1500);
    EXPECT_EQ(agent_->reads(0xFD42), 0);
    EXPECT_NE(ItemText(page::kAp), "[00-00-00-00-00-00]");
  }});
}

// Port status 0 and 1 come as "not available"; the page names them and
// clears what held for the link.
class PortDownTest : public PageTest, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(PortDownTest, IsNamedAndClearsTheLink) {
  Connected(30);
  agent_->port(4, 11, 1);
  Create();
  RunPage({[&] {
    ASSERT_EQ(ItemText(page::kNetwork), "RZNET");
    agent_->port(GetParam());
    Advance(1500);
    EXPECT_EQ(ItemText(page::kDriverStatus), "Ready");
    EXPECT_EQ(ItemText(page::kNetwork), GetParam() == 0 ? "No Driver" : "Card Disabled");
    for (int id : {page::kConnection, page::kAp, page::kChannel, page::kEncryption}) {
      EXPECT_EQ(ItemText(id), "") << id;
    }
    Advance(3 * kWaveMs);
    EXPECT_EQ(ShownPictures(), "");
  }});
}

INSTANTIATE_TEST_SUITE_P(NoDriverAndCardDisabled, PortDownTest, ::testing::Values(std::uint16_t{0}, std::uint16_t{1}));

// A firmware that does not fit: the page reads "Incompatible" and shows no
// link; once it fits again the page fills itself while it stays open.
TEST_F(PageTest, IncompatibleShowsNoGradeAndRefillsWhenCompatibleAgain) {
  Connected(30);
  agent_->driver_incompatible();
  Create();
  RunPage({[&] {
    Advance(1500);
    Advance(3100);
    EXPECT_EQ(ItemText(page::kDriverStatus), "Incompatible");
    for (int id : {page::kNetwork, page::kConnection, page::kChannel, page::kEncryption}) {
      EXPECT_EQ(ItemText(id), "") << id;
    }
    agent_->driver_ready(true);
    Advance(1500);
    EXPECT_EQ(ItemText(page::kDriverStatus), "Ready");
    EXPECT_EQ(ItemText(page::kNetwork), "RZNET");
    EXPECT_EQ(ItemText(page::kConnection), "Excellent");
    EXPECT_EQ(ItemText(page::kChannel), "1");
    EXPECT_TRUE(Shown(page::kPartnerAp));
  }});
}

TEST_F(PageTest, ClosingRemovesTheProviderAndTheSubscriptions) {
  Connected(30);
  Create();
  EXPECT_EQ(window_->page().ap_name_provider(), nullptr);
  RunPage({[&] {
    std::int32_t flag = -1;
    monitor_bus()->HasSubscribers(rz::model::kApName, &flag);
    EXPECT_EQ(flag, 1);
    Advance(1500);
    EXPECT_GT(window_->page().ap_name_provider()->step(), 0);  // asking the access point
  }});
  EXPECT_EQ(Page(), 0u);
  ASSERT_NE(window_->page().ap_name_provider(), nullptr);
  for (rz::model::ItemTypeId t : {rz::model::kApName, rz::model::kNetworkName}) {
    std::int32_t flag = -1;
    monitor_bus()->HasSubscribers(t, &flag);
    EXPECT_EQ(flag, 0) << t;
  }
  // The provider is off the bus: the ticks no longer reach it.
  const std::int32_t step = window_->page().ap_name_provider()->step();
  Tick(3);
  EXPECT_EQ(window_->page().ap_name_provider()->step(), step);
}

// From inside the Link Test the page's commands open no further tool.
TEST_F(PageTest, ToolDialogsDoNotNest) {
  Connected(30);
  Create();
  rz::ui::Hwnd link_test = 0;
  int nested = 0;
  RunPage({[&] { rz::ui::post_message(Page(), rz::ui::msg::kCommand, cmd::kLinkTest, 0); },
           [&] {
             link_test = rz::ui::find_local_window(u"Link Test");
             ASSERT_NE(link_test, 0u);
             for (int command : {cmd::kLinkTest, cmd::kSiteMonitor, cmd::kVersionInfo})
               rz::ui::post_message(Page(), rz::ui::msg::kCommand, static_cast<rz::ui::WParam>(command), 0);
           },
           [&] {
             for (const char16_t* title : {u"Site Monitor", u"Version Info"}) {
               if (rz::ui::Hwnd h = rz::ui::find_local_window(title)) {
                 ++nested;
                 rz::ui::end_dialog(h, 1);
               }
             }
             rz::ui::end_dialog(link_test, 1);
           },
           [&] {
             // Back in the page's loop: no Link Test is left.
             if (rz::ui::Hwnd h = rz::ui::find_local_window(u"Link Test")) {
               ++nested;
               rz::ui::end_dialog(h, 1);
             }
           }});
  EXPECT_EQ(nested, 0);
}

TEST_F(PageTest, ResultsOfTheWaysToClose) {
  struct Case {
    const char* name;
    std::function<void(rz::ui::Hwnd)> close;
    rz::ui::LResult result;
  };
  const Case kCases[] = {
      {"Done", [](rz::ui::Hwnd p) { rz::ui::post_message(p, rz::ui::msg::kCommand, cmd::kDone, 0); }, 1},
      {"close", [](rz::ui::Hwnd p) { rz::ui::post_message(p, rz::ui::msg::kClose, 0, 0); }, 2},
      {"Exit", [](rz::ui::Hwnd p) { rz::ui::post_message(p, rz::ui::msg::kCommand, cmd::kExit, 0); }, 3},
  };
  Connected(30);
  Create();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunPage({[&] { c.close(Page()); }}, 99), c.result);
  }
  EXPECT_TRUE(QuitPosted());  // Exit ends the program as well
}

}  // namespace
}  // namespace rz::monitor
