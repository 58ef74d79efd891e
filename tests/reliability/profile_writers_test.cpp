// Several programs changing the profile store at once, while rzmon runs:
// real rzctl processes on the real registry file. Every profile a command
// adds is there afterwards; of two commands changing the same profile at
// once the last one's whole record is; and the list of names agrees with
// each profile's own stored name.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "api/tests/api_fixture.h"
#include "tests/reliability/card_under_test.h"
#include "tests/reliability/monitor_under_test.h"

namespace rz::reliability {
namespace {

using Json = nlohmann::json;
using rz::testing::built_program;
using rz::testing::command;
using rz::testing::run_program;
using rz::testing::RunResult;
using Args = std::vector<std::string>;

constexpr char kFiveBars[] = "rzmon#105";

class ProfileWriters : public rz::api::testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    if (rz::testing::EmulatorProcess::binary().empty() || !MonitorUnderTest::available())
      GTEST_SKIP() << "rzcardd, rzmon or rzui is not built";
    std::string error;
    ASSERT_TRUE(card_.start(root_.path(), "", &error)) << error;
    ASSERT_TRUE(monitor_.start());
    ASSERT_TRUE(monitor_.wait_tray(kFiveBars));
  }
  void TearDown() override {
    monitor_.stop();
    ApiTest::TearDown();
    card_.stop();
  }

  static RunResult Rzctl(const Args& args) { return run_program(command("rzctl", args)); }

  // Every argument list as its own rzctl process, all started together.
  static std::vector<RunResult> AtOnce(const std::vector<Args>& jobs) {
    std::vector<RunResult> runs(jobs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      threads.emplace_back([&, i] { runs[i] = Rzctl(jobs[i]); });
    }
    for (auto& t : threads) t.join();
    return runs;
  }

  // Number -> name, from the list values.
  static std::map<unsigned, std::string> Listed() {
    std::map<unsigned, std::string> out;
    const RunResult r = Rzctl({"profile", "list", "--json"});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(Json::accept(r.out)) << r.out;
    if (r.code != 0 || !Json::accept(r.out)) return out;
    const Json list = Json::parse(r.out);
    for (const Json& p : list["profiles"]) {
      out[p["number"].get<unsigned>()] = p["name"].get<std::string>();
    }
    return out;
  }
  // One profile's stored fields (its own key).
  static Json Shown(unsigned n) {
    const RunResult r = Rzctl({"profile", "show", std::to_string(n), "--json"});
    return r.code == 0 && Json::accept(r.out) ? Json::parse(r.out)["fields"] : Json();
  }
  // The list's names against the profiles' own stored names. The store's
  // first profile "Default" is listed before anything stores its key.
  static void ExpectListAgreesWithStore() {
    for (const auto& [n, name] : Listed()) {
      if (n == 1 && name == "Default") continue;
      SCOPED_TRACE(n);
      EXPECT_EQ(Shown(n).value("name", std::string("<none>")), name);
    }
  }

  CardUnderTest card_;
  MonitorUnderTest monitor_;
};

void Figures(const char* command, std::size_t writers, int succeeded, int lost) {
  std::printf("profile-writer-figures: %s writers=%zu succeeded=%d lost=%d\n", command, writers,
              succeeded, lost);
}

TEST_F(ProfileWriters, EightConcurrentAddsAllKeepTheirProfile) {
  constexpr int kWriters = 8;
  std::vector<Args> jobs;
  for (int i = 0; i < kWriters; ++i) {
    jobs.push_back({"profile", "add", "Writer " + std::to_string(i)});
  }
  const auto runs = AtOnce(jobs);
  const auto listed = Listed();
  int succeeded = 0, lost = 0;
  std::map<std::string, int> seen;
  for (const auto& [n, name] : listed) ++seen[name];
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    SCOPED_TRACE(jobs[i][2]);
    EXPECT_EQ(runs[i].code, 0) << runs[i].out;
    if (runs[i].code != 0) continue;
    ++succeeded;
    const unsigned printed = static_cast<unsigned>(std::stoul(runs[i].out));
    const bool kept = listed.count(printed) && listed.at(printed) == jobs[i][2];
    EXPECT_TRUE(kept) << "printed number " << printed;
    EXPECT_EQ(seen[jobs[i][2]], 1);
    if (!kept) ++lost;
  }
  ExpectListAgreesWithStore();
  Figures("add", jobs.size(), succeeded, lost);
  EXPECT_EQ(lost, 0);
}

// A rename and a channel change of the same profile at once: each command
// stores the profile whole as it loaded it, so the last of the two wins. The
// profile ends with that writer's change (both, when the second loaded after
// the first stored), never with neither, and its name agrees with the list.
TEST_F(ProfileWriters, ConcurrentRenameAndChannelChangeOfAProfileEndAsTheLastWritersRecord) {
  constexpr unsigned kProfiles = 6;
  for (unsigned i = 0; i < kProfiles; ++i) {
    ASSERT_EQ(Rzctl({"profile", "add", "Site " + std::to_string(i)}).code, 0);
  }
  std::map<unsigned, std::string> before;
  for (const auto& [n, name] : Listed()) {
    if (name.rfind("Site ", 0) == 0) before[n] = name;
  }
  ASSERT_EQ(before.size(), kProfiles);
  const Json old_channel = Shown(before.begin()->first)["channel"];
  std::vector<Args> jobs;
  for (const auto& [n, name] : before) {
    jobs.push_back({"profile", "rename", std::to_string(n), "Renamed " + std::to_string(n)});
    jobs.push_back({"profile", "set", std::to_string(n), "channel", std::to_string(n % 14 + 1)});
  }
  const auto runs = AtOnce(jobs);
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    EXPECT_EQ(runs[i].code, 0) << jobs[i][1] << " " << jobs[i][2] << ": " << runs[i].err;
  }
  const auto listed = Listed();
  int both = 0, renamed = 0, channel = 0;
  for (const auto& [n, name] : before) {
    SCOPED_TRACE(n);
    const Json fields = Shown(n);
    const bool was_renamed = fields.value("name", std::string()) == "Renamed " + std::to_string(n);
    const bool channel_set = fields.value("channel", Json()) == Json(n % 14 + 1);
    EXPECT_TRUE(was_renamed || fields.value("name", std::string()) == name) << fields.dump();
    EXPECT_TRUE(channel_set || fields.value("channel", Json()) == old_channel) << fields.dump();
    EXPECT_TRUE(was_renamed || channel_set) << "neither change is there: " << fields.dump();
    EXPECT_EQ(listed.count(n) ? listed.at(n) : "<none>", fields.value("name", std::string()));
    both += was_renamed && channel_set;
    renamed += was_renamed && !channel_set;
    channel += channel_set && !was_renamed;
  }
  ExpectListAgreesWithStore();
  std::printf("profile-writer-figures: rename+channel profiles=%u both=%d rename-last=%d "
              "channel-last=%d\n",
              kProfiles, both, renamed, channel);
}

}  // namespace
}  // namespace rz::reliability
