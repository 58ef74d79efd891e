#pragma once
// Base of rzctl's end-to-end tests: a fresh device root, optionally the card
// emulator serving it (the built-in default scenario, or a scenario text of
// the test's own), and rzctl run as a program against it.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/emulator_process.h"
#include "tests/support/temp_device_root.h"

namespace rzctl::testing {

using Json = nlohmann::json;
using rz::testing::ChildProcess;
using rz::testing::command;
using rz::testing::eventually;
using rz::testing::RunResult;
using rz::testing::split_lines;

class RzctlTest : public ::testing::Test {
 protected:
  // With emulator = false no driver is present at all.
  explicit RzctlTest(bool emulator = true);

  void SetUp() override;
  void TearDown() override;

  // Set in a derived constructor: the scenario file's text (empty: the
  // built-in default), and options. Initially the default scenario with a
  // card that joins at once instead of searching first, to keep tests fast.
  std::string scenario_;
  std::vector<std::string> emulator_options_;

 public:
  RunResult rzctl(const std::vector<std::string>& args, const std::string& input = "");
  // Runs rzctl, expects exit 0 and one JSON document on standard output.
  Json rzctl_json(const std::vector<std::string>& args, const std::string& input = "");
  // "rzcardd ctl ARGS"; its exit code.
  int control(const std::vector<std::string>& args);
  // Whether the card's mailbox holds a notification of type ("0xF101"), as
  // "rzcardd ctl mailbox" lists them.
  bool mailbox_holds(const std::string& type);
  // "rzreg export": the whole registry, to show that a refusal changed nothing.
  std::string registry_export();
  // Runs rzctl, expects exit code and one line on standard error holding
  // every text of parts; returns that line.
  std::string refusal(const std::vector<std::string>& args, int code,
                      const std::vector<std::string>& parts, const std::string& input = "");
  // Polls "rzctl status --json" until the card has joined ssid.
  bool wait_for_network(const std::string& ssid,
                        std::chrono::milliseconds limit = std::chrono::seconds(5));

  rz::testing::TempDeviceRoot root_;

 private:
  bool with_emulator_;
  rz::testing::EmulatorProcess emulator_;
};

// Sets an environment variable (nullptr: unsets it) for a scope; children
// started meanwhile inherit it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// Parses a document; a test failure (and null) when it is no JSON.
Json parse_json(const std::string& text);

class RzctlWithoutDriver : public RzctlTest {
 protected:
  RzctlWithoutDriver() : RzctlTest(false) {}
};

}  // namespace rzctl::testing
