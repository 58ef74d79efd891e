#include "tests/history/process_actors.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <system_error>

#include "tests/history/store_reads.h"

namespace rz::history {
namespace {

constexpr auto kAnswerBound = std::chrono::seconds(20);
constexpr char kLoadUnloadCommand[] = "32781";

int rc_of(const std::string& answer) {
  const std::string rc = word_value(answer, "rc");
  try {
    return rc.empty() ? 0 : std::stoi(rc);
  } catch (const std::exception&) {
    return -1;
  }
}

unsigned slot_of(const std::string& answer) {
  try {
    return static_cast<unsigned>(std::stoul(word_value(answer, "number")));
  } catch (const std::exception&) {
    return 0;
  }
}

bool valid_slot(unsigned slot) { return slot >= kFirstSlot && slot <= kLastSlot; }

}  // namespace

// ---- the library clients ----

bool ClientActor::start() {
  if (!process_.start(rz::testing::command("rz_history_client"))) return false;
  const auto ready = process_.read_line(kAnswerBound);
  return ready && ready->rfind("ready", 0) == 0;
}

template <class After>
void ClientActor::request(const std::string& line, After after) {
  Op op = begin(line);
  const std::optional<std::string> answer = process_.request(line, kAnswerBound);
  if (!answer) {
    dead_ = true;
    op.code = -1;
    op.problems.push_back({"process", "the library client gave no answer within 20 s"});
  } else {
    op.answer = *answer;
    op.code = rc_of(*answer);
    if (answer->rfind("error", 0) == 0) {
      unreadable(op);
    } else {
      after(op, *answer);
    }
  }
  finish(std::move(op));
}

void ClientActor::step() {
  if (dead_) return;
  switch (pick({15, world_.hints.grow(12), 20, 8, 4, 8, world_.hints.shrink(10), 10, 10})) {
    case 0: return list();
    case 1: return add();
    case 2: return edit();
    case 3:
      // What a profile editor does when it opens: the identity, then a
      // change of the profile it shows.
      identity();
      return rename_current();
    case 4: return rename_current();
    case 5: return identity();
    case 6: return remove();
    case 7: return card_get();
    default: return card_set();
  }
}

void ClientActor::name_the_default() {
  list();
  identity();
  rename_current(kFirstSlot);
}

void ClientActor::final_reads() {
  list();
  identity();
  card_get();
}

void ClientActor::list() {
  request("list", [](Op& op, const std::string& a) {
    if (!read_slots(a, op)) unreadable(op);
  });
}

void ClientActor::add() {
  const std::string name = fresh_name();
  const std::string channel = std::to_string(between(1, 14));
  request("add " + name + " " + channel, [&](Op& op, const std::string& a) {
    // The library's memory had no free slot: nothing was tried.
    if (a == "full") return;
    if (op.code != 0) {
      op.refusal = refused_for_room(1);
      return;
    }
    const unsigned slot = slot_of(a);
    if (!valid_slot(slot)) return unreadable(op);
    op.effects.push_back(write_of(name_reg(slot), name));
    op.effects.push_back(write_of(channel_reg(slot), channel));
  });
}

void ClientActor::edit() {
  const unsigned slot = world_.hints.in_use(rng_);
  const std::string channel = std::to_string(between(1, 14));
  request("edit " + std::to_string(slot) + " " + channel, [&](Op& op, const std::string& a) {
    if (!read_slots(a, op)) return unreadable(op);
    if (a.rfind("absent", 0) == 0) return;
    // What it loaded of the profile's own key.
    op.effects.push_back(read_of(name_reg(slot), word_value(a, "name")));
    op.effects.push_back(read_of(channel_reg(slot), word_value(a, "channel")));
    if (op.code != 0) {
      op.refusal = refused_as_gone(name_reg(slot));
      return;
    }
    // A profile stored again after another program deleted it may have
    // moved; it keeps what it read of its name.
    const unsigned stored = slot_of(a);
    if (!valid_slot(stored)) return unreadable(op);
    op.effects.push_back(write_of(channel_reg(stored), channel));
    op.effects.push_back(rewrite_of(name_reg(stored), {word_value(a, "name")}));
  });
}

// The record in memory is written back under a new name: its channel is
// the one the record holds (defaults after an initialisation), or, where
// the library keeps the other program's changes, what the store holds.
void ClientActor::rename_current(unsigned lowest) {
  const std::string name = fresh_name();
  request("rename-current " + name + " " + std::to_string(lowest), [&](Op& op, const std::string& a) {
    if (a.rfind("skip", 0) == 0) return;
    const unsigned slot = slot_of(a);
    if (!valid_slot(slot)) return unreadable(op);
    if (op.code != 0) {
      // The current profile may be one this process inserted and could not
      // store for want of room: renaming it is storing it.
      op.refusal = Refusal{name_reg(slot), 1};
      return;
    }
    op.effects.push_back(write_of(name_reg(slot), name));
    op.effects.push_back(rewrite_of(channel_reg(slot), {word_value(a, "channel")}));
  });
}

void ClientActor::identity() {
  request("identity", [](Op& op, const std::string& a) {
    if (op.code != 0) return op.problems.push_back({"refused", "the driver's identity could not be read"});
    op.effects.push_back(read_of(kDriverMinorReg, word_value(a, "minor")));
  });
}

void ClientActor::remove() {
  const unsigned slot = world_.hints.in_use(rng_);
  request("delete " + std::to_string(slot), [&](Op& op, const std::string& a) {
    if (!read_slots(a, op)) return unreadable(op);
    if (a.rfind("absent", 0) == 0) return;
    if (op.code != 0) {
      op.refusal = refused_as_gone(name_reg(slot));
      return;
    }
    op.effects.push_back(write_of(name_reg(slot), kNothing));
    op.effects.push_back(write_of(channel_reg(slot), kDefaultChannel));
  });
}

void ClientActor::card_get() {
  request("card-get", [](Op& op, const std::string& a) {
    // Refused while the driver is away: no effect.
    if (op.code == 0) op.effects.push_back(read_of(kCardChannelReg, word_value(a, "channel")));
  });
}

void ClientActor::card_set() {
  const std::string channel = std::to_string(between(1, 14));
  request("card-set " + channel, [&](Op& op, const std::string&) {
    op.effects.push_back(op.code == 0 ? write_of(kCardChannelReg, channel) : maybe_write_of(kCardChannelReg, {channel}));
  });
}

// ---- the monitor ----

namespace {

// The check mark of the command in rzui's listing of the page's controls:
// "1", "0", or "" when the listing does not show it.
std::string check_mark(const std::string& listing, const std::string& command) {
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    for (std::string w; words >> w;) {
      if (w != command) continue;
      std::string after;
      words >> after;
      return after == "checked" ? "1" : "0";
    }
  }
  return "";
}

}  // namespace

// The monitor flips the setting it reads (a missing value reads as on) and
// shows the new state as the item's check mark. The page's requests run in
// order on its thread, so the listing after the command shows its result.
void MonitorActor::toggle() {
  Op op = begin("rzui menu " + page_ + " " + kLoadUnloadCommand + " (Load/Unload Automatically)");
  const rz::testing::RunResult menu = monitor_.rzui({"menu", page_, kLoadUnloadCommand});
  op.code = menu.code;
  if (menu.code != 0) {
    op.answer = answer_text(menu);
    op.problems.push_back({"process", monitor_.running() ? "the status page did not take the command"
                                                          : "rzmon is not running"});
    op.effects.push_back(maybe_write_of(kLoadUnloadReg, {"0", "1"}));
    return finish(std::move(op));
  }
  const rz::testing::RunResult listing = monitor_.rzui({"controls", page_});
  const std::string now = listing.code == 0 ? check_mark(listing.out, kLoadUnloadCommand) : "";
  if (now.empty()) {
    op.answer = answer_text(listing);
    op.problems.push_back({"answer", "the page's listing shows no check mark of the command"});
    op.effects.push_back(maybe_write_of(kLoadUnloadReg, {"0", "1"}));
    return finish(std::move(op));
  }
  op.answer = now == "1" ? "checked" : "not checked";
  op.effects.push_back({EffectKind::kRead, kLoadUnloadReg, now == "1" ? std::vector<std::string>{"0"}
                                                                       : std::vector<std::string>{"1", kNothing}, false});
  op.effects.push_back(write_of(kLoadUnloadReg, now));
  finish(std::move(op));
}

// ---- the card ----

const std::vector<std::string>& CardActor::arguments() {
  static const std::vector<std::string> args = {"--quiet"};
  return args;
}

// The driver goes away and comes back: the emulator ends (closing its
// registry connection) and starts again, registering the driver anew.
void CardActor::step() {
  Op op = begin("rzcardd restart (the driver goes away and comes back)");
  pid_ = -1;
  card_.stop();
  // A loaded machine may take a while; a second try before it counts.
  rz::Status started = card_.start(root_, arguments());
  if (!started) started = card_.start(root_, arguments());
  pid_ = card_.pid();
  op.code = started ? 0 : 1;
  op.answer = started ? "serving" : started.message();
  if (!started) op.problems.push_back({"process", "the emulator did not start again"});
  op.effects.push_back(write_of(kDriverMinorReg, registered_minor_));
  op.effects.push_back(write_of(kCardChannelReg, fresh_channel_));
  // The radio is the scenario's again.
  for (int k = 0; k < RadioActor::kStations; ++k) op.effects.push_back(write_of(RadioActor::station_reg(k), kNothing));
  finish(std::move(op));
}

// ---- the radio ----

namespace {

std::string station_address(int k, char sep) {
  char a[32];
  std::snprintf(a, sizeof a, "02%c52%c5a%c40%c00%c%02x", sep, sep, sep, sep, sep, k + 1);
  return a;
}

bool ctl_said(const rz::testing::RunResult& r, const char* text) {
  return (r.out + r.err).find(text) != std::string::npos;
}

}  // namespace

std::string RadioActor::station_reg(int k) { return "station/" + station_address(k, '-'); }

void RadioActor::step() {
  switch (pick({25, 20, 35, 20})) {
    case 0: return add();
    case 1: return remove();
    case 2: return scan();
    default:
      // What a user does after giving up on a scan: the radio changes, and
      // the next scan must show the change.
      interrupted_scan();
      chance(50) ? add() : remove();
      return scan();
  }
}

void RadioActor::add() {
  const int k = between(0, kStations - 1);
  const std::string ssid = fresh_name();
  const std::string station = "{\"address\": \"" + station_address(k, ':') + "\", \"kind\": \"ap\", \"ssid\": \"" + ssid +
                              "\", \"channel\": 3, \"name\": \"" + ssid + "\", \"signal\": 80, \"noise\": 50, \"rate\": 11}";
  tool_operation("rzcardd", {"ctl", "add-station", station}, [&](Op& op, const rz::testing::RunResult& r) {
    // An address in use is refused; without an emulator (a restart) nothing may have changed.
    if (r.code == 0) return op.effects.push_back(write_of(station_reg(k), ssid));
    if (!ctl_said(r, "exists")) op.effects.push_back(maybe_write_of(station_reg(k), {ssid}));
  });
}

void RadioActor::remove() {
  const int k = between(0, kStations - 1);
  tool_operation("rzcardd", {"ctl", "remove-station", station_address(k, ':')}, [&](Op& op, const rz::testing::RunResult& r) {
    if (r.code == 0) return op.effects.push_back(write_of(station_reg(k), kNothing));
    if (ctl_said(r, "no station")) return op.effects.push_back(read_of(station_reg(k), kNothing));
    op.effects.push_back(maybe_write_of(station_reg(k), {kNothing}));
  });
}

// The networks a scan found, "SSID:BSSID" a line: each of the test's
// stations is listed with its name, or not at all.
void RadioActor::scan() {
  tool_operation("rzctl", {"scan", "--terse", "--fields", "ssid,bssid"}, [](Op& op, const rz::testing::RunResult& r) {
    // A scan that found nothing to report (the card busy or away) reads nothing.
    if (r.code != 0) return;
    const std::vector<std::string> lines = rz::testing::split_lines(r.out);
    for (int k = 0; k < kStations; ++k) {
      std::string seen = kNothing;
      for (const std::string& line : lines) {
        const std::size_t colon = line.rfind(':');
        if (colon != std::string::npos && line.substr(colon + 1) == station_address(k, '-')) seen = line.substr(0, colon);
      }
      op.effects.push_back(read_of(station_reg(k), seen));
    }
  });
}

void RadioActor::interrupted_scan() {
  const int after_ms = between(100, 300);
  Op op = begin("rzctl scan, interrupted with SIGINT after " + std::to_string(after_ms) + " ms");
  rz::testing::ChildProcess p;
  if (p.start(rz::testing::command("rzctl", {"scan"}))) {
    std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
    ::kill(p.pid(), SIGINT);
    op.code = p.wait(std::chrono::seconds(20)).value_or(-1);
    op.answer = p.errors();
  }
  finish(std::move(op));
}

// ---- descriptors ----

void DescriptorWatch::start() {
  thread_ = std::thread([this] {
    while (!done_) {
      check_now();
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
}

void DescriptorWatch::stop() {
  done_ = true;
  if (thread_.joinable()) thread_.join();
}

void DescriptorWatch::check_now() {
  constexpr std::string_view kDeleted = " (deleted)";
  for (const Watched& w : watched_) {
    const pid_t pid = w.pid();
    if (pid <= 0) continue;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
      char target[4096];
      const ssize_t n = ::readlink(fd.path().c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      const std::string t(target, static_cast<std::size_t>(n));
      if (t.find("/registry.db") == std::string::npos || t.size() < kDeleted.size() ||
          t.compare(t.size() - kDeleted.size(), kDeleted.size(), kDeleted) != 0) {
        continue;
      }
      const std::string key = w.label + " " + std::to_string(pid) + " " + t;
      if (!noted_.insert(key).second) continue;
      char when[32];
      std::snprintf(when, sizeof when, "%.3f", static_cast<double>(world_.history.now()) / 1e6);
      world_.history.note(w.label + " (pid " + std::to_string(pid) + ") holds descriptor " +
                          fd.path().filename().string() + " of " + t + " from " + when + " s on");
    }
  }
}

}  // namespace rz::history
