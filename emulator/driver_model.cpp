/*
 * Carries out the driver's commands against one card, whose records are the shared state. load()
 * fills them from the scenario and the registry, client writes change them, and link_config()
 * turns them into the port's configuration. Only load() and apply() hand the link a new
 * configuration, so a written record reaches it at the next of these.
 */
#include "emulator/driver_model.h"

#include <algorithm>

#include "emulator/card_defaults.h"
#include "emulator/key_record_text.h"
#include "emulator/record_types.h"
#include "emulator/uil_status.h"

namespace rz::emu {
namespace {

// A name in the scenario wins; otherwise instance 1 gives "RZZEB521".
std::string driver_name(const Scenario& s) {
  if (!s.driver.name.empty()) return s.driver.name;
  return "RZZEB52" + std::to_string(s.driver.instance);
}

}  // namespace

// The tester, scanner and record service are handed other members here, so those must stay
// declared before them in the class: members are built in declaration order.
DriverModel::DriverModel(const Scenario& scenario, const Radio& radio, Scheduler& scheduler)
    : scenario_(scenario),
      radio_(radio),
      scheduler_(scheduler),
      card_(build_card_records(scenario.card)),
      mailbox_(scenario.driver.mailbox_limit),
      tester_(radio, link_, tallies_, mailbox_, scheduler),
      scanner_(radio, card_, link_, tallies_, mailbox_, scheduler),
      records_(
          card_, mailbox_, faults_, [this](std::uint16_t t) { return live(t, now_ms_); },
          [this](std::uint16_t t) { after_write(t); }) {
  info_.name = driver_name(scenario);
  info_.bus_type = static_cast<std::uint16_t>(scenario.driver.bus_type);
}

// Builds the card anew, so records written by clients since the last load are gone. The settings
// go in with no earlier reading to compare, which puts every one of them, and must be in the card
// before link_config() reads it.
void DriverModel::load(std::uint64_t now) {
  card_ = Card(build_card_records(scenario_.card));
  tallies_.reset();
  tester_.reset();
  info_.loaded_at_ms = now;
  settings_ = read_driver_settings(parameter_key_path(scenario_.driver.instance));
  apply_driver_settings(card_, info_, scenario_.card.mac, settings_, nullptr);
  if (card_present_) {
    link_.restart(link_config(), now);
  } else {
    link_.stop();
  }
}

void DriverModel::unload() {
  sessions_.reset();
  mailbox_.clear();
  scanner_.cancel();
  // Cancels the driver's own group only; timeline events stay scheduled across an unload.
  scheduler_.cancel(EventGroup::kDriver);
  link_.stop();
}

// Takes the configuration from the card's records as they stand now. A missing record gives the
// default named here, an empty text, or the scenario's address.
LinkConfig DriverModel::link_config() const {
  const auto text_of = [this](std::uint16_t type) {
    const Words* w = card_.stored(type);
    return w ? text_from_words(*w) : std::string();
  };
  LinkConfig c;
  c.port_type = card_.word(rec::kPortType, 1);
  c.desired_ssid = text_of(rec::kDesiredSsid);
  c.own_ssid = text_of(rec::kOwnSsid);
  c.own_channel = card_.word(rec::kOwnChannel, 10);
  c.encryption = card_.word(rec::kEncryptionEnabled) != 0;
  c.create_ibss = card_.word(rec::kCreateIbss) != 0;
  c.radio_on = card_.word(rec::kRadioEnable, 1) != 0;
  const Words* mac = card_.stored(rec::kOwnMacAddress);
  c.own_mac = mac ? address_from_words(*mac) : scenario_.card.mac;
  c.channel_list = card_.word(rec::kChannelList, 0x3FFF);
  c.search_ms = scenario_.driver.search_ms;
  return c;
}

std::optional<Words> DriverModel::live(std::uint16_t type, std::uint64_t now) const {
  return live_record(type, LiveView{link_, radio_, card_, tallies_, info_, now});
}

// The fresh reading is compared with settings_ before replacing it. If the registry's OwnChannel
// stays 10 while a client wrote 6, the value counts as unchanged and the link restarts on 6.
void DriverModel::apply(std::uint64_t now) {
  DriverSettings fresh = read_driver_settings(parameter_key_path(scenario_.driver.instance));
  apply_driver_settings(card_, info_, scenario_.card.mac, fresh, &settings_);
  settings_ = std::move(fresh);
  link_.restart(link_config(), now);
}

void DriverModel::after_write(std::uint16_t type) {
  if (type == rec::kStoredKeyText) apply_stored_key_text(card_);
}

// A code outside the accepted list fails. An accepted code other than apply or scan succeeds
// without doing anything here.
std::uint16_t DriverModel::action(std::uint16_t code, std::uint64_t now) {
  if (std::find(std::begin(action::kAccepted), std::end(action::kAccepted), code) ==
      std::end(action::kAccepted)) {
    return status::kFailure;
  }
  if (code == action::kApply) apply(now);
  if (code == action::kScan) scanner_.start(now, scenario_.driver.scan_delay_ms);
  return status::kSuccess;
}

ReadReply DriverModel::read_record(std::uint16_t type, std::uint16_t offered, std::uint64_t now) {
  // Must be set before the read: the record service's callback passes only the type, and live()
  // takes the time from this member.
  now_ms_ = now;
  return records_.read(type, offered);
}

std::uint16_t DriverModel::write_record(std::uint16_t type, std::span<const std::uint16_t> data) {
  return records_.write(type, data);
}

std::uint16_t DriverModel::send_diag(const wire::RequestBlock& b, std::uint64_t now) {
  if (b.type == diag::kTransmitFrame) tester_.transmit({b.data, b.length}, now);
  return status::kSuccess;
}

}  // namespace rz::emu
