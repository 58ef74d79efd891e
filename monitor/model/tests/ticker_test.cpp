// The ticker's life on the bus, with a stand-in for its timer window.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "monitor/model/status_bus.h"
#include "monitor/model/tests/test_objects.h"
#include "monitor/model/ticker.h"

namespace rz::model {
namespace {

using testing::join;
using testing::RecordingSink;

// Stands in for real timer windows: the factory's lambda and every Window keep a pointer to this
// struct, so it must outlive them, which is why the tests declare it first. Creation sets target
// and destruction clears it, so a test can fire OnTimer by hand while a window exists, and the log
// keeps the order of calls.
struct FakeWindows {
  std::vector<std::string> log;
  TimerTarget* target = nullptr;
  int alive = 0;

  TimerWindowFactory factory() {
    return [this](TimerTarget* t) -> std::unique_ptr<TimerWindow> {
      target = t;
      log.push_back("create");
      return std::make_unique<Window>(this);
    };
  }

  class Window final : public TimerWindow {
   public:
    explicit Window(FakeWindows* w) : w_(w) { ++w_->alive; }
    ~Window() override {
      --w_->alive;
      w_->target = nullptr;
      w_->log.push_back("destroy");
    }
    bool StartTimer(std::uint32_t id, std::uint32_t ms) override {
      w_->log.push_back("start" + std::to_string(id) + "/" + std::to_string(ms));
      return true;
    }
    void StopTimer(std::uint32_t id) override { w_->log.push_back("stop" + std::to_string(id)); }

   private:
    FakeWindows* w_;
  };
};

TEST(Ticker, AttachedTwiceByStartTicksUntilStop) {
  FakeWindows windows;
  std::vector<std::string> log;
  Ref<StatusBus> bus = StatusBus::Create({});
  Ref<Ticker> slow = Ticker::Create(kTickSlow, kTickSlowMs, windows.factory());
  Ref<RecordingSink> sink(new RecordingSink("s", &log));
  bus->AddProvider(slow.get());
  bus->Subscribe(sink.get(), kTickSlow);
  bus->Start();
  // One window; the second attach replaces the item and restarts timer 1.
  EXPECT_EQ(join(windows.log), "create start1/3100 start1/3100");
  // Nothing was attached yet when the sink subscribed, so Connect had no tick item to give.
  EXPECT_TRUE(log.empty());  // subscribed before Start: nothing handed over

  ASSERT_NE(windows.target, nullptr);
  windows.target->OnTimer();
  windows.target->OnTimer();
  ASSERT_EQ(sink->items_.size(), 2u);
  EXPECT_EQ(sink->items_[0], sink->items_[1]);  // the same tick item every time
  ItemState state = 0x5eed;
  sink->items_[0]->GetState(&state);
  EXPECT_EQ(state, kStateValid);

  bus->Stop();
  // Detach stops the timer before it drops the window, hence stop1 ahead of destroy.
  EXPECT_EQ(join(windows.log), "create start1/3100 start1/3100 stop1 destroy");
  EXPECT_EQ(windows.alive, 0);
  // The test's own reference keeps the ticker alive here; Detach cleared its bus and item, and
  // Tick needs both.
  slow->Tick();  // detached: publishes nothing
  EXPECT_EQ(sink->items_.size(), 2u);
}

TEST(Ticker, ConnectHandsOverTheTickAndProvidesOnlyItsType) {
  FakeWindows windows;
  std::vector<std::string> log;
  Ref<StatusBus> bus = StatusBus::Create({});
  Ref<Ticker> fast = Ticker::Create(kTickFast, kTickFastMs, windows.factory());
  bus->AddProvider(fast.get());
  bus->Start();
  Ref<RecordingSink> sink(new RecordingSink("s", &log));
  bus->Subscribe(sink.get(), kTickFast);
  // No timer message has fired: this entry is the current item that Connect hands to a new
  // subscriber.
  EXPECT_EQ(join(log), "s:0");

  constexpr struct {
    ItemTypeId type;
    std::int32_t flag;
  } kProvides[] = {{kTickFast, 1}, {kTickSlow, 0}, {kPortInfo, 0}, {-1, 0}};
  for (const auto& p : kProvides) {
    SCOPED_TRACE(p.type);
    // Preset to neither 0 nor 1, so a Provides that left the flag unwritten would fail.
    std::int32_t flag = 0x5eed;
    fast->Provides(p.type, &flag);
    EXPECT_EQ(flag, p.flag);
  }
  bus->Stop();
}

// A sink that removes the ticker while it is being ticked.
TEST(Ticker, RemovedDuringItsOwnTick) {
  FakeWindows windows;
  std::vector<std::string> log;
  Ref<StatusBus> bus = StatusBus::Create({});
  Ref<Ticker> fast = Ticker::Create(kTickFast, kTickFastMs, windows.factory());
  bus->AddProvider(fast.get());
  bus->Start();
  Ref<RecordingSink> sink(new RecordingSink("s", &log));
  bus->Subscribe(sink.get(), kTickFast);
  Ticker* raw = fast.get();
  // Runs inside OnItem, with Tick and its Publish still on the stack, so Detach destroys the
  // window in the middle of its own callback.
  sink->react = [&](StatusItem*) { bus->RemoveProvider(raw); };
  // Drops the entry logged on subscribing, so that the one checked below comes from the timer.
  log.clear();
  fast.reset();  // the bus's list holds the last reference
  windows.target->OnTimer();
  EXPECT_EQ(join(log), "s:0");
  EXPECT_EQ(windows.alive, 0);
  bus->Stop();
}

}  // namespace
}  // namespace rz::model
