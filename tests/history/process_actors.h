#pragma once
// The programs that stay up: two library clients (rz_history_client), the
// monitor rzmon driven through rzui, and the card emulator, which now and
// then goes away and comes back as a driver does. A watch looks into the
// long-lived processes' descriptors for registry files that were deleted
// under them.

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/history/actor.h"
#include "tests/history/piped_process.h"
#include "tests/reliability/monitor_under_test.h"
#include "tests/support/emulator_process.h"

namespace rz::history {

class ClientActor : public Actor {
 public:
  using Actor::Actor;
  // Starts the client and waits for it to connect; false when it does not.
  bool start();
  void step() override;
  // Reads of everything the client can read, for after the history.
  void final_reads();
  // What the first user of a fresh device does: open the editor (the
  // identity re-reads the store) and name the default profile.
  void name_the_default();
  pid_t pid() const { return process_.pid(); }
  void stop() { process_.stop(); }

 private:
  void list();
  void add();
  void edit();
  void rename_current(unsigned lowest = kFirstChangedSlot);
  void identity();
  void remove();
  void card_get();
  void card_set();

  template <class After>
  void request(const std::string& line, After after);

  PipedProcess process_;
  bool dead_ = false;
};

class MonitorActor : public Actor {
 public:
  MonitorActor(std::string name, World& world, unsigned mix, rz::reliability::MonitorUnderTest& monitor,
               std::string page)
      : Actor(std::move(name), world, mix), monitor_(monitor), page_(std::move(page)) {}
  void step() override { toggle(); }
  // "Load/Unload Automatically" from the status page's menu.
  void toggle();

 private:
  int pause_ms() override { return between(100, 500); }

  rz::reliability::MonitorUnderTest& monitor_;
  std::string page_;
};

class CardActor : public Actor {
 public:
  CardActor(std::string name, World& world, unsigned mix, rz::testing::EmulatorProcess& card,
            std::filesystem::path root, std::string registered_minor, std::string fresh_channel)
      : Actor(std::move(name), world, mix),
        card_(card),
        pid_(card.pid()),
        root_(std::move(root)),
        registered_minor_(std::move(registered_minor)),
        fresh_channel_(std::move(fresh_channel)) {}
  void step() override;
  // The emulator now running (for the descriptor watch's thread).
  pid_t pid() const { return pid_; }
  // Real time: a scan waits for the card's answer.
  static const std::vector<std::string>& arguments();

 private:
  int pause_ms() override { return between(3000, 7000); }

  rz::testing::EmulatorProcess& card_;
  std::atomic<pid_t> pid_;
  std::filesystem::path root_;
  std::string registered_minor_;  // what the emulator writes as the driver's identity when it starts
  std::string fresh_channel_;     // the card's channel when it starts
};

// The radio around the card: access points come and go (the emulator's
// control commands), and rzctl scans for them, now and then stopped with
// SIGINT during its wait as a user's Ctrl-C does. A few addresses of the
// test's own are used, each a register holding its network name.
class RadioActor : public Actor {
 public:
  using Actor::Actor;
  void step() override;
  // Also for after the history.
  void scan();
  static constexpr int kStations = 3;
  static std::string station_reg(int k);

 private:
  void add();
  void remove();
  void interrupted_scan();
  // Each scan holds the card for half a second; others get their turn.
  int pause_ms() override { return between(100, 400); }
};

// Polls /proc/PID/fd of the named processes and notes every descriptor of a
// deleted registry file (the database, its WAL or its shared memory).
class DescriptorWatch {
 public:
  struct Watched {
    std::string label;
    std::function<pid_t()> pid;
  };
  DescriptorWatch(World& world, std::vector<Watched> watched) : world_(world), watched_(std::move(watched)) {}
  ~DescriptorWatch() { stop(); }
  void start();
  void stop();
  void check_now();

 private:
  World& world_;
  std::vector<Watched> watched_;
  std::set<std::string> noted_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace rz::history
