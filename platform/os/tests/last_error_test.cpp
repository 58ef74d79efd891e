/*
 * Sets a code in one thread and checks that a second thread neither sees it nor overwrites it with
 * its own.
 */
#include "platform/os/last_error.h"

#include <gtest/gtest.h>

#include <thread>

namespace rz::os {
namespace {

TEST(OsLastError, IsPerThread) {
  set_last_error(5);
  std::uint32_t seen_in_thread = 0xdeadbeef;
  std::thread t([&] {
    seen_in_thread = get_last_error();
    set_last_error(1010);
  });
  t.join();
  EXPECT_EQ(seen_in_thread, 0u);  // a new thread starts clear
  EXPECT_EQ(get_last_error(), 5u);
}

}  // namespace
}  // namespace rz::os
