/*
 * Turns records written to the emulated card into settings for the host's wpa_supplicant, and
 * keeps the card showing what is really in force. Three sets of state do this: written_ names the
 * records a client wrote, committed_ holds the values of those an apply accepted, and applied_ is
 * the last network plan sent. wrote() collects, apply() sends and commits, and a refusal puts the
 * affected records back. The network and power saving are committed separately, so one can stand
 * when the other is refused.
 */
#include "emulator/hostwifi/host_configuration.h"

#include "emulator/hostwifi/host_records.h"
#include "emulator/log.h"
#include "emulator/record_types.h"
#include "emulator/uil_status.h"

namespace rz::emu::hostwifi {
namespace {

using Part = ApplyPart;

struct Taken {
  std::uint16_t type;
  Part part;
};

// The records an apply maps (network_plan.cpp), and which part of the
// apply takes each. CreateIBSS is taken and has no effect: the supplicant
// decides itself whether an ad-hoc network is joined or started.
constexpr Taken kTaken[] = {
    {rec::kDesiredSsid, Part::kNetwork},       {rec::kOwnSsid, Part::kNetwork},
    {rec::kPortType, Part::kNetwork},          {rec::kOwnChannel, Part::kNetwork},
    {rec::kEncryptionEnabled, Part::kNetwork}, {rec::kAuthentication, Part::kNetwork},
    {rec::kDefaultKeys, Part::kNetwork},       {rec::kTxKeyId, Part::kNetwork},
    {rec::kStoredKeyText, Part::kNetwork},    {rec::kRadioEnable, Part::kNetwork},
    {rec::kCreateIbss, Part::kNetwork},        {rec::kPmEnabled, Part::kPower},
};

// A null result means that an apply doesn't take the record.
const Taken* taken(std::uint16_t type) {
  for (const Taken& t : kTaken) {
    if (t.type == type) return &t;
  }
  return nullptr;
}

// Two plans are the same when both make the same block, or both fail for the
// same reason: either way an apply has nothing new to send.
bool same(const Result<NetworkPlan>& a, const Result<NetworkPlan>& b) {
  // One plan that works and one that fails count as different, so a card that has just become
  // valid is sent and one that has just become invalid is refused.
  if (a.ok() != b.ok()) return false;
  return a.ok() ? *a == *b : a.message() == b.message();
}

// For a single part the type must be in kTaken, since the lookup's result is used untested. Only
// types that takes() accepts may therefore go to wrote(); the three it adds for the key text are
// in the table.
bool in_part(std::uint16_t type, Part part) {
  return part == Part::kAll || taken(type)->part == part;
}

std::string shown_plan(const NetworkPlan& plan) {
  std::string s;
  for (const NetworkField& f : plan.fields) {
    if (f.variable != "id_str") s += (s.empty() ? "" : ", ") + shown_field(f);
  }
  return s;
}

}  // namespace

bool HostConfiguration::takes(std::uint16_t type) const {
  return supplicant_ != nullptr && taken(type) != nullptr;
}

void HostConfiguration::wrote(std::uint16_t type) {
  written_.insert(type);
  // The key text's keys went into these at once.
  if (type == rec::kStoredKeyText) {
    written_.insert({rec::kDefaultKeys, rec::kEncryptionEnabled, rec::kTxKeyId});
  }
}

// Written records are skipped, so that the host's values don't overwrite what a client has
// written, whether it waits for an apply or has been accepted.
void HostConfiguration::show(Card& card, const HostLink& link) const {
  for (auto& [type, words] : interface_configuration(link)) {
    if (!written_.contains(type)) card.set(type, std::move(words));
  }
}

void HostConfiguration::reset() {
  written_.clear();
  committed_.clear();
  applied_.reset();
  said_.clear();
}

// The value a record goes back to: the last accepted one, else what the host shows, else what the
// card was loaded with, else empty.
Words HostConfiguration::standing(std::uint16_t type, const Card& loaded,
                                  const RecordMap& shown) const {
  if (const auto it = committed_.find(type); it != committed_.end()) return it->second;
  if (const auto it = shown.find(type); it != shown.end()) return it->second;
  const Words* w = loaded.stored(type);
  return w ? *w : Words{};
}

// Works on a copy, so the client's card keeps its pending writes.
Card HostConfiguration::before_writes(const Card& card, const Card& loaded,
                                      const RecordMap& shown) const {
  Card before = card;
  for (std::uint16_t t : written_) before.set(t, standing(t, loaded, shown));
  return before;
}

// The types stay in written_ after a commit, so show() goes on leaving them alone. After channel 6
// is accepted and 11 refused, the card goes back to 6.
void HostConfiguration::commit(const Card& card, ApplyPart part) {
  for (std::uint16_t t : written_) {
    if (in_part(t, part) && card.stored(t)) committed_[t] = *card.stored(t);
  }
}

// Drops only a line equal to the one just before it: A, A, B, A is logged as A, B, A.
void HostConfiguration::say(const std::string& line) {
  if (line == said_) return;
  said_ = line;
  log_line(line);
}

// Puts the part's written records back to their standing values. Those with an accepted value stay
// in written_; the others leave it, so show() lets them follow the host again. Records of the
// other part keep their pending values.
std::uint16_t HostConfiguration::refuse(Card& card, const Card& loaded, const HostLink& link,
                                        ApplyPart part, const std::string& why) {
  say(source_.describe() + ": apply refused: " + why);
  const RecordMap shown = interface_configuration(link);
  for (auto it = written_.begin(); it != written_.end();) {
    if (!in_part(*it, part)) {
      ++it;
      continue;
    }
    card.set(*it, standing(*it, loaded, shown));
    // erase() invalidates the iterator it is given, so the loop goes on from the one it returns.
    it = committed_.contains(*it) ? std::next(it) : written_.erase(it);
  }
  show(card, link);
  return status::kCommandRefused;
}

// The source is tried only when the supplicant answers that it did not take the setting; the error
// below means that both declined.
Status HostConfiguration::apply_power_save(bool on) {
  RZ_TRY_ASSIGN(bool taken_by_supplicant, supplicant_->set_power_save(on));
  if (taken_by_supplicant || source_.set_power_save(on)) return {};
  return Error{std::string("power saving cannot be turned ") + (on ? "on" : "off") + " for " +
               source_.describe() +
               ": wpa_supplicant refused SET ps and nl80211 did not take it either"};
}

std::uint16_t HostConfiguration::apply(Card& card, const Card& loaded, const HostLink& link) {
  // Returns before anything is changed: with no supplicant, neither the card nor the written
  // records are touched.
  if (!supplicant_) {
    say(source_.describe() +
        ": apply refused: configuring (and activating a profile on) a recording is not possible; "
        "the card keeps what it shows");
    return status::kCommandRefused;
  }
  if (const Status up = supplicant_->connect(); !up) {
    return refuse(card, loaded, link, ApplyPart::kAll, up.message());
  }
  const CardSettings settings = card_settings(card);
  const Result<NetworkPlan> plan = plan_network(settings);
  // The plan to compare with is the last one sent or, before any was sent, the one the card would
  // have made without the client's writes. A first apply that changes nothing about the network
  // therefore sends nothing and leaves the host's connection alone.
  const Result<NetworkPlan> base =
      applied_
          ? Result<NetworkPlan>(*applied_)
          : plan_network(card_settings(before_writes(card, loaded, interface_configuration(link))));
  // A plan that fails for the same reason as its base passes this test, so a change to power
  // saving alone can still go through on a card whose network can't be mapped.
  if (!same(plan, base)) {
    if (!plan) {
      return refuse(card, loaded, link, ApplyPart::kAll,
                    plan.message() + "; nothing was sent to wpa_supplicant");
    }
    if (const Status s = supplicant_->apply_network(*plan); !s) {
      return refuse(card, loaded, link, ApplyPart::kAll, s.message());
    }
    // Set only once the supplicant has accepted the plan, so after a refusal the next apply still
    // compares with the plan in force.
    applied_ = *plan;
    say(source_.describe() +
        (plan->radio_on
             ? ": applied as wpa_supplicant's network \"" + plan->name + "\": " + shown_plan(*plan)
             : ": the radio is off: wpa_supplicant was told to disconnect"));
  }
  // Must come before the power step: if that is refused, the network records keep their new values
  // and only the power record goes back.
  commit(card, ApplyPart::kNetwork);
  const bool on = power_save_on(settings);
  // With no value sent yet, power saving counts as off, so a first apply that wants it off sends
  // nothing.
  if (on != power_save_.value_or(false)) {
    if (const Status s = apply_power_save(on); !s) {
      return refuse(card, loaded, link, ApplyPart::kPower, s.message());
    }
    power_save_ = on;
    say(source_.describe() + ": power saving " + (on ? "on" : "off"));
  }
  commit(card, ApplyPart::kPower);
  return status::kSuccess;
}

std::string HostConfiguration::describe() const {
  if (!supplicant_) return "configuration: none taken (a recording)";
  std::string s = "supplicant: " + supplicant_->socket_path().string() +
                  (supplicant_->connected() ? ", connected" : ", not connected");
  s += applied_ ? "; network in force: \"" + applied_->name + "\"" : "; no network applied";
  return s;
}

}  // namespace rz::emu::hostwifi
