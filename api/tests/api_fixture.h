#pragma once
// Base of the library's tests: a fresh device root, the test clock, and the
// library's process-wide state back at its load state before and after each
// test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "tests/support/temp_device_root.h"

namespace rz::api::testing {

class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Switches tracing on: an empty "rzlog.txt" in the device root.
  void enable_trace();
  // The log as stored (UTF-8), and split at its line feeds.
  std::string trace_text() const;
  std::vector<std::string> trace_lines() const;
  // The lines written from now on.
  void mark_trace() { mark_ = trace_text().size(); }
  std::vector<std::string> new_trace_lines() const;

  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_;

 private:
  std::size_t mark_ = 0;
};

// Splits text at '\n'; a final line feed ends the last line.
std::vector<std::string> split_lines(const std::string& text);

}  // namespace rz::api::testing
