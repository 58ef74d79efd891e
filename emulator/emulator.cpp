/*
 * Keeps the model's time level with the clock and runs whatever falls due on the way. Device
 * messages and control commands sync first, so they meet a driver that has already taken its
 * earlier steps. Timeline events run inside that advance and so skip the sync. Loading, unloading,
 * ejecting and inserting share loaded_ and the driver's card flag, and each load puts the chosen
 * incompatibilities back on the rebuilt card.
 */
#include "emulator/emulator.h"

#include <algorithm>

#include "emulator/card_defaults.h"
#include "emulator/control_commands.h"
#include "emulator/driver_registration.h"
#include "emulator/log.h"
#include "emulator/record_types.h"

namespace rz::emu {

// The driver keeps references to the scenario, the radio and the scheduler, so it is given the
// members, not the moved-from argument. Those members are declared before driver_ and so outlive
// it.
Emulator::Emulator(Scenario scenario, std::unique_ptr<EmulatedTime> time)
    : scenario_(std::move(scenario)), time_(std::move(time)), radio_(scenario_.stations) {
  driver_ = std::make_unique<DriverModel>(scenario_, radio_, scheduler_);
}

Status Emulator::start() {
  model_now_ = time_->now();
  // Rounds down to a step boundary: starting at 250 gives 200, so the first step comes at 300.
  last_step_ = model_now_ - model_now_ % kStepMs;
  // Registration comes before the load, which reads the instance's parameter key. A failure is
  // kept and returned at the end, after the driver has been loaded and the timeline scheduled.
  Status registered =
      register_instance(scenario_.driver.instance, scenario_.driver.bus_type, scenario_.card.driver);
  do_load();
  schedule_timeline();
  return registered;
}

void Emulator::schedule_timeline() {
  for (const TimelineEvent& e : scenario_.timeline) {
    // Runs at its own moment, in the middle of a time advance: the command
    // must not move time itself (control() would sync to the clock first).
    scheduler_.at(e.at_ms, EventGroup::kTimeline, [this, &e] {
      const ControlResult r = run_control_command(*this, e.argv);
      log_line(e.origin + ": " + (r.ok ? "" : "failed: ") + join_words(e.argv) +
               (r.text.empty() ? "" : " -> " + r.text));
    });
  }
}

// Goes to the nearer of the next step and the next scheduled work until both lie past target. From
// a last step of 200, with work due at 250 and a target of 320, it stops at 250 and 300 and ends
// at 320. When both fall on the same moment, the port steps before the work runs.
void Emulator::advance_model(std::uint64_t target) {
  for (;;) {
    const std::uint64_t step = last_step_ + kStepMs;
    const std::uint64_t due = scheduler_.next_due().value_or(UINT64_MAX);
    const std::uint64_t t = std::min(step, due);
    if (t > target) break;
    // Work already overdue has a t behind the model's time; the maximum keeps time from running
    // back.
    model_now_ = std::max(model_now_, t);
    if (t == step) {
      last_step_ = step;
      // Tested at each step, because a timeline command run in this loop can load or unload the
      // driver.
      if (loaded_) driver_->step(t);
    }
    while (auto work = scheduler_.take_due(t)) (*work)();
  }
  model_now_ = std::max(model_now_, target);
}

std::uint64_t Emulator::sync() {
  advance_model(time_->now());
  return model_now_;
}

std::optional<std::uint64_t> Emulator::next_wakeup() {
  if (is_virtual()) return std::nullopt;
  return scheduler_.next_due();
}

// On a real clock nothing moves and false is returned. On a virtual one the sync runs all steps
// and work in the interval before returning.
bool Emulator::advance(std::uint32_t ms) {
  if (!time_->advance(ms)) return false;
  sync();
  return true;
}

void Emulator::device_opened(ClientId id) { driver_->device_opened(id); }
void Emulator::device_closed(ClientId id) { driver_->device_closed(id); }

void Emulator::device_message(ClientId id, std::span<const std::uint8_t> message,
                              DeviceReply& reply) {
  const std::uint64_t now = sync();
  handle_device_message(driver_->sessions(), *driver_, reply_faults_, id, message, now, reply);
}

ControlResult Emulator::control(const std::vector<std::string>& argv) {
  sync();
  return run_control_command(*this, argv);
}

void Emulator::do_load() {
  loaded_ = true;
  // The load rebuilds the card, so the incompatibilities must be applied after it or they would be
  // lost.
  driver_->load(model_now_);
  apply_incompatibilities();
}

void Emulator::do_unload() {
  driver_->unload();
  loaded_ = false;
  ++generation_;
}

Status Emulator::eject() {
  if (!driver_->card_present()) return Error{"the card is not inserted"};
  driver_->set_card_present(false);
  // An eject takes the driver down too. A later load() can bring it up without a card, which is
  // the loaded case insert() handles.
  if (loaded_) do_unload();
  return {};
}

Status Emulator::insert() {
  if (driver_->card_present()) return Error{"the card is inserted already"};
  driver_->set_card_present(true);
  // Inserting the card loads its driver; a driver already loaded without a
  // card starts it up now.
  if (loaded_) {
    driver_->load(model_now_);
    apply_incompatibilities();
  } else {
    do_load();
  }
  return {};
}

Status Emulator::unload() {
  if (!loaded_) return Error{"the driver is not loaded"};
  do_unload();
  return {};
}

Status Emulator::load() {
  if (loaded_) return Error{"the driver is loaded already"};
  do_load();
  return {};
}

// The mask replaces the earlier one: setting 1 and then 2 leaves only 2 in force.
void Emulator::set_incompatible(std::uint8_t mask) {
  incompatible_ = mask;
  apply_incompatibilities();
}

// Starts from the scenario's own records, so a cleared bit undoes its change and a repeated call
// doesn't add up: a minor of 5 becomes 4 each time, not 4 and then 3.
void Emulator::apply_incompatibilities() {
  Card& card = driver_->card();
  const RecordMap fresh = build_card_records(scenario_.card);
  for (std::uint16_t type : {rec::kDriverSupRange, rec::kDriverIdentity}) {
    if (const auto it = fresh.find(type); it != fresh.end()) card.set(type, it->second);
  }
  Words range = card.stored(rec::kDriverSupRange) ? *card.stored(rec::kDriverSupRange) : Words{};
  if ((incompatible_ & static_cast<std::uint8_t>(Incompatibility::kDriverRange)) &&
      range.size() >= 3) {
    range[2] = 47;  // a variant the channel's table does not accept
    card.set(rec::kDriverSupRange, range);
  }
  Words identity = card.stored(rec::kDriverIdentity) ? *card.stored(rec::kDriverIdentity) : Words{};
  if ((incompatible_ & static_cast<std::uint8_t>(Incompatibility::kDriverIdentity)) &&
      identity.size() >= 4) {
    // The cast keeps the result to 16 bits, so a minor of 0 becomes 65535.
    identity[3] = static_cast<std::uint16_t>(identity[3] - 1);
    card.set(rec::kDriverIdentity, identity);
  }
  std::uint16_t flags = 0;
  if (incompatible_ & static_cast<std::uint8_t>(Incompatibility::kStation))
    flags |= kFlagStationIncompatible;
  if (incompatible_ & static_cast<std::uint8_t>(Incompatibility::kPrimary))
    flags |= kFlagPrimaryIncompatible;
  driver_->info().extra_flags = flags;
}

}  // namespace rz::emu
