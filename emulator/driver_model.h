#pragma once
// The driver behind the management device: connections, the request block's
// commands, actions, diagnostic messages, and its life (load, unload, card
// in and out). Everything here runs on the emulator's one thread.

#include <cstdint>
#include <string>

#include "emulator/association.h"
#include "emulator/card.h"
#include "emulator/driver_settings.h"
#include "emulator/link_tester.h"
#include "emulator/live_records.h"
#include "emulator/mailbox.h"
#include "emulator/record_faults.h"
#include "emulator/record_service.h"
#include "emulator/request_dispatch.h"
#include "emulator/scanner.h"
#include "emulator/scenario.h"
#include "emulator/sessions.h"
#include "emulator/tallies.h"
#include "wire/request_block.h"

namespace rz::emu {

class DriverModel : public DriverBackend {
 public:
  DriverModel(const Scenario& scenario, const Radio& radio, Scheduler& scheduler);

  // Reads the configuration from the registry and starts the port.
  void load(std::uint64_t now_ms);
  // Forgets every connection, notification and pending answer.
  void unload();
  void set_card_present(bool present) { card_present_ = present; }
  bool card_present() const override { return card_present_; }

  void device_opened(ClientId id) { sessions_.opened(id); }
  void device_closed(ClientId id) { sessions_.closed(id); }

  std::uint16_t action(std::uint16_t code, std::uint64_t now_ms) override;
  std::uint16_t send_diag(const wire::RequestBlock& block, std::uint64_t now_ms) override;
  ReadReply read_record(std::uint16_t type, std::uint16_t offered_length,
                        std::uint64_t now_ms) override;
  std::uint16_t write_record(std::uint16_t type, std::span<const std::uint16_t> data) override;

  // Moves the port's state machine to now.
  void step(std::uint64_t now_ms) { link_.step(radio_, now_ms); }

  // Parts for the control interface.
  Card& card() { return card_; }
  Mailbox& mailbox() { return mailbox_; }
  Sessions& sessions() { return sessions_; }
  RecordFaults& faults() { return faults_; }
  DriverInfo& info() { return info_; }
  const Association& link() const { return link_; }
  const Tallies& tallies() const { return tallies_; }
  const LinkTester& link_tester() const { return tester_; }
  const DriverSettings& settings() const { return settings_; }
  std::optional<Words> live(std::uint16_t type, std::uint64_t now_ms) const;
  void apply(std::uint64_t now_ms);

 private:
  void after_write(std::uint16_t type);
  LinkConfig link_config() const;

  const Scenario& scenario_;
  const Radio& radio_;
  Scheduler& scheduler_;
  Card card_;
  Mailbox mailbox_;
  Sessions sessions_;
  Tallies tallies_;
  Association link_;
  RecordFaults faults_;
  DriverInfo info_;
  DriverSettings settings_;
  LinkTester tester_;
  Scanner scanner_;
  RecordService records_;
  std::uint64_t now_ms_ = 0;  // time of the request being handled (live reads)
  bool card_present_ = true;
};

}  // namespace rz::emu
