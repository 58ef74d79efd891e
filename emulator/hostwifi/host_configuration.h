#pragma once
// What becomes of the configuration records a client writes to the host
// driver's card. They show what was written until an apply (action 128)
// takes them: the apply checks every value, and when the network block they
// make differs from the one in force, hands it to wpa_supplicant; power
// saving goes the same way. An apply that is refused puts back what stood
// before (what the last apply took, else the interface's own state), so a
// read after a refused activation tells the client the card kept its
// network. Until a client writes them, the records show the interface.
//
// The library applies after several of an activation's writes, before all
// of them are made; an apply that changes nothing the network depends on
// (the channel of an infrastructure network) sends nothing.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "emulator/card.h"
#include "emulator/hostwifi/host_link.h"
#include "emulator/hostwifi/host_source.h"
#include "emulator/hostwifi/network_plan.h"
#include "emulator/hostwifi/supplicant.h"

namespace rz::emu::hostwifi {

// The parts of an apply, each taking its own records: a part refused puts
// back only its own.
enum class ApplyPart : std::uint8_t { kNetwork, kPower, kAll };

class HostConfiguration {
 public:
  // supplicant: nullptr for a driver that takes no configuration (a replay).
  HostConfiguration(Supplicant* supplicant, HostSource& source)
      : supplicant_(supplicant), source_(source) {}

  // The records a write is accepted for.
  bool takes(std::uint16_t type) const;
  // After a client's write of type went into the card.
  void wrote(std::uint16_t type);
  // The interface's own configuration into the records no client wrote.
  void show(Card& card, const HostLink& link) const;
  // Action 128: a status (uil_status.h). loaded is the card as it was loaded.
  std::uint16_t apply(Card& card, const Card& loaded, const HostLink& link);
  // A new load: nothing written, nothing applied by this load; the records
  // show the interface again, as at the start (the supplicant keeps the
  // driver's block until the next apply replaces it).
  void reset();
  // A line for "ctl status".
  std::string describe() const;

 private:
  std::uint16_t refuse(Card& card, const Card& loaded, const HostLink& link, ApplyPart part,
                       const std::string& why);
  Status apply_power_save(bool on);
  // The value standing before the writes not yet applied.
  Words standing(std::uint16_t type, const Card& loaded, const RecordMap& shown) const;
  Card before_writes(const Card& card, const Card& loaded, const RecordMap& shown) const;
  void commit(const Card& card, ApplyPart part);
  void say(const std::string& line);

  Supplicant* supplicant_;
  HostSource& source_;
  std::set<std::uint16_t> written_;
  std::map<std::uint16_t, Words> committed_;  // what the last apply took
  std::optional<NetworkPlan> applied_;        // the block in force
  std::optional<bool> power_save_;            // as last set; unset: the host's own
  std::string said_;
};

}  // namespace rz::emu::hostwifi
