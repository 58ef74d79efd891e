/*
 * Drives one wpa_supplicant over two sockets, one for commands and one for events, which are
 * opened and dropped together. Commands go through call(), which records them in their printable
 * form and drops the connection when a request fails. apply_network() finds the blocks carrying
 * the owner mark, adds and selects a new one, and then removes the old ones. The user's enabled
 * networks are remembered before the first change, so that release() can enable them again.
 * Problems are queued as notes for the owner to collect.
 */
#include "emulator/hostwifi/supplicant.h"

#include <algorithm>
#include <charconv>

#include "emulator/hostwifi/supplicant_text.h"

namespace rz::emu::hostwifi {
namespace {

// Replies end in a newline, so the start is compared and not the whole text.
bool is_ok(std::string_view reply) { return reply.rfind("OK", 0) == 0; }

std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// from_chars stops at the first character that is not a digit, so "3\n" gives 3, while "FAIL\n"
// and "-1" give nullopt.
std::optional<int> id_of(std::string_view reply) {
  int id = -1;
  const auto [end, ec] = std::from_chars(reply.data(), reply.data() + reply.size(), id);
  if (ec != std::errc() || id < 0) return std::nullopt;
  return id;
}

// GET_NETWORK returns a string value inside its quotes, so the mark is compared with quotes as
// well.
const std::string kOwnerValue = '"' + std::string(kOwnerMark) + '"';

}  // namespace

// A failure on either socket counts as a lost connection, which makes the next connect() replace
// both.
bool Supplicant::connected() const {
  return control_ && !control_->broken() && events_ && !events_->broken();
}

int Supplicant::event_fd() const { return connected() ? events_->fd() : -1; }

void Supplicant::note(const std::string& line) { notes_.push_back(line); }

// Drops both sockets and notes the reason unless it equals the last one, so retrying at every poll
// does not repeat the same line.
void Supplicant::lost(const std::string& why) {
  control_.reset();
  events_.reset();
  if (why != said_) note(why);
  said_ = why;
}

Status Supplicant::connect() {
  if (connected()) return {};
  control_.reset();
  events_.reset();
  auto control = SupplicantSocket::open(socket_path());
  if (!control) {
    lost(control.message());
    return control.error();
  }
  auto events = SupplicantSocket::open(socket_path());
  const Status attached = events ? (*events)->attach() : Status(events.error());
  if (!attached) {
    lost(attached.message());
    return attached;
  }
  // The members are set once both sockets are open and the second is attached, so a failure above
  // leaves no half connection.
  control_ = std::move(control).value();
  events_ = std::move(events).value();
  // said_ is non-empty only after a noted problem, so a first connection that succeeds is silent.
  // Clearing it lets the same problem be noted again later.
  if (!said_.empty()) note("wpa_supplicant answers at " + socket_path().string());
  said_.clear();
  return {};
}

// command is what is sent and may hold a key; shown is its printable form, the one for recordings
// and error texts. Passing command as shown is fine only where it holds no secret.
Result<std::string> Supplicant::call(const std::string& command, const std::string& shown) {
  if (!connected())
    return Error{"wpa_supplicant at " + socket_path().string() + " is not connected"};
  if (record_) record_("> " + shown);
  Result<std::string> reply = control_->request(command);
  if (!reply) {
    lost(reply.message());
    return reply.error();
  }
  if (record_) record_("< " + trimmed(*reply));
  return reply;
}

Status Supplicant::expect_ok(const std::string& command, const std::string& shown) {
  RZ_TRY_ASSIGN(std::string reply, call(command, shown));
  if (!is_ok(reply)) return Error{"wpa_supplicant refused " + shown};
  return {};
}

Result<std::vector<ListedNetwork>> Supplicant::networks() {
  RZ_TRY_ASSIGN(std::string list, call("LIST_NETWORKS", "LIST_NETWORKS"));
  return parse_network_list(list);
}

// Asks for the mark of one network at a time, so the cost is a request per listed network. A block
// without the mark is passed over, but a failed request ends the search with an error.
Result<std::vector<int>> Supplicant::own_networks(const std::vector<ListedNetwork>& listed) {
  std::vector<int> own;
  for (const ListedNetwork& n : listed) {
    const std::string get = "GET_NETWORK " + std::to_string(n.id) + " id_str";
    RZ_TRY_ASSIGN(std::string mark, call(get, get));
    if (trimmed(mark) == kOwnerValue) own.push_back(n.id);
  }
  return own;
}

// Selecting a block disables every other; which of the user's were enabled
// is taken once, before the first select, so release() can undo it.
void Supplicant::remember_enabled(const std::vector<ListedNetwork>& listed,
                                  const std::vector<int>& own) {
  if (enabled_before_) return;
  std::vector<int> enabled;
  for (const ListedNetwork& n : listed) {
    // The driver's own blocks are left out because release() removes them. With 0 enabled, 1
    // disabled and 2 our own, only 0 is remembered.
    if (!n.disabled && std::find(own.begin(), own.end(), n.id) == own.end())
      enabled.push_back(n.id);
  }
  enabled_before_ = std::move(enabled);
}

// A block refused anywhere goes again at once: the supplicant may keep part
// of a value it answered FAIL to.
Status Supplicant::add_block(const NetworkPlan& plan) {
  RZ_TRY_ASSIGN(std::string added, call("ADD_NETWORK", "ADD_NETWORK"));
  const auto n = id_of(added);
  if (!n) return Error{"wpa_supplicant refused ADD_NETWORK"};
  const std::string prefix = std::to_string(*n) + " ";
  // The answer to the removal is ignored so that the caller gets the first error. After a lost
  // connection there is nobody to ask, hence the check.
  const auto undo = [&](const Error& why) {
    if (connected()) {
      const std::string remove = "REMOVE_NETWORK " + std::to_string(*n);
      static_cast<void>(call(remove, remove));
    }
    return why;
  };
  for (const NetworkField& f : plan.fields) {
    const Status set = expect_ok("SET_NETWORK " + prefix + f.variable + " " + f.value,
                                 "SET_NETWORK " + prefix + shown_field(f));
    if (!set) return undo(set.error());
  }
  // Selected last, when every field has been accepted, so the supplicant does not try a
  // half-filled block.
  if (const Status selected =
          expect_ok("SELECT_NETWORK " + std::to_string(*n), "SELECT_NETWORK " + std::to_string(*n));
      !selected) {
    return undo(selected.error());
  }
  return {};
}

Status Supplicant::apply_network(const NetworkPlan& plan) {
  RZ_TRY(connect());
  RZ_TRY_ASSIGN(std::vector<ListedNetwork> listed, networks());
  // Listed before the new block exists, so the removal loop below cannot hit the new one.
  RZ_TRY_ASSIGN(std::vector<int> before, own_networks(listed));
  remember_enabled(listed, before);
  if (plan.radio_on) {
    // Comes before the old blocks are removed: if the new one is refused, they are still there.
    RZ_TRY(add_block(plan));
  } else {
    RZ_TRY(expect_ok("DISCONNECT", "DISCONNECT"));
  }
  for (int old : before) {
    const std::string remove = "REMOVE_NETWORK " + std::to_string(old);
    RZ_TRY(expect_ok(remove, remove));
  }
  if (!options_.save) return {};
  // Runs after the removals, so the saved file does not contain the replaced blocks. A refusal
  // becomes a note, as the network is already applied; a lost connection is an error.
  const Result<std::string> saved = call("SAVE_CONFIG", "SAVE_CONFIG");
  if (!saved) return saved.error();
  if (!is_ok(*saved)) {
    note("wpa_supplicant did not save its configuration (its file needs update_config=1)");
  }
  return {};
}

// An error means the supplicant could not be reached; false means it answered but refused.
Result<bool> Supplicant::set_power_save(bool on) {
  RZ_TRY(connect());
  const std::string command = std::string("SET ps ") + (on ? "1" : "0");
  RZ_TRY_ASSIGN(std::string reply, call(command, command));
  return is_ok(reply);
}

bool Supplicant::take_events() {
  if (!connected()) return false;
  auto events = events_->take_events();
  if (!events) {
    lost(events.message());
    // Losing the supplicant counts as a change, so the caller looks at the link again.
    return true;
  }
  bool changed = false;
  for (const std::string& e : *events) {
    if (record_) record_(std::string(event_text(e)));
    switch (event_kind(e)) {
      case EventKind::kConnected:
      case EventKind::kDisconnected:
        changed = true;
        break;
      case EventKind::kTemporarilyDisabled:
        changed = true;
        note("wpa_supplicant gave up on \"" + event_value(e, "ssid") + "\" for now (" +
             event_value(e, "reason") + " after " + event_value(e, "auth_failures") +
             " failed attempts)");
        break;
      case EventKind::kTerminating:
        changed = true;
        lost("wpa_supplicant for " + interface_ + " stopped");
        // lost() has closed both sockets, so any events left in this batch are dropped.
        return changed;
      case EventKind::kOther:
        break;
    }
  }
  return changed;
}

std::optional<SupplicantView> Supplicant::status() {
  if (!connected()) return std::nullopt;
  // Sent directly and not through call(), which keeps STATUS requests out of the recording.
  Result<std::string> reply = control_->request("STATUS");
  if (!reply) {
    lost(reply.message());
    return std::nullopt;
  }
  return parse_status(*reply);
}

void Supplicant::release() {
  if (!connected() || options_.save) return;
  const auto listed = networks();
  const auto own = listed ? own_networks(*listed) : Result<std::vector<int>>(listed.error());
  if (own) {
    for (int id : *own) {
      const std::string remove = "REMOVE_NETWORK " + std::to_string(id);
      static_cast<void>(call(remove, remove));
    }
  }
  // Done even if listing or removing failed, as each step is a best effort. If the connection was
  // lost meanwhile, call() returns at once.
  for (int id : enabled_before_.value_or(std::vector<int>{})) {
    const std::string enable = "ENABLE_NETWORK " + std::to_string(id);
    static_cast<void>(call(enable, enable));
  }
  // A second release() then enables nothing, and a later apply takes a fresh list.
  enabled_before_.reset();
}

}  // namespace rz::emu::hostwifi
