// One device, many programs, over time: two long-lived library clients, the
// monitor, rzctl and rzreg commands and the card emulator going away and
// coming back act on one device root at once for a while, every operation
// and its answer recorded; then the checker holds the history against the
// register model of the store (see history_check.h). Repeatable: the mix is
// printed, and RZ_HISTORY_MIX=N repeats the mix of operations (their
// interleaving follows the machine). RZ_HISTORY_SECONDS sets how long the
// actors act (scripts/soak.sh runs it long); RZ_HISTORY_LOG=FILE writes the
// whole history and every failed check there.

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include "tests/history/history_check.h"
#include "tests/history/process_actors.h"
#include "tests/history/store_reads.h"
#include "tests/history/tool_actors.h"
#include "tests/support/temp_device_root.h"

namespace rz::history {
namespace {

using rz::reliability::MonitorUnderTest;
using rz::testing::RunResult;

// Long enough for several driver restarts and a few thousand operations.
constexpr int kDefaultSeconds = 45;

unsigned env_number(const char* name, unsigned fallback) {
  const char* v = std::getenv(name);
  return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
}

std::string integrity(const std::filesystem::path& db) {
  sqlite3* h = nullptr;
  std::string result = "cannot open " + db.string();
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return result;
}

// Setup that must work before any history: on failure the test stops.
::testing::AssertionResult ran(const std::string& program, const std::vector<std::string>& args) {
  const RunResult r = run_tool(program, args);
  if (r.code == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << command_text(program, args) << " -> " << r.code << ": " << r.err;
}

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : {"rzcardd", "rzmon", "rzui", "rzctl", "rzreg", "rz_history_client"}) {
      if (!std::filesystem::exists(rz::testing::built_program(p))) GTEST_SKIP() << p << " is not built";
    }
    mix_ = env_number("RZ_HISTORY_MIX", std::random_device{}());
    seconds_ = env_number("RZ_HISTORY_SECONDS", kDefaultSeconds);
    std::printf("history: mix %u, %u s (RZ_HISTORY_MIX=%u repeats the mix)\n", mix_, seconds_, mix_);
    std::string scratch = (std::filesystem::temp_directory_path() / "rzhistory-XXXXXX").string();
    ASSERT_NE(::mkdtemp(scratch.data()), nullptr);
    world_.scratch = scratch;
  }
  void TearDown() override {
    std::error_code ec;
    if (!world_.scratch.empty()) std::filesystem::remove_all(world_.scratch, ec);
  }

  // The monitor's setting and the test's own values in a registry without
  // profiles yet; then the long-lived programs.
  void StartDevice() {
    ASSERT_TRUE(card_.start(root_.path(), CardActor::arguments())) << "rzcardd did not start";
    ASSERT_TRUE(ran("rzreg", {"set", kProfileBaseKey, kLoadUnloadValue, "dword", "1"}));
    ASSERT_TRUE(ran("rzreg", {"set", kExtraKey, "A", "dword", "1"}));
    ASSERT_TRUE(ran("rzreg", {"set", kExtraKey, "B", "dword", "2"}));
    // Ticks at the device's pace: a driver restart is over long before the
    // monitor would unload itself.
    ASSERT_TRUE(monitor_.start({}, {{"RZMON_TICK_DIVISOR", "1"}}));
    ASSERT_TRUE(rz::testing::eventually([&] { return !monitor_.tray().empty(); }, std::chrono::seconds(10)));
    page_ = monitor_.open_page();
    ASSERT_FALSE(page_.empty()) << "the status page did not open";
    for (auto* c : {&client_a_, &client_b_}) {
      *c = std::make_unique<ClientActor>(c == &client_a_ ? "client-a" : "client-b", world_, mix_ + (c == &client_a_ ? 1 : 2));
      ASSERT_TRUE((*c)->start()) << "the library client did not start";
    }
  }

  // The store as the history begins. Without profiles the profile calls
  // show one, "Default", in slot 1 (its list value is written with the
  // first profile stored).
  void TakeInitialState() {
    const RunResult exported = run_tool("rzreg", {"export", "HKLM"});
    ASSERT_EQ(exported.code, 0) << exported.err;
    initial_ = registers_of_export(exported.out);
    ASSERT_EQ(initial_[name_reg(kFirstSlot)], kNothing) << "the store holds profiles already";
    initial_[name_reg(kFirstSlot)] = "Default";
    const RunResult channel = run_tool("rzctl", {"get", "channel"});
    ASSERT_EQ(channel.code, 0) << channel.err;
    initial_[kCardChannelReg] = std::to_string(std::stoi(channel.out));
    for (unsigned s = kFirstSlot; s <= kLastSlot; ++s) initial_.try_emplace(channel_reg(s), kDefaultChannel);
    Op seen;
    for (const auto& [reg, value] : initial_) seen.effects.push_back(read_of(reg, value));
    world_.hints.seen(seen);
  }

  void RunActors() {
    RzctlActor rzctl_1("rzctl-1", world_, mix_ + 3), rzctl_2("rzctl-2", world_, mix_ + 4);
    RzregActor rzreg("rzreg", world_, mix_ + 5);
    MonitorActor monitor("rzmon", world_, mix_ + 6, monitor_, page_);
    CardActor card("card", world_, mix_ + 7, card_, root_.path(), initial_[kDriverMinorReg],
                   initial_[kCardChannelReg]);
    RadioActor radio("radio", world_, mix_ + 8);
    std::vector<Actor*> actors = {&rzctl_1, &rzctl_2, &rzreg, client_a_.get(), client_b_.get(), &monitor, &card, &radio};
    // The first user names the default profile; then a few profiles come.
    client_a_->name_the_default();
    for (int i = 0; i < 5; ++i) rzctl_1.add();
    DescriptorWatch watch(world_, {{"rzmon", [&] { return monitor_.pid(); }},
                                   {"client-a", [&] { return client_a_->pid(); }},
                                   {"client-b", [&] { return client_b_->pid(); }},
                                   {"rzcardd", [&] { return card.pid(); }}});
    watch.start();
    std::vector<std::thread> threads;
    for (Actor* a : actors) threads.emplace_back([a] { a->run(); });
    std::this_thread::sleep_for(std::chrono::seconds(seconds_));
    world_.stopping = true;
    for (std::thread& t : threads) t.join();

    // After the history, with nothing else running: what every program
    // reads now must be the store's final state.
    client_a_->final_reads();
    client_b_->final_reads();
    monitor.toggle();
    RzregActor final_rzreg("final", world_, mix_);
    RzctlActor final_rzctl("final", world_, mix_);
    final_rzreg.export_all();
    final_rzctl.export_all();
    final_rzctl.card_get();
    RadioActor final_radio("final", world_, mix_);
    final_radio.scan();
    watch.stop();
    watch.check_now();
  }

  void StopEverything() {
    if (!monitor_.running()) world_.history.note("rzmon ended during the history");
    for (auto* c : {client_a_.get(), client_b_.get()}) c->stop();
    monitor_.stop();
    card_.stop();
    const std::string checked = integrity(root_.path() / "registry.db");
    if (checked != "ok") world_.history.note("the registry fails SQLite's integrity check: " + checked);
  }

  void Report() {
    const std::vector<Op> ops = world_.history.ops();
    const std::vector<Failure> failures = check_history(ops, initial_, world_.history.notes());
    std::map<std::string, int> per_actor;
    for (const Op& op : ops) ++per_actor[op.actor];
    std::string figures;
    for (const auto& [actor, n] : per_actor) figures += " " + actor + "=" + std::to_string(n);
    std::printf("history-figures: mix=%u seconds=%u operations=%zu%s failed_checks=%zu\n", mix_, seconds_,
                ops.size(), figures.c_str(), failures.size());
    if (const char* log = std::getenv("RZ_HISTORY_LOG"); log && *log) std::ofstream(log) << full_log(failures, ops);
    EXPECT_TRUE(failures.empty()) << "history mix " << mix_ << " (RZ_HISTORY_MIX=" << mix_ << "): "
                                  << failure_report(failures, ops);
  }

  rz::testing::TempDeviceRoot root_;
  World world_;
  unsigned mix_ = 0;
  unsigned seconds_ = 0;
  rz::testing::EmulatorProcess card_;
  MonitorUnderTest monitor_;
  std::string page_;
  std::unique_ptr<ClientActor> client_a_, client_b_;
  std::map<std::string, std::string> initial_;
};

TEST_F(HistoryTest, ProgramsSharingTheDeviceOverTimeKeepTheStoreRight) {
  ASSERT_NO_FATAL_FAILURE(StartDevice());
  ASSERT_NO_FATAL_FAILURE(TakeInitialState());
  RunActors();
  StopEverything();
  Report();
}

}  // namespace
}  // namespace rz::history
