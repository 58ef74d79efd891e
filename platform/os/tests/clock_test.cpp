/*
 * Checks that ticks and sleeps go through a replaceable clock: a test clock that moves only by
 * sleeps and advance(), and the real one that returns when the scope ends or nullptr is installed.
 * The installed clock is shared state, so the tests leave the real one in place for those that
 * follow.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace rz::os {
namespace {

TEST(OsClock, TestClockRecordsSleepsAndMovesOnlyWhenTold) {
  ScopedTestClock test_clock(1000);
  EXPECT_TRUE(clock().is_virtual());
  EXPECT_EQ(tick_count(), 1000u);
  EXPECT_EQ(tick_count(), 1000u);
  for (int i = 0; i < 10; ++i) sleep_ms(100);
  sleep_ms(1000);
  // 1000 at the start, ten sleeps of 100 and one of 1000 give 3000.
  EXPECT_EQ(tick_count(), 3000u);
  std::vector<std::uint32_t> expected(10, 100);
  expected.push_back(1000);
  EXPECT_EQ(test_clock->sleeps(), expected);
  test_clock->advance(5);
  EXPECT_EQ(tick_count(), 3005u);
  EXPECT_EQ(test_clock->sleeps().size(), 11u);  // advance() is not a sleep
  test_clock->clear_sleeps();
  EXPECT_TRUE(test_clock->sleeps().empty());
}

TEST(OsClock, TickCounterWrapsAt32Bits) {
  ScopedTestClock test_clock(0xFFFFFFF0u);
  sleep_ms(0x20);
  // 0xFFFFFFF0 + 0x20 is 0x100000010, of which the low 32 bits are 0x10.
  EXPECT_EQ(tick_count(), 0x10u);
  // Elapsed time across the wrap is still a plain unsigned difference.
  EXPECT_EQ(tick_count() - 0xFFFFFFF0u, 0x20u);
}

TEST(OsClock, ScopeEndRestoresRealClock) {
  {
    ScopedTestClock test_clock;
    EXPECT_TRUE(clock().is_virtual());
  }
  EXPECT_FALSE(clock().is_virtual());
  TestClock mine(7);
  install_clock(&mine);
  EXPECT_EQ(tick_count(), 7u);
  install_clock(nullptr);
  EXPECT_FALSE(clock().is_virtual());
}

TEST(OsClock, RealClockCountsMilliseconds) {
  ASSERT_FALSE(clock().is_virtual());
  const std::uint32_t start = tick_count();
  sleep_ms(15);
  const std::uint32_t elapsed = tick_count() - start;
  EXPECT_GE(elapsed, 15u);
  // The wide upper bound tolerates a busy machine, yet a count in microseconds (15000 or more)
  // would still fail.
  EXPECT_LT(elapsed, 5000u);
}

TEST(OsClock, InstallWhileOtherThreadsReadIsSafe) {
  TestClock fixed(1234);
  std::atomic<bool> stop{false};
  std::atomic<int> reads{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        (void)tick_count();
        reads.fetch_add(1);
      }
    });
  }
  for (int i = 0; i < 2000; ++i) install_clock((i % 2) ? nullptr : &fixed);
  install_clock(nullptr);
  while (reads.load() < 100) std::this_thread::yield();
  stop = true;
  // The readers are joined while fixed is still in scope, since one of them may have picked it up
  // just before a swap.
  for (auto& r : readers) r.join();
  EXPECT_FALSE(clock().is_virtual());
}

}  // namespace
}  // namespace rz::os
