/*
 * Gives each test a device root of its own and runs the built programs on it. The constructor
 * prepares the scenario text, SetUp writes it out and starts the emulator, or runs rzctl init for
 * a fixture without one, and TearDown stops the emulator. The helpers record a failed expectation
 * and return, so the calling test carries on.
 */
#include "tools/rzctl/tests/rzctl_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace rzctl::testing {
namespace {

std::string quick_default_scenario() {
  std::ifstream in(std::string(RZ_SOURCE_DIR) + "/scenarios/default.json");
  // The arguments turn exceptions off and allow comments in the file. A missing or broken file
  // gives an empty text, and SetUp then starts the emulator without a scenario option.
  Json doc = Json::parse(in, nullptr, false, true);
  if (doc.is_discarded()) return {};
  doc["driver"]["search_ms"] = 0;
  return doc.dump();
}

}  // namespace

RzctlTest::RzctlTest(bool emulator) : with_emulator_(emulator) {
  if (emulator) scenario_ = quick_default_scenario();
}

void RzctlTest::SetUp() {
  if (::access(rz::testing::built_program("rzctl").c_str(), X_OK) != 0) {
    GTEST_SKIP() << "rzctl is not built";
  }
  // A device as an installation leaves it: its root and registry made on
  // purpose (the emulator makes them when it serves).
  if (!with_emulator_) {
    const RunResult made = rzctl({"init"});
    ASSERT_EQ(made.code, 0) << made.err;
    return;
  }
  if (rz::testing::EmulatorProcess::binary().empty()) GTEST_SKIP() << "rzcardd is not built";
  std::vector<std::string> args = {"--quiet"};
  if (!scenario_.empty()) {
    const auto file = root_ / "scenario.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the emulator starts.
    std::ofstream(file) << scenario_;
    args.push_back("--scenario");
    args.push_back(file.string());
  }
  args.insert(args.end(), emulator_options_.begin(), emulator_options_.end());
  const rz::Status started = emulator_.start(root_.path(), args);
  ASSERT_TRUE(started.ok()) << started.message();
}

// GoogleTest calls this after a skipped SetUp too, so stop() also runs on an emulator that was
// never started.
void RzctlTest::TearDown() { emulator_.stop(); }

RunResult RzctlTest::rzctl(const std::vector<std::string>& args, const std::string& input) {
  return rz::testing::run_program(command("rzctl", args), std::chrono::seconds(10), {}, input);
}

Json RzctlTest::rzctl_json(const std::vector<std::string>& args, const std::string& input) {
  const RunResult r = rzctl(args, input);
  EXPECT_EQ(r.code, 0) << r.err;
  return parse_json(r.out);
}

int RzctlTest::control(const std::vector<std::string>& args) {
  return rz::testing::EmulatorProcess::ctl(args).code;
}

bool RzctlTest::mailbox_holds(const std::string& type) {
  return rz::testing::EmulatorProcess::ctl({"mailbox"}).out.find(type) != std::string::npos;
}

std::string RzctlTest::registry_export() {
  const RunResult r = rz::testing::run_program(command("rzreg", {"export"}));
  EXPECT_EQ(r.code, 0) << r.err;
  return r.out;
}

std::string RzctlTest::refusal(const std::vector<std::string>& args, int code,
                               const std::vector<std::string>& parts, const std::string& input) {
  const RunResult r = rzctl(args, input);
  EXPECT_EQ(r.code, code) << r.err;
  const auto lines = split_lines(r.err);
  EXPECT_EQ(lines.size(), 1u) << r.err;
  // The line count above does not end the function, so this return protects lines[0].
  if (lines.empty()) return {};
  for (const std::string& p : parts) EXPECT_NE(lines[0].find(p), std::string::npos) << p << "\n" << lines[0];
  return lines[0];
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied because setenv may invalidate the pointer from getenv. An unset
  // variable leaves old_ empty, which the destructor tells apart from one set to an empty text.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    ::setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    ::unsetenv(name_.c_str());
  }
}

bool RzctlTest::wait_for_network(const std::string& ssid, std::chrono::milliseconds limit) {
  return eventually(
      [&] {
        // Parsed here without rzctl_json, whose expectations would fail the test on an early
        // attempt that only needs repeating.
        const Json j = Json::parse(rzctl({"status", "--json"}).out, nullptr, false);
        return !j.is_discarded() && j.value("network", Json()) == ssid;
      },
      limit);
}

Json parse_json(const std::string& text) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    // Records the failure without throwing; the caller gets null and continues.
    ADD_FAILURE() << "not JSON: " << text;
    return Json();
  }
  return j;
}

}  // namespace rzctl::testing
