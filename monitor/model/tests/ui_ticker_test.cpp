// Tickers on the window system's hidden windows and timers, under the test
// clock.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "monitor/model/status_bus.h"
#include "monitor/model/tests/test_objects.h"
#include "monitor/model/ticker.h"
#include "platform/os/clock.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"
#include "tests/support/temp_device_root.h"

namespace rz::model {
namespace {

using testing::RecordingSink;

// Members are destroyed in reverse order, so the sink, ticker and bus go before the session whose
// windows they use, and the session goes before the test clock.
class UiTickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rz::ui::SessionOptions o;
    o.backend = rz::ui::BackendKind::kHeadless;
    o.endpoint = false;
    session_ = std::make_unique<rz::ui::Session>(o);
    ASSERT_TRUE(session_->ok()) << session_->error();
    // The session must be up before Start, because attaching the ticker creates its window and
    // starts its timer.
    bus_->AddProvider(fast_.get());
    bus_->Start();
    bus_->Subscribe(sink_.get(), kTickFast);
    // Subscribing to a started bus delivers the current item at once; it is no tick, so it is not
    // counted.
    sink_->items_.clear();
  }
  void TearDown() override { bus_->Stop(); }
  // Dispatches what is due and returns the deliveries since the last call, emptying the list for
  // the next count.
  std::size_t Ticks() {
    rz::ui::pump_messages();
    const std::size_t n = sink_->items_.size();
    sink_->items_.clear();
    return n;
  }
  rz::ui::Hwnd Window() const {
    return fast_->timer_window() ? static_cast<rz::ui::Hwnd>(fast_->timer_window()->Handle()) : 0;
  }

  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_;
  std::unique_ptr<rz::ui::Session> session_;
  Ref<StatusBus> bus_ = StatusBus::Create({});
  Ref<Ticker> fast_ = Ticker::Create(kTickFast, kTickFastMs);
  Ref<RecordingSink> sink_{new RecordingSink("window", nullptr)};
};

TEST_F(UiTickerTest, OneTickPerPeriodAndNeverABurst) {
  const rz::ui::Hwnd w = Window();
  ASSERT_NE(w, 0u);
  EXPECT_FALSE(rz::ui::is_visible(w));
  struct Step {
    std::uint32_t advance_ms;
    int posted;  // further timer messages queued for the window
    std::size_t ticks;
  };
  // 1499 ms is one short of the period and the next 1 ms completes it. 6000 ms spans four periods
  // yet gives one tick. With two extra messages posted, the first one handled ticks and the rest
  // are removed, even when the clock stands still.
  constexpr Step kSteps[] = {{1499, 0, 0}, {1, 0, 1}, {1500, 0, 1}, {6000, 0, 1},
                             {1500, 2, 1}, {0, 2, 1}, {0, 0, 0}};
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.advance_ms);
    clock_->advance(s.advance_ms);
    for (int i = 0; i < s.posted; ++i) rz::ui::post_message(w, rz::ui::msg::kTimer, 1, 0);
    EXPECT_EQ(Ticks(), s.ticks);
  }
}

TEST_F(UiTickerTest, StopDestroysTheWindow) {
  const rz::ui::Hwnd w = Window();
  ASSERT_TRUE(rz::ui::is_window(w));
  bus_->Stop();
  EXPECT_FALSE(rz::ui::is_window(w));
  // Two full periods, which would have ticked had the timer survived.
  clock_->advance(3000);
  EXPECT_EQ(Ticks(), 0u);
}

TEST_F(UiTickerTest, RemovedByItsOwnTick) {
  const rz::ui::Hwnd w = Window();
  Ticker* raw = fast_.get();
  sink_->react = [&](StatusItem*) { bus_->RemoveProvider(raw); };
  fast_.reset();  // the bus holds the last reference
  clock_->advance(1500);
  // A second timer message is waiting when the first tick removes the ticker; it must go with the
  // window and not reach the sink.
  rz::ui::post_message(w, rz::ui::msg::kTimer, 1, 0);
  EXPECT_EQ(Ticks(), 1u);
  EXPECT_FALSE(rz::ui::is_window(w));
}

}  // namespace
}  // namespace rz::model
