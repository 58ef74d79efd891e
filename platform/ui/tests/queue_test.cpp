// The message queue and timers under the test clock.

#include "platform/ui/message_queue.h"

#include "platform/ui/tests/ui_fixture.h"
#include "platform/ui/timer.h"

namespace rz::ui::testing {
namespace {

// Exercises posting, peeking, sending, quitting, destroying and timers on plain windows, with time
// moved by hand through the fixture's clock. Nothing is dispatched until a test pumps the queue or
// runs the loop, so each test sets up a precise queue first and then looks at what the handlers
// saw. Direct sends are the exception and reach the handler without a pump.
class QueueTest : public UiTest {};

TEST_F(QueueTest, TimerTicksOnceAPeriodAndCoalescesLateTicks) {
  Recorder rec{{msg::kTimer}};
  Hwnd w = plain_window(u"ticker", rec.handler());
  ASSERT_TRUE(set_timer(w, 1, 1500));
  struct Step {
    std::uint32_t advance_ms;
    std::size_t ticks_after;
  };
  // A late poll sees one tick however many periods passed.
  constexpr Step kSteps[] = {{0, 0}, {1499, 0}, {1, 1}, {1499, 1}, {1, 2}, {4500, 3}, {1499, 3}, {1, 4}};
  // The 4500 step spans three periods yet adds one tick, from 2 to 3. After it 1499 ms bring
  // nothing and one more brings the fourth, so missed periods are not made up later.
  for (const Step& s : kSteps) {
    SCOPED_TRACE(::testing::Message() << "advance " << s.advance_ms);
    clock_->advance(s.advance_ms);
    pump_messages();
    EXPECT_EQ(rec.count(msg::kTimer), s.ticks_after);
  }
  for (const Message& m : rec.seen) EXPECT_EQ(m.wparam, 1u);
}

TEST_F(QueueTest, TimersAreKeyedByWindowAndId) {
  Recorder a{{msg::kTimer}}, b{{msg::kTimer}};
  Hwnd wa = plain_window(u"a", a.handler());
  Hwnd wb = plain_window(u"b", b.handler());
  ASSERT_TRUE(set_timer(wa, 1, 1500));
  ASSERT_TRUE(set_timer(wa, 2, 3100));
  ASSERT_TRUE(set_timer(wb, 1, 3100));
  // At 3100 the first timer of a has passed 1500 and 3000 but yields one tick, and its second
  // timer yields another. Window b uses id 1 as well, with its own period.
  clock_->advance(3100);
  pump_messages();
  // a: id 1 (due since 1500) and id 2; b: id 1.
  ASSERT_EQ(a.seen.size(), 2u);
  EXPECT_EQ(b.seen.size(), 1u);
  EXPECT_TRUE(kill_timer(wa, 2));
  // The timer is already gone, so a second kill reports failure.
  EXPECT_FALSE(kill_timer(wa, 2));
  clock_->advance(3100);
  pump_messages();
  // Only id 1 is left on a, so it goes from 2 to 3.
  EXPECT_EQ(a.count(msg::kTimer), 3u);
  EXPECT_EQ(b.count(msg::kTimer), 2u);
  // A period of 0 is refused, and so is a window that does not exist.
  EXPECT_FALSE(set_timer(wa, 3, 0));
  EXPECT_FALSE(set_timer(0xdeadbee0, 1, 10));
}

TEST_F(QueueTest, HandlerRemovesFurtherTimerMessagesOfItsWindowOnly) {
  int ticks = 0;
  // Declared ahead of the window because the handler captures it by reference and needs the handle
  // for its filter; it is assigned before any timer message is dispatched.
  Hwnd w = 0;
  w = plain_window(u"ticker", [&](const Message& m) -> std::optional<LResult> {
    if (m.msg != msg::kTimer) return std::nullopt;
    ++ticks;
    Message drop;
    // The first of w's three messages is being handled; this loop takes the other two off the
    // queue, so ticks stays at 1. The message for the other window sits between them and must
    // survive.
    while (peek_message(&drop, w, msg::kTimer, msg::kTimer, kPeekRemove)) {
    }
    return 0;
  });
  Recorder other{{msg::kTimer}};
  Hwnd o = plain_window(u"other", other.handler());
  ASSERT_TRUE(post_message(w, msg::kTimer, 1, 0));
  ASSERT_TRUE(post_message(w, msg::kTimer, 1, 0));
  ASSERT_TRUE(post_message(o, msg::kTimer, 1, 0));
  ASSERT_TRUE(post_message(w, msg::kTimer, 1, 0));
  pump_messages();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(other.count(msg::kTimer), 1u);
}

TEST_F(QueueTest, PrivateAndNamedMessagesKeepNumbersAndParameters) {
  Hwnd w = plain_window(u"w", nullptr);
  constexpr std::uint32_t kNumbers[] = {1525, 1924, 1925, 1926, 1426, msg::kCommand, msg::kTimer, 0x7FFF};
  for (std::uint32_t n : kNumbers) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(post_message(w, n, 0xdeadbeef, -5));
    // The window and number start with values that no case posts, so a peek that left them
    // unwritten would be noticed.
    Message m{0xdeadbeef, 0xdeadbeef, 0, 0, 0};
    // Zero for the window and for both ends of the range means no filter. Removing the message
    // leaves the queue empty for the next number.
    ASSERT_TRUE(peek_message(&m, 0, 0, 0, kPeekRemove));
    EXPECT_EQ(m.hwnd, w);
    EXPECT_EQ(m.msg, n);
    EXPECT_EQ(m.wparam, 0xdeadbeefu);
    EXPECT_EQ(m.lparam, -5);
  }
}

TEST_F(QueueTest, QuitComesAfterQueuedMessagesWithItsExitCode) {
  Recorder rec{{msg::kUser + 1}};
  Hwnd w = plain_window(u"w", rec.handler());
  post_message(w, msg::kUser + 1, 0, 0);
  post_quit_message(7);
  post_message(w, msg::kUser + 1, 0, 0);
  // The quit was posted between two messages, yet both are delivered before the loop returns 7.
  EXPECT_EQ(run_message_loop(), 7);
  EXPECT_EQ(rec.count(msg::kUser + 1), 2u);
}

TEST_F(QueueTest, PostedQuitNumberEndsTheLoopLikeAnyQuit) {
  // Another program closes this one by posting 0x12 to its window.
  Hwnd w = plain_window(u"w", nullptr);
  ASSERT_TRUE(post_message(w, msg::kQuit, 0, 0));
  Message m;
  // The false return marks the quit, and the message is still filled in for the caller.
  EXPECT_FALSE(get_message(&m));
  EXPECT_EQ(m.msg, msg::kQuit);
}

TEST_F(QueueTest, FilterMatchesTheWindowAndItsChildrenAndTheRange) {
  Hwnd a = plain_window(u"a", nullptr);
  Hwnd b = plain_window(u"b", nullptr);
  WindowParams child;
  child.kind = WindowKind::kStatic;
  child.parent = a;
  Hwnd c = create_window(child);
  post_message(b, msg::kUser, 0, 0);
  post_message(c, msg::kUser + 2, 0, 0);
  post_message(a, msg::kUser + 5, 0, 0);
  Message m;
  // The message for b is older but belongs to another window, and kUser + 5 on a is out of range,
  // so the child's message matches. It is kept, which is why the next peek finds it again.
  ASSERT_TRUE(peek_message(&m, a, msg::kUser, msg::kUser + 3, kPeekKeep));
  EXPECT_EQ(m.hwnd, c);
  ASSERT_TRUE(peek_message(&m, a, 0, 0, kPeekRemove));
  EXPECT_EQ(m.hwnd, c);
  ASSERT_TRUE(peek_message(&m, a, 0, 0, kPeekRemove));
  EXPECT_EQ(m.hwnd, a);
  EXPECT_FALSE(peek_message(&m, a, 0, 0, kPeekRemove));
  ASSERT_TRUE(peek_message(&m, 0, 0, 0, kPeekRemove));
  EXPECT_EQ(m.hwnd, b);
}

TEST_F(QueueTest, DestroyOrderOwnedFirstThenParentThenChildren) {
  std::vector<std::string> order;
  // Makes one handler per window: the name is copied into it while the list is shared by
  // reference, so all windows write to a single sequence.
  auto logger = [&](const char* name) {
    return [&order, name](const Message& m) -> std::optional<LResult> {
      if (m.msg == msg::kDestroy) order.push_back(name);
      return std::nullopt;
    };
  };
  Hwnd main = plain_window(u"main", logger("main"));
  // The third argument makes main the owner of this window, whereas the button below is a child
  // through its parent.
  plain_window(u"owned", logger("owned"), main);
  WindowParams child;
  child.kind = WindowKind::kButton;
  child.parent = main;
  child.handler = logger("child");
  Hwnd c = create_window(child);
  // No handler here answers kClose, so the default handling destroys the window.
  ASSERT_TRUE(post_message(main, msg::kClose, 0, 0));
  pump_messages();
  EXPECT_EQ(order, (std::vector<std::string>{"owned", "main", "child"}));
  EXPECT_FALSE(is_window(main));
  EXPECT_FALSE(is_window(c));
  EXPECT_FALSE(post_message(main, msg::kUser, 0, 0));
}

TEST_F(QueueTest, SendCallsTheHandlerAtOnce) {
  int calls = 0;
  Hwnd w = plain_window(u"w", [&](const Message& m) -> std::optional<LResult> {
    if (m.msg != msg::kUser) return std::nullopt;
    ++calls;
    return static_cast<LResult>(m.wparam + 1);
  });
  // There is no pump: the handler's own return value, 41 + 1, comes straight back to the caller.
  EXPECT_EQ(send_message(w, msg::kUser, 41, 0), 42);
  EXPECT_EQ(calls, 1);
  // Sending to a window that does not exist gives 0 and calls no handler.
  EXPECT_EQ(send_message(0xdeadbee0, msg::kUser, 41, 0), 0);
}

}  // namespace
}  // namespace rz::ui::testing
