/*
 * Runs rzctl and rzreg as randomly chosen operations and records what each one proves about the
 * store. A step picks an operation by weight; the operation draws its arguments, starts the tool
 * through tool_operation and passes a callback that turns the exit code and output into effects, a
 * refusal or a problem on the Op. Values are recorded as decimal text whatever the tool prints, so
 * reads and writes of a register compare equal. Some callbacks capture locals by reference, so
 * they must run before the operation's method returns.
 */
#include "tests/history/tool_actors.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace rz::history {
namespace {

using Json = nlohmann::json;
using rz::testing::RunResult;
using Args = std::vector<std::string>;

std::string random_channel(std::mt19937& rng) { return std::to_string(std::uniform_int_distribution<int>(1, 14)(rng)); }

// Looks only at the error output, never at what the tool printed as its answer.
bool said(const RunResult& r, const char* text) { return r.err.find(text) != std::string::npos; }

// rzreg's refusal of a key or value that is not there.
bool not_there(const RunResult& r) { return r.code == 1 && (said(r, "no such") || said(r, "no value")); }

void refused_read(Op& op, const RunResult& r) {
  op.problems.push_back({"refused", "a read of the store failed (exit " + std::to_string(r.code) + ")"});
}

// "4 n12" lines of "rzctl profile import": name -> number.
std::map<std::string, unsigned> imported_numbers(const std::string& out) {
  std::map<std::string, unsigned> numbers;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    unsigned n = 0;
    std::string name;
    // A line counts only if it starts with a number and a word; others are skipped. "4 n12" gives
    // numbers["n12"] = 4, and a name ends at the first space.
    if (words >> n >> name) numbers[name] = n;
  }
  return numbers;
}

// The value of `"NAME"=dword:X` in rzreg's answer, in decimal.
std::string queried_number(const std::string& out) {
  // "=dword:" is 7 characters long, so the digits start at at + 7; "0000003c" gives "60". Callers
  // evaluate this before the exit code is looked at, so output without a number must give "?"
  // rather than throw.
  const std::size_t at = out.find("=dword:");
  if (at == std::string::npos) return "?";
  try {
    return std::to_string(std::stoul(out.substr(at + 7), nullptr, 16));
  } catch (const std::exception&) {
    return "?";
  }
}

// A read or delete that finds nothing is a read of nothing; any other
// failure of rzreg is a problem (nothing else holds the store).
void read_or_missing(Op& op, const RunResult& r, const std::string& reg, const std::string& value) {
  // The value is used only on success. A refusal for a missing key or value is a finding about the
  // register, so it is recorded as a read and not as a problem.
  if (r.code == 0) return op.effects.push_back(read_of(reg, value));
  if (not_there(r)) return op.effects.push_back(read_of(reg, kNothing));
  refused_read(op, r);
}

void written_or_not(Op& op, const RunResult& r, const std::string& reg, const std::string& value) {
  if (r.code == 0) return op.effects.push_back(write_of(reg, value));
  // A failed write may still have reached the store. Recording it as a maybe-write lets later
  // reads see either the new value or the one before it, while the problem below still reports the
  // failure.
  op.effects.push_back(maybe_write_of(reg, {value}));
  op.problems.push_back({"refused", "a plain write of the registry failed"});
}

}  // namespace

// ---- rzctl ----

void RzctlActor::step() {
  const int grow = world_.hints.grow(15), shrink = world_.hints.shrink(10);
  using Step = void (RzctlActor::*)();
  // The weights passed to pick() match this table by position, so a new step needs both an entry
  // and a weight at the same place. import gets grow / 2 + 1, which is 8 for a grow of 15 and
  // stays above zero when grow is 0.
  static constexpr Step kSteps[] = {&RzctlActor::list,   &RzctlActor::export_all, &RzctlActor::show,
                                    &RzctlActor::add,    &RzctlActor::rename,     &RzctlActor::set_channel,
                                    &RzctlActor::remove, &RzctlActor::import,     &RzctlActor::card_get,
                                    &RzctlActor::card_set};
  (this->*kSteps[pick({10, 5, 10, grow, 15, 15, shrink, grow / 2 + 1, 6, 6})])();
}

void RzctlActor::list() {
  operation({"profile", "list", "--json"}, [](Op& op, const RunResult& r) {
    // Listing has no legitimate refusal, even for an empty store, so every failure is a problem.
    if (r.code != 0) return refused_read(op, r);
    if (!read_profile_list(r.out, op)) unreadable(op);
  });
}

void RzctlActor::export_all() {
  operation({"profile", "export"}, [](Op& op, const RunResult& r) {
    if (r.code != 0) return refused_read(op, r);
    if (!read_profile_export(r.out, op)) unreadable(op);
  });
}

void RzctlActor::show() {
  const unsigned slot = world_.hints.in_use(rng_);
  operation({"profile", "show", std::to_string(slot), "--json"}, [slot](Op& op, const RunResult& r) {
    // The slot is only a hint, and another actor may have deleted the profile by the time rzctl
    // looks. That refusal is a read of nothing; it needs both the exit code and the message, so
    // that other failures are still reported.
    if (r.code == 10 && said(r, "there is no profile")) return op.effects.push_back(read_of(name_reg(slot), kNothing));
    if (r.code != 0) return refused_read(op, r);
    if (!read_profile_show(r.out, slot, op)) unreadable(op);
  });
}

void RzctlActor::add() {
  const std::string name = fresh_name();
  operation({"profile", "add", name}, [name](Op& op, const RunResult& r) {
    if (r.code != 0) {
      // Not recorded as a problem at once: the refusal carries how many free slots the command
      // needed, here one.
      op.refusal = refused_for_room(1);
      return;
    }
    try {
      // The tool chooses the slot, so the registers are known only from its output. The number is
      // parsed before any effect is added; output without one leaves only the unreadable mark.
      const unsigned slot = static_cast<unsigned>(std::stoul(r.out));
      op.effects.push_back(write_of(name_reg(slot), name));
      // A new profile also replaces whatever channel the slot's former profile had.
      op.effects.push_back(write_of(channel_reg(slot), kDefaultChannel));
    } catch (const std::exception&) {
      unreadable(op);
    }
  });
}

void RzctlActor::rename() {
  const unsigned slot = world_.hints.in_use(rng_);
  const std::string name = fresh_name();
  operation({"profile", "rename", std::to_string(slot), name}, [slot, name](Op& op, const RunResult& r) {
    if (r.code != 0) {
      // The profile may have been deleted since the slot was chosen, so the refusal names the
      // register that would have to be empty.
      op.refusal = refused_as_gone(name_reg(slot));
      return;
    }
    op.effects.push_back(write_of(name_reg(slot), name));
    // Renaming stores the whole profile again, with the channel it had read. If another actor
    // changes the channel from 6 to 11 meanwhile, the rename may put 6 back, so neither value may
    // be ruled out afterwards.
    op.effects.push_back(rewrite_of(channel_reg(slot)));
  });
}

void RzctlActor::set_channel() {
  const unsigned slot = world_.hints.in_use(rng_);
  const std::string channel = random_channel(rng_);
  operation({"profile", "set", std::to_string(slot), "channel", channel}, [slot, channel](Op& op, const RunResult& r) {
    if (r.code != 0) {
      op.refusal = refused_as_gone(name_reg(slot));
      return;
    }
    op.effects.push_back(write_of(channel_reg(slot), channel));
    // The mirror of rename: here the channel is new, and the name goes back as it was read.
    op.effects.push_back(rewrite_of(name_reg(slot)));
  });
}

void RzctlActor::remove() {
  const unsigned slot = world_.hints.in_use(rng_);
  operation({"profile", "delete", std::to_string(slot)}, [slot](Op& op, const RunResult& r) {
    if (r.code != 0) {
      op.refusal = refused_as_gone(name_reg(slot));
      return;
    }
    op.effects.push_back(write_of(name_reg(slot), kNothing));
    // The channel is written too, so a channel set before the delete is no longer a legitimate
    // value for a later profile in this slot.
    op.effects.push_back(write_of(channel_reg(slot), kDefaultChannel));
  });
}

// A file of one to three profiles (now and then more than there is room
// for), or one whose last profile has a channel no profile may have: that
// file must be refused whole.
void RzctlActor::import() {
  const int count = chance(10) ? between(4, 7) : between(1, 3);
  const bool bad = chance(15);
  const std::string base = fresh_name();
  Json profiles = Json::array();
  std::vector<std::pair<std::string, std::string>> wanted;  // name, channel
  for (int i = 0; i < count; ++i) {
    // The suffix runs from 'a' to at most 'g', so names within one file differ and the tool's
    // answer can be matched by name.
    const std::string name = base + static_cast<char>('a' + i);
    // The bad channel comes last, so the profiles before it are valid, and a tool that stored them
    // one by one would have stored some before it failed.
    const std::string channel = bad && i == count - 1 ? "99" : random_channel(rng_);
    profiles.push_back({{"name", name}, {"channel", std::stoi(channel)}});
    wanted.emplace_back(name, channel);
  }
  const std::filesystem::path file = world_.scratch / (base + ".json");
  // The temporary stream closes at the end of this statement, so the file is complete before rzctl
  // opens it.
  std::ofstream(file) << Json{{"rzctl_profiles", 2}, {"profiles", profiles}}.dump();
  operation({"profile", "import", file.string()}, [&](Op& op, const RunResult& r) {
    // A bad file adds no effects whatever the outcome. Should part of it be stored, a later read
    // finds a name that no recorded write accounts for.
    if (bad) {
      if (r.code == 0) op.problems.push_back({"all or nothing", "a file with a bad channel was imported"});
      return;
    }
    if (r.code != 0) {
      op.refusal = refused_for_room(count);
      return;
    }
    const auto numbers = imported_numbers(r.out);
    for (const auto& [name, channel] : wanted) {
      const auto it = numbers.find(name);
      // One missing number does not stop the loop; the writes of the other profiles are still
      // recorded.
      if (it == numbers.end()) {
        op.problems.push_back({"answer", "no number printed for the imported profile \"" + name + "\""});
        continue;
      }
      op.effects.push_back(write_of(name_reg(it->second), name));
      op.effects.push_back(write_of(channel_reg(it->second), channel));
    }
  });
}

void RzctlActor::card_get() {
  operation({"get", "channel", "--json"}, [](Op& op, const RunResult& r) {
    // Refused while the driver is away (a restart): no effect.
    if (r.code != 0) return;
    // Checked before parsing, since parse() would throw on malformed output.
    if (!Json::accept(r.out)) return unreadable(op);
    const Json j = Json::parse(r.out);
    if (!j.contains("value") || !j["value"].is_number()) return unreadable(op);
    op.effects.push_back(read_of(kCardChannelReg, std::to_string(j["value"].get<int>())));
  });
}

void RzctlActor::card_set() {
  const std::string channel = random_channel(rng_);
  operation({"set", "channel", channel}, [channel](Op& op, const RunResult& r) {
    // A failed set may still have changed the card, so it counts as a maybe-write. Unlike
    // written_or_not it adds no problem, because the driver may be away during a restart.
    op.effects.push_back(r.code == 0 ? write_of(kCardChannelReg, channel) : maybe_write_of(kCardChannelReg, {channel}));
  });
}

// ---- rzreg ----

void RzregActor::step() {
  using Step = void (RzregActor::*)();
  // Only the steps without arguments fit this pointer type. The three exports follow as numbers
  // past the end of the table, so pick() gets 13 weights for 10 entries: 10 is the profiles' key,
  // 11 the test's own key and 12 the whole registry. Adding a step here means inserting its weight
  // before the last three.
  static constexpr Step kSteps[] = {
      &RzregActor::query_load_unload, &RzregActor::set_load_unload, &RzregActor::delete_load_unload,
      &RzregActor::query_minor,       &RzregActor::set_minor,       &RzregActor::import,
      &RzregActor::delete_extra_key,  &RzregActor::set_extra,       &RzregActor::delete_extra,
      &RzregActor::query_root};
  const std::size_t n = std::size(kSteps);
  const std::size_t i = pick({12, 12, 4, 6, 6, 12, 3, 6, 3, 4, 10, 4, 4});
  if (i < n) return (this->*kSteps[i])();
  if (i == n) return export_key(kProfileBaseKey, ExportScope::kProfiles);
  if (i == n + 1) return export_key(kExtraKey, ExportScope::kExtra);
  export_key("HKLM", ExportScope::kAll);
}

void RzregActor::query_load_unload() {
  operation({"query", kProfileBaseKey, kLoadUnloadValue},
            [](Op& op, const RunResult& r) { read_or_missing(op, r, kLoadUnloadReg, queried_number(r.out)); });
}

void RzregActor::set_load_unload() {
  const std::string v = std::to_string(between(0, 1));
  operation({"set", kProfileBaseKey, kLoadUnloadValue, "dword", v},
            [v](Op& op, const RunResult& r) { written_or_not(op, r, kLoadUnloadReg, v); });
}

void RzregActor::delete_load_unload() {
  operation({"delete", kProfileBaseKey, kLoadUnloadValue}, [](Op& op, const RunResult& r) {
    // Success proves that a value was there and is now gone, which is a write. Finding nothing to
    // delete changes nothing and is recorded as a read.
    if (r.code == 0) return op.effects.push_back(write_of(kLoadUnloadReg, kNothing));
    read_or_missing(op, r, kLoadUnloadReg, kNothing);
  });
}

void RzregActor::query_minor() {
  operation({"query", kDriverParmsKey, kDriverMinorValue},
            [](Op& op, const RunResult& r) { read_or_missing(op, r, kDriverMinorReg, queried_number(r.out)); });
}

void RzregActor::set_minor() {
  const std::string v = std::to_string(between(60, 70));
  operation({"set", kDriverParmsKey, kDriverMinorValue, "dword", v},
            [v](Op& op, const RunResult& r) { written_or_not(op, r, kDriverMinorReg, v); });
}

// One transaction over three keys: the monitor's setting, the driver's
// identity and the test's own values, some set and some deleted. Now and
// then the file ends in a malformed line; then nothing of it may be stored
// (its values of the test's key are unique, so any that is stored shows).
void RzregActor::import() {
  const bool bad = chance(10);
  // The id goes into both the values and the file name, which ties a stored value to the import
  // that wrote it.
  const int id = world_.history.next_id();
  std::ostringstream text;
  std::vector<Effect> writes;
  text << "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\History]\n";
  for (const char* v : kExtraValues) {
    // A bad file sets all three values and deletes none, since a deletion applied by mistake would
    // leave no value pointing back to this file.
    if (chance(25) && !bad) {
      text << '"' << v << "\"=-\n";
      writes.push_back(write_of(extra_reg(v), kNothing));
    } else {
      // Id 42 gives 420, 421 and 422 for A, B and C. The file gets eight hex digits, 000001a4 for
      // 420, while the effect keeps the decimal text that the reads produce.
      const std::string value = std::to_string(id * 10 + (v[0] - 'A'));
      char hex[16];
      std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(std::stoul(value)));
      text << '"' << v << "\"=dword:" << hex << "\n";
      writes.push_back(write_of(extra_reg(v), value));
    }
  }
  // A bad file leaves out the shared settings here and below: their few possible values recur, so
  // a stored one would not show where it came from.
  if (!bad && chance(60)) {
    const int load = between(0, 1);
    // load is 0 or 1, so seven zeros and one digit make up the eight.
    text << "\n[HKEY_LOCAL_MACHINE\\Software\\Wireless LAN\\Driver]\n\"ZP_LOAD\"=dword:0000000" << load << "\n";
    writes.push_back(write_of(kLoadUnloadReg, std::to_string(load)));
  }
  if (!bad && chance(40)) {
    const int minor = between(60, 70);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(minor));
    text << "\n[HKEY_LOCAL_MACHINE\\Comm\\RZZEB521\\Parms]\n\"DriverMinor\"=dword:" << hex << "\n";
    writes.push_back(write_of(kDriverMinorReg, std::to_string(minor)));
  }
  // Placed after the valid lines, so an importer that stores values as it reads would already have
  // stored some when it meets this one.
  if (bad) text << "\"Broken\"=dword:not-a-number\n";
  const std::filesystem::path file = world_.scratch / ("import-" + std::to_string(id) + ".reg");
  std::ofstream(file) << text.str();
  operation({"import", file.string()}, [&](Op& op, const RunResult& r) {
    if (bad) {
      if (r.code == 0) op.problems.push_back({"all or nothing", "a malformed .reg file was imported"});
      return;
    }
    if (r.code != 0) {
      op.problems.push_back({"refused", "a well-formed import failed"});
      // Each effect keeps its value and changes only its kind, then is added below like the
      // others: a failed import may have stored them or not.
      for (Effect& w : writes) w.kind = EffectKind::kMaybeWrite;
    }
    op.effects.insert(op.effects.end(), writes.begin(), writes.end());
  });
}

void RzregActor::export_key(const char* key, ExportScope scope) {
  operation({"export", key}, [scope](Op& op, const RunResult& r) {
    if (r.code == 0) return read_export(r.out, scope, op);
    // The test's own key comes and goes; the others are always there.
    if (scope == ExportScope::kExtra && not_there(r)) return read_export("", scope, op);
    // For the profile key and the whole registry a missing key lands here too and is a problem.
    refused_read(op, r);
  });
}

void RzregActor::delete_extra_key() {
  operation({"delete", kExtraKey}, [](Op& op, const RunResult& r) {
    const bool gone = r.code == 0, missing = not_there(r);
    if (!gone && !missing) return refused_read(op, r);
    // One answer covers all three values: a deleted key takes them all with it, and a missing key
    // shows that none of them was there.
    for (const char* v : kExtraValues) op.effects.push_back((gone ? write_of : read_of)(extra_reg(v), kNothing));
  });
}

void RzregActor::set_extra() {
  const std::string value_name = kExtraValues[between(0, 2)];
  // A fresh id as the value lets a later read be traced to this one set.
  const std::string v = std::to_string(world_.history.next_id());
  operation({"set", kExtraKey, value_name, "dword", v},
            [&](Op& op, const RunResult& r) { written_or_not(op, r, extra_reg(value_name), v); });
}

void RzregActor::delete_extra() {
  const std::string value_name = kExtraValues[between(0, 2)];
  operation({"delete", kExtraKey, value_name}, [&](Op& op, const RunResult& r) {
    if (r.code == 0) return op.effects.push_back(write_of(extra_reg(value_name), kNothing));
    // Reached only after a failure, so the last argument is never recorded as a successful read;
    // the call separates a missing value from a real failure.
    read_or_missing(op, r, extra_reg(value_name), kNothing);
  });
}

// What the first report of the lost writes ran: a plain read of the root.
void RzregActor::query_root() {
  operation({"query", "HKLM"}, [](Op& op, const RunResult& r) {
    // The output is not examined and no effect is recorded; only a failure to read leaves a trace.
    if (r.code != 0) refused_read(op, r);
  });
}

}  // namespace rz::history
